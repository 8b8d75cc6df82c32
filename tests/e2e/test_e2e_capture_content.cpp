// What the real launcher's capture switches put in their files: "--snapshot" the whole window,
// buttons, texts and news panel included; "--animation-check" the animated background alone.
// Both are compared with the same pictures made in this process from the program's own code,
// over the parts of the window that do not move: the embers and wisps, the status lines and the
// progress bars change with time and are left out.
#include "launcherrun.h"

#include "app/startup.h"
#include "window/demowindow.h"
#include "window/updater.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace e2e;

namespace {

struct StillRegion
{
    const char *name;
    QRect rect; // in window coordinates
};

// Each holds widgets of the form over the painted artwork, clear of the embers (which never
// come below y = 437, left of x = 456 or above y = 52) and of the wisps.
const StillRegion stillRegions[] = {
    {"window buttons", QRect(852, 14, 78, 37)},
    {"news heading and panel", QRect(92, 142, 341, 279)},
    {"resolution radio buttons", QRect(640, 444, 217, 63)},
    {"button row", QRect(76, 517, 798, 76)},
};

QImage argb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Where two pictures differ inside `rect`, for the failure message.
QString firstDifference(const QImage &a, const QImage &b, const QRect &rect)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("first difference at (%1, %2): #%3 against #%4")
                    .arg(x).arg(y)
                    .arg(a.pixel(x, y), 8, 16, QLatin1Char('0'))
                    .arg(b.pixel(x, y), 8, 16, QLatin1Char('0'));
        }
    }
    return QString();
}

} // namespace

class TestE2ECaptureContent : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void captureFiles_data();
    void captureFiles();

private:
    QImage wholeWindow;
    QImage backgroundAlone;
    QImage snapshot;
    QImage animationFirst;
    QScopedPointer<QTemporaryDir> folder;
};

void TestE2ECaptureContent::initTestCase()
{
    // The launcher as its own start-up builds it, with the same embedded fonts.
    registerApplicationFonts(embeddedFontPaths());
    DemoWindow window;
    Updater form;
    assembleLauncherWindow(window, form);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    wholeWindow = argb(window.grab().toImage());
    auto *background = window.findChild<QWidget *>(QStringLiteral("quorinAnimatedFrame"));
    QVERIFY(background);
    backgroundAlone = argb(background->grab().toImage());

    folder.reset(new QTemporaryDir);
    QVERIFY(folder->isValid());
    for (const char *mode : {"--snapshot", "--animation-check"}) {
        Launch launch;
        launch.workingDirectory = QFile::encodeName(folder->path());
        launch.arguments = QStringList{QString::fromLatin1(mode)};
        const Run run = e2e::run(launch);
        QVERIFY2(run.finished && run.normalExit, mode);
        QCOMPARE(run.exitCode, 0);
    }
    snapshot = argb(QImage(folder->filePath(QStringLiteral("VELMORA_demo_ver_1.png"))));
    animationFirst = argb(QImage(folder->filePath(QStringLiteral("animation_0.png"))));
    QCOMPARE(snapshot.size(), QSize(960, 640));
    QCOMPARE(animationFirst.size(), QSize(960, 640));
}

void TestE2ECaptureContent::captureFiles_data()
{
    QTest::addColumn<QRect>("region");
    for (const StillRegion &still : stillRegions)
        QTest::newRow(still.name) << still.rect;
}

void TestE2ECaptureContent::captureFiles()
{
    QFETCH(QRect, region);

    // The widgets do show over the artwork here, or the comparisons below would prove nothing.
    QVERIFY(!firstDifference(wholeWindow, backgroundAlone, region).isEmpty());

    const QString snapshotDiffers = firstDifference(snapshot, wholeWindow, region);
    QVERIFY2(snapshotDiffers.isEmpty(),
             qPrintable(QStringLiteral("the snapshot is not the whole window here; ")
                        + snapshotDiffers));
    const QString animationDiffers = firstDifference(animationFirst, backgroundAlone, region);
    QVERIFY2(animationDiffers.isEmpty(),
             qPrintable(QStringLiteral("animation_0.png is not the background alone here; ")
                        + animationDiffers));
}

QTEST_MAIN(TestE2ECaptureContent)
#include "test_e2e_capture_content.moc"
