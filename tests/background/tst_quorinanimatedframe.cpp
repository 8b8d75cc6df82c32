#include "eventually.h"
#include "background/quorinanimatedframe.h"

#include <QLabel>
#include <QMainWindow>
#include <QtTest>

// Counts the events of one type that reach the objects it filters.
class EventCounter : public QObject
{
public:
    explicit EventCounter(QEvent::Type type) : type(type) {}
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == type)
            ++count;
        return false;
    }

private:
    QEvent::Type type;
};

// A main window as the form leaves it: a central widget that already holds the form's
// widgets but has not yet been laid out to the window's size.
struct LauncherWindow
{
    LauncherWindow()
    {
        window.resize(960, 640);
        window.setCentralWidget(central);
        formLabel->setGeometry(40, 40, 200, 30);
    }

    QWidget *frame() const { return central->findChild<QWidget *>("quorinAnimatedFrame"); }

    QMainWindow window;
    QWidget *central = new QWidget;
    QLabel *formLabel = new QLabel(QStringLiteral("form"), central);
};

class QuorinAnimatedFrameTest : public QObject
{
    Q_OBJECT

private slots:
    void installLiesBeneathTheForm();
    void pressOnArtworkReachesCentralWidget_data();
    void pressOnArtworkReachesCentralWidget();
    void repaintTimer();
    void paintsOnlyWhileVisible();
    void grabsDifferAsTimePasses();
};

void QuorinAnimatedFrameTest::installLiesBeneathTheForm()
{
    LauncherWindow launcher;
    QVERIFY(launcher.central->size() != QSize(960, 640));

    installAnimatedBackground(launcher.central);

    QCOMPARE(launcher.central->size(), QSize(960, 640));
    QWidget *frame = launcher.frame();
    QVERIFY(frame);
    QCOMPARE(frame->parentWidget(), launcher.central);
    // Taken from the central widget in the constructor, so only right if it was resized first.
    QCOMPARE(frame->geometry(), QRect(0, 0, 960, 640));
    QCOMPARE(launcher.central->children().first(), frame);
    QCOMPARE(launcher.central->children().last(), launcher.formLabel);
}

void QuorinAnimatedFrameTest::pressOnArtworkReachesCentralWidget_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::newRow("in the transparent border") << QPoint(1, 1);
    QTest::newRow("where the wisps rise") << QPoint(610, 130);
    QTest::newRow("where the embers start") << QPoint(480, 420);
    QTest::newRow("bottom right corner") << QPoint(958, 638);
}

void QuorinAnimatedFrameTest::pressOnArtworkReachesCentralWidget()
{
    QFETCH(QPoint, point);
    LauncherWindow launcher;
    installAnimatedBackground(launcher.central);
    launcher.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&launcher.window));

    EventCounter centralPresses(QEvent::MouseButtonPress);
    EventCounter framePresses(QEvent::MouseButtonPress);
    launcher.central->installEventFilter(&centralPresses);
    launcher.frame()->installEventFilter(&framePresses);

    // Through the QWindow, so Qt picks the receiver under the point as for a real press.
    QTest::mousePress(launcher.window.windowHandle(), Qt::LeftButton, {}, point);
    QTest::mouseRelease(launcher.window.windowHandle(), Qt::LeftButton, {}, point);

    QCOMPARE(centralPresses.count, 1);
    QCOMPARE(framePresses.count, 0);
}

// The pace of the animation, read from the frame's own timer: 25 repaints a second.
void QuorinAnimatedFrameTest::repaintTimer()
{
    LauncherWindow launcher;
    installAnimatedBackground(launcher.central);
    const QList<QTimer *> timers = launcher.frame()->findChildren<QTimer *>();
    QCOMPARE(timers.size(), 1);
    QTimer *repaint = timers.first();
    QVERIFY(repaint->isActive());
    QCOMPARE(repaint->interval(), 40);
    QVERIFY(!repaint->isSingleShot());
    QCOMPARE(repaint->timerType(), Qt::CoarseTimer);
}

void QuorinAnimatedFrameTest::paintsOnlyWhileVisible()
{
    LauncherWindow launcher;
    installAnimatedBackground(launcher.central);
    EventCounter paints(QEvent::Paint);
    launcher.frame()->installEventFilter(&paints);

    // The repaint timer ticks every 40 ms: 400 ms is ten chances to paint.
    QTest::qWait(400);
    QCOMPARE(paints.count, 0);

    launcher.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&launcher.window));
    paints.count = 0;
    QTRY_VERIFY_WITH_TIMEOUT(paints.count >= 5, eventually);

    launcher.window.hide();
    QCoreApplication::processEvents();
    paints.count = 0;
    QTest::qWait(400);
    QCOMPARE(paints.count, 0);
}

void QuorinAnimatedFrameTest::grabsDifferAsTimePasses()
{
    LauncherWindow launcher;
    installAnimatedBackground(launcher.central);
    QWidget *frame = launcher.frame();

    const QImage first = frame->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Paints depend on elapsed time alone: in 1.2 s every ember and wisp has moved or changed
    // strength over the artwork.
    QTest::qWait(1200);
    const QImage second = frame->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);

    QVERIFY(first != second);
}

QTEST_MAIN(QuorinAnimatedFrameTest)
#include "tst_quorinanimatedframe.moc"
