/*
 * Runs a complete MorvikPreviewReview inside the event loop over small windows built by
 * CaptureFixture. It then checks the code the review ends the loop with, the files it leaves in
 * the folder named by MORVIK_REVIEW_OUTPUT, and the layout of runtime.json. Each test points that
 * variable at a fresh scratch folder, builds a still or animated fixture and calls runReview. The
 * still fixture's texts and progress bar keep changing while its background must stay fixed.
 * Failures are forced by placing a plain file, a directory or a device link where the review
 * writes.
 */
#include "eventually.h"
#include "review/morvikpreviewreview.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString text16(const char16_t *text)
{
    // Builds the string from a UTF-16 literal, so the non-ASCII text does not depend on the source
    // file's encoding.
    return QString::fromUtf16(text);
}

const QString statusText = text16(u"Cập nhật hoàn tất · Sẵn sàng vào game");

// Stands in for the animated background: one flat colour, either a fixed shade or one that
// follows the time elapsed since it was made.
class FlatBackground : public QWidget
{
public:
    FlatBackground(QWidget *parent, bool animated) : QWidget(parent), animated(animated)
    {
        setObjectName(QStringLiteral("quorinAnimatedFrame"));
        clock.start();
    }

    // Public so the scripted update can step it; the still shade stays 40 until that timer fires.
    int shade = 40;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Animated: one step per 10 ms, wrapping every 2000 ms, so 1234 ms elapsed gives red 123.
        // Still: whatever shade currently holds.
        const int red = animated ? int(clock.elapsed() / 10 % 200) : shade;
        painter.fillRect(rect(), QColor(red, 80, 120));
    }

private:
    bool animated;
    QElapsedTimer clock;
};

// A small launcher-like window. The still one has texts and a progress bar that keep changing
// during the captures, and a scripted update (flagged like the launcher's) that would change
// the background if the review did not stop it. The animated one has no text-bearing widget
// at all, so its mask is empty.
struct CaptureFixture
{
    explicit CaptureFixture(bool animated)
    {
        window.resize(240, 160);
        auto *central = new QWidget(&window);
        central->setGeometry(0, 0, 240, 160);
        background = new FlatBackground(central, animated);
        background->setGeometry(0, 0, 240, 160);
        // The animated fixture stops here, with no labels, progress bar or timers.
        if (animated)
            return;

        auto *status = new QLabel(statusText, central);
        // This label's text is the one the report's visible_texts must list first.
        status->setObjectName(QStringLiteral("lblUpdateMsg1"));
        status->setGeometry(10, 10, 220, 20);
        auto *ticker = new QLabel(central);
        ticker->setObjectName(QStringLiteral("ticker"));
        ticker->setGeometry(10, 40, 100, 20);
        auto *progress = new QProgressBar(central);
        progress->setGeometry(10, 70, 200, 12);

        auto *liveTexts = new QTimer(&window);
        // Every 30 ms the progress advances by 7 modulo 100 (0, 7, 14, ... 98, then 5) and the
        // ticker repeats the new step, so texts keep changing between captures.
        QObject::connect(liveTexts, &QTimer::timeout, [ticker, progress] {
            const int step = (progress->value() + 7) % 100;
            progress->setValue(step);
            ticker->setText(QStringLiteral("Bước %1").arg(step));
        });
        liveTexts->start(30);

        auto *scriptedUpdate = new QTimer(&window);
        // The flag the launcher's own scripted update carries.
        scriptedUpdate->setProperty("morvikDemoProgress", true);
        QObject::connect(scriptedUpdate, &QTimer::timeout, [this] {
            // Steps the still background's red by one shade every 50 ms.
            background->shade = (background->shade + 1) % 200;
        });
        scriptedUpdate->start(50);
    }

    void giveIcon()
    {
        // A 128x128 icon; the saved window-icon.png must come out 64x64.
        QPixmap picture(128, 128);
        picture.fill(Qt::darkYellow);
        window.setWindowIcon(QIcon(picture));
    }

    // Runs a whole review inside the event loop and returns the code the review ends it with.
    int runReview()
    {
        // The window is shown before the review is attached to it.
        window.show();
        // Owned by the window, so it is deleted with the fixture.
        new MorvikPreviewReview(&window);
        QObject guard;
        // A review that has not ended by then has hung.
        QTimer::singleShot(3 * eventually, &guard, [] { QCoreApplication::exit(-1); });
        // Returns the code passed to exit: the review's own, or -1 from the guard. Leaving this
        // scope deletes the guard and cancels its timer.
        return QApplication::exec();
    }

    QWidget window;
    FlatBackground *background = nullptr;
};

QStringList frameNames(int count)
{
    QStringList names;
    // count = 6 gives frame-000.png through frame-005.png.
    for (int i = 0; i < count; ++i)
        names.append(QStringLiteral("frame-%1.png").arg(i, 3, 10, QLatin1Char('0')));
    return names;
}

QStringList filesIn(const QString &folder)
{
    // QDir::System also lists special entries such as links to devices, so nothing left in the
    // folder is missed.
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot
                                               | QDir::System);
    names.sort();
    return names;
}

QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

QImage loadArgb(const QString &path)
{
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

// Sorted, which is both the order QJsonObject::keys returns and the order the report file must
// write.
const QStringList reportKeys = {
    "background_animated", "background_unique_frames", "font_families", "font_missing",
    "font_ok", "frames", "news_ok", "news_snippet", "visible_texts", "window_icon"};

} // namespace

class TestReviewCapture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void completeRunOverChangingTexts();
    void animatedRunWithoutIcon();
    void folderCannotBeMade();
    void frameSaveFailsMidRun();
    void reportCannotBeOpened();
    void reportCutShort();

private:
    QString useOutputFolder(const QString &folder);

    QScopedPointer<QTemporaryDir> scratch;
};

void TestReviewCapture::initTestCase()
{
    // The application's own icon would stand in for a window without one.
    QApplication::setWindowIcon(QIcon());
}

void TestReviewCapture::init()
{
    // A fresh folder per test; resetting deletes the previous one.
    scratch.reset(new QTemporaryDir);
    QVERIFY(scratch->isValid());
}

QString TestReviewCapture::useOutputFolder(const QString &folder)
{
    // Set before each fixture runs its review; the path is returned so the test can inspect it.
    const QString path = scratch->filePath(folder);
    qputenv("MORVIK_REVIEW_OUTPUT", QFile::encodeName(path));
    return path;
}

void TestReviewCapture::completeRunOverChangingTexts()
{
    const QString out = useOutputFolder(QStringLiteral("review"));
    CaptureFixture fixture(false);
    fixture.giveIcon();

    QCOMPARE(fixture.runReview(), 0);

    QCOMPARE(filesIn(out), sorted(frameNames(24) + QStringList{"runtime.json", "snapshot.png",
                                                                "window-icon.png"}));
    const QImage first = loadArgb(out + "/frame-000.png");
    QCOMPARE(first.size(), QSize(240, 160));
    // The saved frame keeps an alpha channel.
    QVERIFY(QImage(out + "/frame-000.png").hasAlphaChannel());
    QCOMPARE(loadArgb(out + "/snapshot.png"), first);
    // The texts did change from frame to frame; only the mask keeps them out of the digests.
    QVERIFY(loadArgb(out + "/frame-023.png") != first);
    QCOMPARE(QImage(out + "/window-icon.png").size(), QSize(64, 64));

    QFile file(out + "/runtime.json");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray json = file.readAll();
    const QJsonObject report = QJsonDocument::fromJson(json).object();
    QCOMPARE(report.keys(), reportKeys);
    QCOMPARE(report["frames"].toInt(), 24);
    // Only one unique background frame, despite the live texts and the scripted update, so the
    // still background is reported as not animated.
    QCOMPARE(report["background_unique_frames"].toInt(), 1);
    QCOMPARE(report["background_animated"].toBool(), false);
    QCOMPARE(report["window_icon"].toBool(), true);
    QCOMPARE(report["font_ok"].toBool(), true);
    QCOMPARE(report["news_ok"].toBool(), false);
    QCOMPARE(report["visible_texts"].toArray().first().toString(), statusText);

    // The file's own layout: keys in ascending order, four spaces a level, raw UTF-8, line
    // feeds only.
    QVERIFY(json.startsWith("{\n"));
    QVERIFY(json.endsWith("\n}\n"));
    QVERIFY(!json.contains('\r'));
    QVERIFY(!json.contains("\\u"));
    // Array items sit eight spaces deep and carry the status text as raw UTF-8 bytes.
    QVERIFY(json.contains("        \"" + statusText.toUtf8() + "\""));
    // An empty array is written as an opening bracket with its closing bracket on the next line.
    QVERIFY(json.contains("    \"font_missing\": [\n    ],\n"));
    QStringList keysInFileOrder;
    const QList<QByteArray> lines = json.split('\n');
    for (const QByteArray &line : lines) {
        // For a line like `    "frames": 24,` the name between the quote at index 4 and the next
        // one is "frames". Every other line must be blank (the one after the final newline), a
        // brace, an array item or an array's closing bracket.
        if (line.startsWith("    \""))
            keysInFileOrder.append(QString::fromUtf8(line.mid(5, line.indexOf('"', 5) - 5)));
        else
            QVERIFY2(line.isEmpty() || line == "{" || line == "}" || line.startsWith("        \"")
                         || line == "    ]" || line == "    ],",
                     line.constData());
    }
    // The keys appear in the file in the same sorted order.
    QCOMPARE(keysInFileOrder, reportKeys);
}

void TestReviewCapture::animatedRunWithoutIcon()
{
    const QString out = useOutputFolder(QStringLiteral("review"));
    QVERIFY(QDir().mkpath(out));
    // A leftover icon from an earlier run, which a review of a window without an icon must leave
    // untouched.
    QFile stale(out + "/window-icon.png");
    QVERIFY(stale.open(QIODevice::WriteOnly) && stale.write("earlier run") > 0);
    stale.close();

    CaptureFixture fixture(true);
    // Null only because initTestCase cleared the application icon.
    QVERIFY(fixture.window.windowIcon().isNull());

    QCOMPARE(fixture.runReview(), 0);

    QFile file(out + "/runtime.json");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray json = file.readAll();
    const QJsonObject report = QJsonDocument::fromJson(json).object();
    // Nothing is masked, so whole frames are hashed and the moving colour shows.
    QVERIFY(report["background_unique_frames"].toInt() > 1);
    QCOMPARE(report["background_animated"].toBool(), true);
    QCOMPARE(report["window_icon"].toBool(), false);
    QCOMPARE(report["visible_texts"].toArray(), QJsonArray());
    QVERIFY(json.contains("    \"visible_texts\": [\n    ],\n"));
    QFile kept(out + "/window-icon.png");
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("earlier run"));
}

void TestReviewCapture::folderCannotBeMade()
{
    // A plain file named like the output folder's parent, so the folder cannot be made.
    QFile blocker(scratch->filePath(QStringLiteral("plain-file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    useOutputFolder(QStringLiteral("plain-file/review"));
    CaptureFixture fixture(false);
    fixture.giveIcon();

    // Code 3, with nothing but the blocking file left.
    QCOMPARE(fixture.runReview(), 3);

    QCOMPARE(filesIn(scratch->path()), QStringList{"plain-file"});
}

void TestReviewCapture::frameSaveFailsMidRun()
{
    const QString out = useOutputFolder(QStringLiteral("review"));
    // A directory at the sixth frame's name makes that save fail.
    QVERIFY(QDir().mkpath(out + "/frame-005.png"));
    CaptureFixture fixture(false);
    fixture.giveIcon();

    QCOMPARE(fixture.runReview(), 3);

    // Left behind: frames 000 to 004, the snapshot and the blocking frame-005.png directory, with
    // no icon or report.
    QCOMPARE(filesIn(out), sorted(frameNames(6) + QStringList{"snapshot.png"}));
}

void TestReviewCapture::reportCannotBeOpened()
{
    const QString out = useOutputFolder(QStringLiteral("review"));
    // A directory at the report's name gives code 4, while every capture is still written and the
    // directory is listed among them.
    QVERIFY(QDir().mkpath(out + "/runtime.json"));
    CaptureFixture fixture(false);
    fixture.giveIcon();

    QCOMPARE(fixture.runReview(), 4);

    QCOMPARE(filesIn(out), sorted(frameNames(24) + QStringList{"runtime.json", "snapshot.png",
                                                                "window-icon.png"}));
    QVERIFY(QFileInfo(out + "/runtime.json").isDir());
}

void TestReviewCapture::reportCutShort()
{
    // /dev/full opens for writing but rejects every write, so the report is opened and then cut
    // short.
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("needs /dev/full, a device that accepts opening but no data");
    const QString out = useOutputFolder(QStringLiteral("review"));
    QVERIFY(QDir().mkpath(out));
    // The report path becomes a link to that device.
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), out + "/runtime.json"));
    CaptureFixture fixture(false);

    // Code 4, and the last frame was still saved at full size.
    QCOMPARE(fixture.runReview(), 4);

    QCOMPARE(QImage(out + "/frame-023.png").size(), QSize(240, 160));
}

QTEST_MAIN(TestReviewCapture)
#include "test_reviewcapture.moc"
