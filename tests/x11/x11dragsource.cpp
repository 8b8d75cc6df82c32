// x11-drag-source URL
//
// Shows a window titled "drag source" in the screen's bottom right part. A press in it drags
// URL (as a file manager or a browser drags a link) until the button is released; then it
// prints "drag result N", N being the Qt::DropAction the window under the pointer settled on
// (0 when nothing took the drop), and exits with 0. Exit code 2 on a usage error.
#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QRasterWindow>
#include <QUrl>

#include <cstdio>

namespace {

class DragSource : public QRasterWindow
{
public:
    explicit DragSource(const QUrl &url)
        : url(url)
    {
    }

protected:
    void mousePressEvent(QMouseEvent *) override
    {
        auto *mime = new QMimeData;
        mime->setUrls({url});
        auto *drag = new QDrag(this);
        drag->setMimeData(mime);
        const Qt::DropAction result = drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
        std::printf("drag result %d\n", int(result));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

private:
    QUrl url;
};

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2)
        return 2;
    DragSource window{QUrl(arguments.at(1))};
    window.setTitle(QStringLiteral("drag source"));
    window.setGeometry(1000, 700, 200, 120);
    window.show();
    return app.exec();
}
