// The restart and enter-game buttons of the real launcher, clicked on a real X server, judged
// by what the window shows: a screenshot of the status lines, and the texts a review run reads
// off the window.
#include "eventually.h"
#include "xsession.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

const QPoint restartButton(807, 555);
const QPoint startGameButton(482, 555);
// The status lines' texts through the script's 20 connecting steps.
const QString connecting1 = QStringLiteral(u"Đang kết nối máy chủ cập nhật…");
const QString connecting2 = QStringLiteral(u"Đang kiểm tra phiên bản client");
// The two status lines. The embers never reach this low and the progress bars lie between and
// below them, so these pixels change with the lines' texts alone.
const QRect upperStatusLine(164, 445, 430, 17);
const QRect lowerStatusLine(164, 474, 430, 17);

// Grabs both status lines, one above the other, as one image. Settled captures only: a window
// not painted yet, or caught half-way through a paint, shows texts of neither kind.
QImage statusLines(const XServer &x, qulonglong window)
{
    const QRect both = upperStatusLine.united(lowerStatusLine);
    const QImage grabbed = x.grab(window, both, true);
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

// Whether two captures of the lines show the same texts. Where a repaint's clip falls depends on
// what was painted before, and the artwork under the lines comes out 1 off in a colour channel
// here and there; a different text changes whole glyphs by far more.
bool looksLike(const QImage &a, const QImage &b)
{
    constexpr int tolerance = 3;
    if (a.isNull() || b.isNull() || a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb *lineA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const QRgb *lineB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (qAbs(qRed(lineA[x]) - qRed(lineB[x])) > tolerance
                || qAbs(qGreen(lineA[x]) - qGreen(lineB[x])) > tolerance
                || qAbs(qBlue(lineA[x]) - qBlue(lineB[x])) > tolerance)
                return false;
        }
    }
    return true;
}

// Takes settled captures of the status lines until `done` holds for one or the deadline has
// passed; returns the last capture, a null image when the last grab failed.
template<typename Condition>
QImage linesOnce(const XServer &x, qulonglong window, Condition done,
                 QDeadlineTimer deadline = QDeadlineTimer(eventually))
{
    QImage lines;
    do {
        lines = statusLines(x, window);
    } while (!done(lines) && !deadline.hasExpired());
    return lines;
}

QImage linesOnceLike(const XServer &x, qulonglong window, const QImage &wanted,
                     QDeadlineTimer deadline = QDeadlineTimer(eventually))
{
    return linesOnce(
        x, window, [&wanted](const QImage &lines) { return looksLike(lines, wanted); }, deadline);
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
    QString error;
    QVERIFY2(x.start(&error), qPrintable(error));
}

void TestX11StatusLines::restartShowsTheFirstStepAgain()
{
    // What the lines look like on this screen comes from a review run: it freezes the script
    // 900 ms after the event loop's first pass, eleven steps at most, well inside the 20
    // connecting steps, so the lines hold those texts from the show on, however slowly the
    // machine goes; its report names the texts it saw. Once it has checked them (its first frame
    // is written after the check), a click on the start button puts the enter-game texts on the
    // frozen lines; the review captures frames for a few seconds more.
    QImage connecting;
    QImage enterGame;
    constexpr int reviewRuns = 5;
    for (int run = 1; enterGame.isNull(); ++run) {
        QTemporaryDir output;
        QVERIFY(output.isValid());
        LauncherOnX review(x);
        QVERIFY(review.start({"--morvik-review"}, output.path()));
        const qulonglong window = review.waitForMainWindow();
        QVERIFY2(window, "the review's window never appeared");
        connecting = statusLines(x, window);
        QVERIFY2(!connecting.isNull(), "the status lines could not be captured");
        const QString firstFrame = output.filePath(QStringLiteral("frame-000.png"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(firstFrame) || !review.isRunning(), eventually);
        if (review.isRunning()) {
            QVERIFY(review.click(startGameButton));
            const QImage lines = linesOnce(x, window, [&](const QImage &seen) {
                return (!seen.isNull() && !looksLike(seen, connecting)) || !review.isRunning();
            });
            if (!lines.isNull() && !looksLike(lines, connecting))
                enterGame = lines;
        }
        QVERIFY2(review.waitForExit(120000), "the review did not end");
        QCOMPARE(review.exitCode(), 0);
        const QStringList texts = visibleTexts(output.path());
        QVERIFY2(texts.contains(connecting1) && texts.contains(connecting2),
                 qPrintable(texts.join(QLatin1Char('\n'))));
        QVERIFY2(!enterGame.isNull() || run < reviewRuns,
                 qPrintable(QStringLiteral("in %1 review runs the enter-game texts could not be "
                                           "captured before the run ended")
                                .arg(reviewRuns)));
    }

    // The script is stopped past its 20 connecting steps, so that a restart that went on from
    // where it stood would not show them. The start button stops it, so it cannot come back to
    // its first step by itself, however long the machine takes: connecting texts after the
    // restart can only come from the restart.
    LauncherOnX launcher(x);
    QVERIFY(launcher.start({}));
    const qulonglong window = launcher.waitForMainWindow();
    QVERIFY2(window, "the launcher's window never appeared");
    const QImage downloading = linesOnce(x, window, [&connecting](const QImage &lines) {
        return !lines.isNull() && !looksLike(lines, connecting);
    });
    QVERIFY2(!downloading.isNull() && !looksLike(downloading, connecting),
             "the status lines never left the connecting texts");
    QVERIFY(launcher.click(startGameButton));
    const QImage stopped = linesOnceLike(x, window, enterGame);
    // A restart that went on from the step where the script stood would have 310 steps or more
    // to go before the script came back to its connecting texts by itself: 26.5 s at least, with
    // a coarse timer that may fire up to 5 % early. Twenty seconds are more than any busy machine
    // needs to answer a click, and too few for that.
    const QDeadlineTimer restartAnswer(20000);
    QVERIFY(launcher.click(restartButton));
    const QImage restarted = linesOnceLike(x, window, connecting, restartAnswer);
    const bool stoppedSeen = looksLike(stopped, enterGame);
    const bool restartSeen = looksLike(restarted, connecting);
    if (!stoppedSeen || !restartSeen) {
        const QDir temp = QDir::temp();
        enterGame.save(temp.filePath(QStringLiteral("statuslines-enter-game.png")));
        connecting.save(temp.filePath(QStringLiteral("statuslines-connecting.png")));
        stopped.save(temp.filePath(QStringLiteral("statuslines-after-start.png")));
        restarted.save(temp.filePath(QStringLiteral("statuslines-after-restart.png")));
    }
    QVERIFY2(!stopped.isNull() && !restarted.isNull(), "the status lines could not be captured");
    QVERIFY2(stoppedSeen,
             "after a click on the start button the status lines never showed the enter-game "
             "texts; the captures are in the temporary folder as statuslines-*.png");
    QVERIFY2(restartSeen,
             "within 20 s of a click on the restart button the status lines never showed the "
             "connecting texts again; the captures are in the temporary folder as "
             "statuslines-*.png");
    QVERIFY(launcher.isRunning());
}

void TestX11StatusLines::startGameShowsTheEnterGameTexts()
{
    const QString welcome = QStringLiteral(u"Chào mừng anh hùng bước vào giang hồ!");
    const QString demoOnly = QStringLiteral(u"DEMO · Không khởi chạy game thật");

    // The review records the window's texts 900 ms after the launcher's first event-processing
    // pass, the same pass that sends the window's map request, and freezes the script there,
    // 11 steps at most into its 20 connecting steps. A click is usually handled well inside that
    // time, but how soon the launcher reads it depends on the machine: a busy one may run the
    // check first. The report tells which came first: a check before the click reads the
    // script's own connecting texts, and the run is repeated; any other texts are the click's.
    constexpr int attempts = 15;
    for (int attempt = 1;; ++attempt) {
        QTemporaryDir output;
        QVERIFY(output.isValid());
        LauncherOnX launcher(x);
        QVERIFY(launcher.start({"--morvik-review"}, output.path()));
        const qulonglong window = launcher.waitForMainWindow();
        QVERIFY2(window, "the review's window never appeared");
        QVERIFY(launcher.click(startGameButton));
        const qint64 clickTook = launcher.elapsed() - launcher.mainWindowLastMissedAt();

        QVERIFY2(launcher.waitForExit(60000), "the review did not end");
        QVERIFY(launcher.exitedNormally());
        QCOMPARE(launcher.exitCode(), 0);
        const QStringList texts = visibleTexts(output.path());
        QVERIFY2(!texts.isEmpty(), "the review wrote no visible texts");

        const bool checkedFirst = texts.contains(connecting1) && texts.contains(connecting2);
        if (checkedFirst && attempt < attempts) {
            qInfo("click done within %lld ms of the window's map, after the review's check; "
                  "launching again",
                  clickTook);
            continue;
        }
        QVERIFY2(!checkedFirst,
                 qPrintable(QStringLiteral("in %1 runs the review never read the texts after a click "
                                           "on the start button: the click changes nothing, or "
                                           "never arrives in time")
                                .arg(attempts)));
        QVERIFY2(texts.contains(welcome), qPrintable(texts.join(QLatin1Char('\n'))));
        QVERIFY2(texts.contains(demoOnly), qPrintable(texts.join(QLatin1Char('\n'))));
        return;
    }
}

QTEST_GUILESS_MAIN(TestX11StatusLines)
#include "test_x11_statuslines.moc"
