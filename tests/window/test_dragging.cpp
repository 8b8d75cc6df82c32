// Dragging the frameless window. Events go through QApplication::sendEvent, as the platform's
// do, so the application-wide filter sees them before the widget under the cursor.
#include "app/startup.h"
#include "window/demowindow.h"
#include "window/updater.h"

#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QTest>
#include <QWebView>

namespace {

// Records which mouse events reached a widget itself, after every application-wide filter.
class ArrivalSpy : public QObject
{
public:
    QList<QEvent::Type> arrived;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() >= QEvent::MouseButtonPress && event->type() <= QEvent::MouseMove)
            arrived << event->type();
        return false;
    }
};

bool sendMouse(QWidget *target, QEvent::Type type, QPoint local, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, local, target->window()->mapFromGlobal(target->mapToGlobal(local)),
                      target->mapToGlobal(local), button, buttons, Qt::NoModifier);
    return QApplication::sendEvent(target, &event);
}

// The widget that Qt itself would deliver a press at this window point to.
QWidget *receiverAt(QWidget *window, QPoint windowPoint)
{
    QWidget *child = window->childAt(windowPoint);
    return child ? child : window;
}

} // namespace

class DraggingTest : public QObject
{
    Q_OBJECT

    DemoWindow *window = nullptr;
    Updater form;
    const QPoint origin{100, 80};

private slots:
    void init()
    {
        window = new DemoWindow;
        form = Updater();
        assembleLauncherWindow(*window, form);
        window->move(origin);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->pos(), origin);
    }
    void cleanup() { delete window; }

    void windowIsFramelessAndTranslucent()
    {
        QVERIFY(window->isWindow());
        QCOMPARE(window->windowFlags() & ~Qt::WindowType_Mask, Qt::WindowFlags(Qt::FramelessWindowHint));
        QVERIFY(window->testAttribute(Qt::WA_TranslucentBackground));
    }

    void leftPressOnBareSurfaceDrags_data()
    {
        QTest::addColumn<QPoint>("windowPoint");
        QTest::addColumn<QString>("receiverName");
        QTest::newRow("status line") << QPoint(300, 450) << "lblUpdateMsg1";
        QTest::newRow("progress bar") << QPoint(300, 496) << "downloadProgress_Total";
        QTest::newRow("bare artwork") << QPoint(700, 300) << "centralWidget";
        QTest::newRow("news heading") << QPoint(280, 160) << "ctcNewsHeading";
    }
    void leftPressOnBareSurfaceDrags()
    {
        QFETCH(QPoint, windowPoint);
        QFETCH(QString, receiverName);
        QWidget *target = receiverAt(window, windowPoint);
        QCOMPARE(target->objectName(), receiverName);
        ArrivalSpy spy;
        target->installEventFilter(&spy);
        const QPoint local = target->mapFrom(window, windowPoint);
        const QPoint pressGlobal = target->mapToGlobal(local);

        QVERIFY(sendMouse(target, QEvent::MouseButtonPress, local, Qt::LeftButton, Qt::LeftButton));
        QVERIFY(sendMouse(target, QEvent::MouseMove, local + QPoint(40, 25), Qt::NoButton, Qt::LeftButton));
        QCOMPARE(window->pos(), origin + QPoint(40, 25));
        // The window moved under the cursor: the next move is relative to the pressed point.
        QVERIFY(sendMouse(target, QEvent::MouseMove, target->mapFromGlobal(pressGlobal + QPoint(-70, 10)),
                          Qt::NoButton, Qt::LeftButton));
        QCOMPARE(window->pos(), origin + QPoint(-70, 10));
        QCOMPARE(target->mapToGlobal(local), pressGlobal + QPoint(-70, 10));
        // Press and moves were consumed; the release is not.
        sendMouse(target, QEvent::MouseButtonRelease, local, Qt::LeftButton, Qt::NoButton);
        QCOMPARE(spy.arrived, QList<QEvent::Type>{QEvent::MouseButtonRelease});

        // After the release, moves with the button held (as from another press elsewhere) do nothing.
        sendMouse(target, QEvent::MouseMove, local + QPoint(5, 5), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(window->pos(), origin + QPoint(-70, 10));
    }

    void pressOnControlsStartsNoDrag_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"btnStartGame", "btnStartStop", "btnExit", "btnHide", "btnBatAuto",
                                 "btnOpenConfigDlg", "btnOpenAutoPK", "rbtnResolution1024",
                                 "rbtnResolution800", "webView"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void pressOnControlsStartsNoDrag()
    {
        QFETCH(QString, name);
        auto *target = window->findChild<QWidget *>(name);
        QVERIFY(target);
        ArrivalSpy spy;
        target->installEventFilter(&spy);
        const QPoint local = target->rect().center();
        sendMouse(target, QEvent::MouseButtonPress, local, Qt::LeftButton, Qt::LeftButton);
        sendMouse(target, QEvent::MouseMove, local + QPoint(30, 12), Qt::NoButton, Qt::LeftButton);
        // Released away from the control, so that nothing is clicked.
        sendMouse(target, QEvent::MouseButtonRelease, QPoint(-500, -500), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(window->pos(), origin);
        QCOMPARE(spy.arrived, (QList<QEvent::Type>{QEvent::MouseButtonPress, QEvent::MouseMove,
                                                   QEvent::MouseButtonRelease}));
    }

    void pressInsideTheWebViewStartsNoDrag()
    {
        // Anything that lives inside the news view keeps its presses too.
        auto *inner = new QLabel(form.webView);
        inner->setGeometry(10, 10, 50, 20);
        inner->show();
        ArrivalSpy spy;
        inner->installEventFilter(&spy);
        sendMouse(inner, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
        sendMouse(inner, QEvent::MouseMove, QPoint(45, 25), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(window->pos(), origin);
        QCOMPARE(spy.arrived.value(0), QEvent::MouseButtonPress);
    }

    void otherPressesStartNoDrag_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("button");
        QTest::newRow("right press") << int(QEvent::MouseButtonPress) << int(Qt::RightButton);
        QTest::newRow("middle press") << int(QEvent::MouseButtonPress) << int(Qt::MiddleButton);
        QTest::newRow("double click") << int(QEvent::MouseButtonDblClick) << int(Qt::LeftButton);
    }
    void otherPressesStartNoDrag()
    {
        QFETCH(int, type);
        QFETCH(int, button);
        QWidget *target = form.lblUpdateMsg2;
        ArrivalSpy spy;
        target->installEventFilter(&spy);
        const auto mouseButton = Qt::MouseButton(button);
        sendMouse(target, QEvent::Type(type), QPoint(20, 5), mouseButton, mouseButton | Qt::LeftButton);
        sendMouse(target, QEvent::MouseMove, QPoint(60, 25), Qt::NoButton, mouseButton | Qt::LeftButton);
        QCOMPARE(window->pos(), origin);
        QCOMPARE(spy.arrived, (QList<QEvent::Type>{QEvent::Type(type), QEvent::MouseMove}));
    }

    void moveWithoutLeftButtonEndsTheDrag()
    {
        QWidget *target = form.lblUpdateMsg1;
        ArrivalSpy spy;
        target->installEventFilter(&spy);
        sendMouse(target, QEvent::MouseButtonPress, QPoint(10, 5), Qt::LeftButton, Qt::LeftButton);
        // The release went elsewhere: the next move arrives without the button.
        sendMouse(target, QEvent::MouseMove, QPoint(50, 20), Qt::NoButton, Qt::NoButton);
        QCOMPARE(window->pos(), origin);
        sendMouse(target, QEvent::MouseMove, QPoint(80, 40), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(window->pos(), origin);
        // A buttonless move goes to the nearest ancestor that tracks the mouse (the window), so
        // the label sees only the second move, no longer consumed.
        QCOMPARE(spy.arrived, QList<QEvent::Type>{QEvent::MouseMove});
    }

    void anotherWindowNeverMovesTheMainWindow()
    {
        QDialog dialog(window);
        auto *label = new QLabel("x", &dialog);
        dialog.resize(200, 100);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        for (QWidget *target : {static_cast<QWidget *>(&dialog), static_cast<QWidget *>(label)}) {
            sendMouse(target, QEvent::MouseButtonPress, QPoint(3, 3), Qt::LeftButton, Qt::LeftButton);
            sendMouse(target, QEvent::MouseMove, QPoint(60, 40), Qt::NoButton, Qt::LeftButton);
            sendMouse(target, QEvent::MouseButtonRelease, QPoint(60, 40), Qt::LeftButton, Qt::NoButton);
        }
        QCOMPARE(window->pos(), origin);
    }
};

namespace {

// A child whose destruction sends a press to a sibling label. It is destroyed together with
// the main window, after the window's destructor body has run.
class PressOnDestruction : public QWidget
{
public:
    PressOnDestruction(QWidget *parent, ArrivalSpy *spy)
        : QWidget(parent), spy(spy) {}
    QLabel *sibling = nullptr;
    ~PressOnDestruction() override
    {
        sibling->installEventFilter(spy);
        sendMouse(sibling, QEvent::MouseButtonPress, QPoint(2, 2), Qt::LeftButton, Qt::LeftButton);
    }
private:
    ArrivalSpy *spy;
};

} // namespace

class TeardownTest : public QObject
{
    Q_OBJECT
private slots:
    void noEventReachesTheFilterOnceDestructionBegan()
    {
        ArrivalSpy spy;
        auto *window = new DemoWindow;
        auto *central = new QWidget(window);
        window->setCentralWidget(central);
        // Children are destroyed in creation order, so the sibling outlives the sender.
        auto *sender = new PressOnDestruction(central, &spy);
        sender->sibling = new QLabel("sibling", central);
        window->show();
        delete window;
        // Had the filter still been installed, it would have consumed the press to start a drag.
        QCOMPARE(spy.arrived, QList<QEvent::Type>{QEvent::MouseButtonPress});
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    DraggingTest dragging;
    TeardownTest teardown;
    return QTest::qExec(&dragging, argc, argv) | QTest::qExec(&teardown, argc, argv);
}

#include "test_dragging.moc"
