// Dragging the real launcher window on a real X server with the real pointer.
#include "eventually.h"
#include "xsession.h"

#include <QtTest>

namespace {

// The drag under test, in two steps with pauses: Qt merges pointer moves that arrive together.
const QPoint dragStep1(20, 10);
const QPoint dragStep2(17, 13);

// A point of the bare artwork, and the drag made from it after every case. Its effect can only
// show once the launcher has handled everything that came before it, so waiting for it replaces
// a blind pause: once the window has gone its way, the case's own drag has had its effect, too.
const QPoint artwork(700, 300);
const QPoint followUp(11, 7);

QStringList dragFrom(qulonglong window, QPoint start, const QList<QPoint> &steps)
{
    QStringList arguments = {"mousemove", "--window", QString::number(window),
                             QString::number(start.x()), QString::number(start.y()),
                             "sleep", "0.1", "mousedown", "1"};
    for (const QPoint &step : steps)
        arguments += {"sleep", "0.15", "mousemove_relative", "--", QString::number(step.x()),
                      QString::number(step.y())};
    arguments += {"sleep", "0.15", "mouseup", "1"};
    return arguments;
}

} // namespace

class TestX11Dragging : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void drag_data();
    void drag();

private:
    XServer x;
};

void TestX11Dragging::initTestCase()
{
    QString error;
    QVERIFY2(x.start(&error), qPrintable(error));
}

void TestX11Dragging::drag_data()
{
    QTest::addColumn<QPoint>("pressAt"); // in the window's coordinates
    QTest::addColumn<bool>("dragsWindow");

    QTest::newRow("bare artwork") << artwork << true;
    QTest::newRow("upper status line") << QPoint(380, 453) << true;
    QTest::newRow("lower status line") << QPoint(380, 482) << true;
    QTest::newRow("upper progress bar") << QPoint(400, 468) << true;
    QTest::newRow("lower progress bar") << QPoint(400, 496) << true;
    QTest::newRow("push button Auto Train") << QPoint(292, 555) << false;
    QTest::newRow("push button Bắt Đầu") << QPoint(482, 555) << false;
    QTest::newRow("unchecked radio button") << QPoint(700, 462) << false;
    QTest::newRow("checked radio button") << QPoint(700, 489) << false;
    QTest::newRow("news panel, blank part") << QPoint(262, 395) << false;
    QTest::newRow("news panel, entry text") << QPoint(300, 262) << false;
}

void TestX11Dragging::drag()
{
    QFETCH(QPoint, pressAt);
    QFETCH(bool, dragsWindow);

    LauncherOnX launcher(x);
    QVERIFY(launcher.start({}));
    const qulonglong window = launcher.waitForMainWindow();
    QVERIFY2(window, "the launcher's window never appeared");
    bool ok = false;
    const QPoint start = x.windowPosition(window, &ok);
    QVERIFY(ok);

    x.xdotool(dragFrom(window, pressAt, {dragStep1, dragStep2})
                  + dragFrom(window, artwork, {followUp}),
              &ok);
    QVERIFY(ok);

    const QPoint expected = start + followUp + (dragsWindow ? dragStep1 + dragStep2 : QPoint());
    QPoint position;
    QElapsedTimer waited;
    waited.start();
    do {
        position = x.windowPosition(window);
        if (position == expected)
            break;
        QTest::qWait(20);
    } while (waited.elapsed() < eventually);
    QCOMPARE(position, expected);
    QVERIFY(launcher.isRunning());
}

QTEST_GUILESS_MAIN(TestX11Dragging)
#include "test_x11_dragging.moc"
