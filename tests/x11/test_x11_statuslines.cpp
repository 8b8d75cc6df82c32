// The restart and enter-game buttons of the real launcher, clicked on a real X server, judged
// by what the window shows: a screenshot of the status lines, and the texts a review run reads
// off the window.
#include "xsession.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

const QPoint restartButton(807, 555);
const QPoint startGameButton(482, 555);
// The two status lines. The embers never reach this low and the progress bars lie between and
// below them, so these pixels change with the lines' texts alone.
const QRect upperStatusLine(164, 445, 430, 17);
const QRect lowerStatusLine(164, 474, 430, 17);

// The update script shows its connecting texts for its first 20 steps, one every 90 ms. Step 0
// is played before the window is shown; every later step needs the event loop, which first runs
// in the very pass that sends the window's map request to the server. So step 20 comes at least
// 19 intervals after the map: 1.62 s even with a coarse timer firing 5 % early. The map itself
// came after the last window search that found nothing had begun. A capture finished within
// this much of that search can only show the connecting texts; 120 ms stay spare for the rest
// of that first pass.
constexpr qint64 connectingPhaseMs = 1500;

// Grabs both status lines, one above the other, as one image.
QImage statusLines(const XServer &x, qulonglong window, bool settled = false)
{
    const QRect both = upperStatusLine.united(lowerStatusLine);
    const QImage grabbed = x.grab(window, both, settled);
    if (grabbed.isNull())
        return grabbed;
    const QImage source = grabbed.convertToFormat(QImage::Format_RGB32);
    QImage lines(upperStatusLine.width(), upperStatusLine.height() + lowerStatusLine.height(),
                 QImage::Format_RGB32);
    int row = 0;
    for (const QRect &line : {upperStatusLine, lowerStatusLine}) {
        const QRect inGrab = line.translated(-both.topLeft());
        for (int y = inGrab.top(); y <= inGrab.bottom(); ++y, ++row) {
            memcpy(lines.scanLine(row), source.constScanLine(y) + inGrab.x() * 4,
                   size_t(inGrab.width()) * 4);
        }
    }
    return lines;
}

QStringList visibleTexts(const QString &folder)
{
    QFile file(folder + QStringLiteral("/runtime.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList texts;
    const QJsonArray array = QJsonDocument::fromJson(file.readAll()).object()
                                 .value(QStringLiteral("visible_texts")).toArray();
    for (const QJsonValue &value : array)
        texts.append(value.toString());
    return texts;
}

} // namespace

class TestX11StatusLines : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void restartShowsTheFirstStepAgain();
    void startGameShowsTheEnterGameTexts();

private:
    XServer x;
};

void TestX11StatusLines::initTestCase()
{
    const QString missing = missingProgram({"Xvfb", "xdotool"});
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing + QStringLiteral(" is not installed; bash tools/build.sh test installs it")));
    QString error;
    QVERIFY2(x.start(&error), qPrintable(error));
}

void TestX11StatusLines::restartShowsTheFirstStepAgain()
{
    // A launch that paints too late for its first capture to be sure of the connecting texts
    // proves nothing either way; one more launch is tried before giving up.
    for (int attempt = 1;; ++attempt) {
        LauncherOnX launcher(x);
        QVERIFY(launcher.start({}));
        const qulonglong window = launcher.waitForMainWindow();
        QVERIFY2(window, "the launcher's window never appeared");
        const QImage first = statusLines(x, window, true);
        QVERIFY2(!first.isNull(), "the status lines could not be captured");
        const qint64 firstAt = launcher.elapsed() - launcher.mainWindowLastMissedAt();
        qInfo("status lines first captured within %lld ms of the window's map", firstAt);
        if (firstAt > connectingPhaseMs) {
            if (attempt < 2) {
                qInfo("too late to be sure of the connecting texts; launching again");
                continue;
            }
            QFAIL(qPrintable(QStringLiteral("the status lines were first captured %1 ms after "
                                            "the window's map, twice; the connecting texts may "
                                            "be gone by then").arg(firstAt)));
        }

        // The script goes on to its downloading texts, which change with every step.
        QImage later;
        QElapsedTimer waited;
        waited.start();
        do {
            QTest::qWait(100);
            later = statusLines(x, window);
        } while (later == first && waited.elapsed() < 15000);
        QVERIFY2(!later.isNull() && later != first, "the status lines never changed");

        QVERIFY(launcher.click(restartButton));

        // Step 0 again, shown at the click. The next change of text is 1.8 s away, and the script
        // would not come back to its first step by itself for half a minute.
        QImage restarted;
        waited.restart();
        do {
            restarted = statusLines(x, window);
        } while (restarted != first && waited.elapsed() < 5000);
        if (restarted != first) {
            later.save(QDir::temp().filePath(QStringLiteral("statuslines-before-restart.png")));
            restarted.save(QDir::temp().filePath(QStringLiteral("statuslines-restarted.png")));
            first.save(QDir::temp().filePath(QStringLiteral("statuslines-first.png")));
        }
        QVERIFY2(restarted == first,
                 "after the restart the status lines do not show the first step's texts");
        QVERIFY(launcher.isRunning());
        return;
    }
}

void TestX11StatusLines::startGameShowsTheEnterGameTexts()
{
    const QString welcome = QStringLiteral(u"Chào mừng anh hùng bước vào giang hồ!");
    const QString demoOnly = QStringLiteral(u"DEMO · Không khởi chạy game thật");

    // The review records the window's texts 900 ms after the launcher's first event-processing
    // pass, the same pass that sends the window's map request. The map came after the last
    // window search that found nothing had begun, so a click done within 600 ms of that search
    // reaches the launcher with some 300 ms to spare, room enough for its other events of that
    // moment. A slower click proves nothing either way, and the run is repeated once.
    constexpr qint64 clickInTimeMs = 600;
    for (int attempt = 1;; ++attempt) {
        QTemporaryDir output;
        QVERIFY(output.isValid());
        LauncherOnX launcher(x);
        QVERIFY(launcher.start({"--morvik-review"}, output.path()));
        const qulonglong window = launcher.waitForMainWindow();
        QVERIFY2(window, "the review's window never appeared");
        QVERIFY(launcher.click(startGameButton));
        const qint64 clickTook = launcher.elapsed() - launcher.mainWindowLastMissedAt();
        qInfo("click done within %lld ms of the window's map", clickTook);

        QVERIFY2(launcher.waitForExit(60000), "the review did not end");
        QVERIFY(launcher.exitedNormally());
        QCOMPARE(launcher.exitCode(), 0);
        const QStringList texts = visibleTexts(output.path());
        QVERIFY2(!texts.isEmpty(), "the review wrote no visible texts");

        if (!texts.contains(welcome) && clickTook > clickInTimeMs && attempt < 2) {
            qInfo("maybe too late for the review; launching again");
            continue;
        }
        QVERIFY2(texts.contains(welcome), qPrintable(texts.join(QLatin1Char('\n'))));
        QVERIFY2(texts.contains(demoOnly), qPrintable(texts.join(QLatin1Char('\n'))));
        return;
    }
}

QTEST_GUILESS_MAIN(TestX11StatusLines)
#include "test_x11_statuslines.moc"
