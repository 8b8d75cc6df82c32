/*
 * Drives runSnapshot and runAnimationCheck against a small window built by ModeFixture, then
 * checks their return codes and the PNG files they leave in the current folder. Before each test,
 * init moves the process into a fresh temporary folder, and cleanup moves it back afterwards.
 * Every file a mode writes therefore lands in a folder the test owns and can list. The fixture's
 * background is absent, fixed or time-driven, which decides the animation check's code and whether
 * its two captures match.
 */
#include "eventually.h"
#include "pendingsingleshots.h"
#include "review/capturemodes.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Stands in for the animated background: a colour that follows the elapsed time, or a fixed one.
class FlatBackground : public QWidget
{
public:
    FlatBackground(QWidget *parent, bool animated) : QWidget(parent), animated(animated)
    {
        setObjectName(QStringLiteral("quorinAnimatedFrame"));
        // The clock starts when the widget is built, so the animated shade depends only on time
        // since the fixture was made.
        clock.start();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The animated shade moves one step per 10 ms and wraps every 2000 ms: at 1234 ms red is
        // 123, and 1200 ms later it is 243 % 200 = 43, so two captures that far apart differ. The
        // still shade is 40 every time.
        const int red = animated ? int(clock.elapsed() / 10 % 200) : 40;
        painter.fillRect(rect(), QColor(red, 80, 120));
    }

private:
    bool animated;
    QElapsedTimer clock;
};

enum class Background { None, Still, Animated };

// A window whose background widget sits one level down, as it does under the launcher's
// central widget.
struct ModeFixture
{
    explicit ModeFixture(Background kind)
    {
        // The central widget, the background and the window all share the 200x120 size the
        // captures are compared against.
        window.resize(200, 120);
        auto *central = new QWidget(&window);
        central->setGeometry(0, 0, 200, 120);
        if (kind != Background::None)
            (new FlatBackground(central, kind == Background::Animated))->setGeometry(0, 0, 200, 120);
        (new QLabel(QStringLiteral("VARELIN"), central))->setGeometry(10, 10, 100, 20);
        window.show();
    }

    QWidget window;
};

QApplication &application()
{
    // Assumes the running application is a QApplication, which runAnimationCheck takes by
    // reference.
    return *static_cast<QApplication *>(QCoreApplication::instance());
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file yields an empty array, which then fails the comparison with its
    // earlier content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

} // namespace

class TestCaptureModes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void snapshotFillsTheFirstGap_data();
    void snapshotFillsTheFirstGap();
    void snapshotNotSaved();
    void animationCheck_data();
    void animationCheck();
    void animationCheckWithoutBackground();

private:
    // Read when the test object is built, before any init has changed the current folder.
    QString originalFolder = QDir::currentPath();
    // Replaced in each init; the reset deletes the previous test's folder after cleanup has moved
    // the process out of it.
    QScopedPointer<QTemporaryDir> folder;
};

void TestCaptureModes::init()
{
    // Both modes write into the current folder.
    folder.reset(new QTemporaryDir);
    QVERIFY(folder->isValid());
    QVERIFY(QDir::setCurrent(folder->path()));
}

void TestCaptureModes::cleanup()
{
    QDir::setCurrent(originalFolder);
}

void TestCaptureModes::snapshotFillsTheFirstGap_data()
{
    QTest::addColumn<QList<int>>("present");
    QTest::addColumn<int>("written");

    QTest::newRow("empty folder") << QList<int>{} << 1;
    // With 1 and 3 present, the lowest free number is 2, not 4 after the highest.
    QTest::newRow("gap filled first") << QList<int>{1, 3} << 2;
    QTest::newRow("after a run of files") << QList<int>{1, 2, 3, 4, 5} << 6;
    QTest::newRow("number 1 missing") << QList<int>{2} << 1;
    // Ten must follow nine, so the number is not limited to one digit.
    QTest::newRow("past nine") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9} << 10;
}

void TestCaptureModes::snapshotFillsTheFirstGap()
{
    QFETCH(QList<int>, present);
    QFETCH(int, written);
    const auto name = [](int n) { return QStringLiteral("VELMORA_demo_ver_%1.png").arg(n); };
    // The existing files hold text, not images, so only the newly written file can decode as a
    // picture.
    for (int n : present)
        writeFile(name(n), "earlier snapshot " + QByteArray::number(n));
    ModeFixture fixture(Background::Still);

    QCOMPARE(runSnapshot(&fixture.window), 0);

    // The chosen number must name a 200x120 image, the size of the whole window.
    QCOMPARE(QImage(name(written)).size(), QSize(200, 120));
    for (int n : present)
        QCOMPARE(contentOf(name(n)), "earlier snapshot " + QByteArray::number(n));
    // Exactly one file is added, so nothing else was written or renamed.
    QCOMPARE(QDir::current().entryList(QDir::Files).size(), present.size() + 1);
}

void TestCaptureModes::snapshotNotSaved()
{
    // Permissions do not stop root, so the folder is taken away instead: the current folder
    // still resolves, but nothing can be created in it.
    const QString doomed = folder->filePath(QStringLiteral("doomed"));
    // Made inside the temporary folder, so its parent is still removed with it.
    QVERIFY(QDir().mkdir(doomed));
    QVERIFY(QDir::setCurrent(doomed));
    QVERIFY(QDir().rmdir(doomed));
    ModeFixture fixture(Background::Still);

    QCOMPARE(runSnapshot(&fixture.window), 1);
}

void TestCaptureModes::animationCheck_data()
{
    QTest::addColumn<bool>("animated");
    QTest::addColumn<int>("code");

    QTest::newRow("background moves") << true << 0;
    QTest::newRow("background still") << false << 3;
}

void TestCaptureModes::animationCheck()
{
    QFETCH(bool, animated);
    QFETCH(int, code);
    // A text file under the first capture's name; reading it back later as a 200x120 image proves
    // the check overwrote it.
    writeFile(QStringLiteral("animation_0.png"), "earlier check");
    ModeFixture fixture(animated ? Background::Animated : Background::Still);
    QObject guard;
    // If the check hangs, this ends its loop with -1, which fails the code comparison; when the
    // guard leaves scope its timer is cancelled.
    QTimer::singleShot(eventually, &guard, [] { QCoreApplication::exit(-1); });

    // The delay between the captures, as armed: the first pass of the check's event loop finds
    // its single shot pending.
    const QObjectList before = dispatcherObjects();
    QList<QAbstractEventDispatcher::TimerInfo> armed;
    // Queued, so it runs only once the check's own event loop starts, and records the single shots
    // armed since the snapshot taken just before.
    QMetaObject::invokeMethod(
        &guard, [&] { armed = singleShotsArmedSince(before); }, Qt::QueuedConnection);

    QCOMPARE(runAnimationCheck(application(), &fixture.window), code);

    // Exactly one new single shot is expected, with a 1200 ms interval and precise timing.
    QCOMPARE(armed.size(), 1);
    QVERIFY2(armed.first().interval == 1200,
             qPrintable(QStringLiteral("the second capture was armed %1 ms after the first, not 1200 ms")
                            .arg(armed.first().interval)));
    QCOMPARE(armed.first().timerType, Qt::PreciseTimer);

    // Only the background widget is captured, not the window with the label over it.
    const QImage first(QStringLiteral("animation_0.png"));
    const QImage second(QStringLiteral("animation_1.png"));
    QCOMPARE(first.size(), QSize(200, 120));
    QCOMPARE(second.size(), QSize(200, 120));
    // A still background gives two identical captures and a moving one gives two different ones,
    // as traced in paintEvent.
    QCOMPARE(first == second, !animated);
}

void TestCaptureModes::animationCheckWithoutBackground()
{
    ModeFixture fixture(Background::None);
    bool eventsProcessed = false;
    // This would run on the first pass of any event loop, so still being false afterwards shows
    // the check returned 2 without ever entering one.
    QTimer::singleShot(0, &fixture.window, [&eventsProcessed] { eventsProcessed = true; });

    QCOMPARE(runAnimationCheck(application(), &fixture.window), 2);

    QVERIFY(!eventsProcessed);
    // Nothing at all is written, not even a partial capture.
    QCOMPARE(QDir::current().entryList(QDir::Files), QStringList());
}

QTEST_MAIN(TestCaptureModes)
#include "test_capturemodes.moc"
