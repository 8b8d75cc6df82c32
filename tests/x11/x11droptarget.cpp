// x11-drop-target
//
// Shows a window titled "drop target" below the launcher's window (960 x 640 at the top left)
// and left of the drag source's, 600 x 340, that takes whatever is dragged onto it as a copy:
// the window a drag must reach when the launcher is not the one refusing it. At the first drop
// it prints "dropped URL" (the first URL dragged in, encoded) and exits with 0. Exit code 2 on a
// usage error.
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QRasterWindow>
#include <QUrl>

#include <cstdio>

namespace {

class DropTarget : public QRasterWindow
{
protected:
    bool event(QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter: {
            // Read now: Qt's drag source returns, and this one exits, as soon as it has sent
            // the drop, so the data may no longer be there to fetch when the drop arrives.
            const QList<QUrl> urls = static_cast<QDragEnterEvent *>(event)->mimeData()->urls();
            entered = urls.isEmpty() ? QByteArray() : urls.first().toEncoded();
            accept(static_cast<QDropEvent *>(event));
            return true;
        }
        case QEvent::DragMove:
            accept(static_cast<QDropEvent *>(event));
            return true;
        case QEvent::Drop:
            accept(static_cast<QDropEvent *>(event));
            std::printf("dropped %s\n", entered.constData());
            std::fflush(stdout);
            // Once the drop has been answered.
            QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
            return true;
        default:
            return QRasterWindow::event(event);
        }
    }

private:
    static void accept(QDropEvent *event)
    {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }

    QByteArray entered;
};

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (QCoreApplication::arguments().size() != 1)
        return 2;
    DropTarget window;
    window.setTitle(QStringLiteral("drop target"));
    window.setGeometry(0, 660, 600, 340);
    window.show();
    return app.exec();
}
