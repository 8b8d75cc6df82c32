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
// The status lines' texts through the script's 20 connecting steps.
const QString connecting1 = QStringLiteral(u"Đang kết nối máy chủ cập nhật…");
const QString connecting2 = QStringLiteral(u"Đang kiểm tra phiên bản client");
// The two status lines. The embers never reach this low and the progress bars lie between and
// below them, so these pixels change with the lines' texts alone.
const QRect upperStatusLine(164, 445, 430, 17);
const QRect lowerStatusLine(164, 474, 430, 17);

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
    QString error;
    QVERIFY2(x.start(&error), qPrintable(error));
}

void TestX11StatusLines::restartShowsTheFirstStepAgain()
{
    // What the first step looks like on this screen comes from a review run: it freezes the
    // script 900 ms after the event loop's first pass, eleven steps at most, well inside the 20
    // connecting steps, and the lines hold those texts from the show to the end of the run,
    // however slowly the machine goes. Its report names the texts it saw.
    QImage connecting;
    {
        QTemporaryDir output;
        QVERIFY(output.isValid());
        LauncherOnX review(x);
        QVERIFY(review.start({"--morvik-review"}, output.path()));
        const qulonglong window = review.waitForMainWindow();
        QVERIFY2(window, "the review's window never appeared");
        connecting = statusLines(x, window, true);
        QVERIFY2(!connecting.isNull(), "the status lines could not be captured");
        QVERIFY2(review.waitForExit(120000), "the review did not end");
        QCOMPARE(review.exitCode(), 0);
        const QStringList texts = visibleTexts(output.path());
        QVERIFY2(texts.contains(connecting1) && texts.contains(connecting2),
                 qPrintable(texts.join(QLatin1Char('\n'))));
    }

    // The script starts during the launcher's start-up and steps on a coarse timer, which may
    // fire up to 5 % early; so it cannot come back to its first step by itself before
    // 330 × 90 ms × 0.95 of the launcher's run. Connecting texts seen before that, and soon
    // after the click, can only come from the restart. A click too late for that proves nothing
    // either way, and the launcher is started again.
    constexpr qint64 earliestOwnWrapMs = 330 * 90 * 95 / 100;
    // More than any busy machine needs to show the answer to a click.
    constexpr qint64 answerMs = 10000;
    constexpr qint64 latestClickMs = earliestOwnWrapMs - answerMs;
    constexpr int attempts = 5;
    QStringList undecided;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        LauncherOnX launcher(x);
        QVERIFY(launcher.start({}));
        const qulonglong window = launcher.waitForMainWindow();
        QVERIFY2(window, "the launcher's window never appeared");

        // The script goes on to its downloading texts, which change with every step. Settled
        // captures only: a window not painted yet differs from the connecting texts, too.
        QImage before;
        bool grabbedAny = false;
        for (;;) {
            before = statusLines(x, window, true);
            grabbedAny = grabbedAny || !before.isNull();
            if ((!before.isNull() && before != connecting) || launcher.elapsed() > latestClickMs)
                break;
            QTest::qWait(100);
        }
        const QString launch = QStringLiteral("launch %1: ").arg(attempt);
        if (before.isNull() || before == connecting) {
            undecided.append(launch
                             + (grabbedAny ? QStringLiteral("the status lines never left the "
                                                            "connecting texts within %1 ms of the start")
                                                 .arg(latestClickMs)
                                           : QStringLiteral("the status lines could not be captured")));
            continue;
        }

        QVERIFY(launcher.click(restartButton));
        const qint64 clickedBy = launcher.elapsed();
        if (clickedBy > latestClickMs) {
            undecided.append(launch
                             + QStringLiteral("the click came %1 ms after the start, too late to "
                                              "tell a restart from the script's own return to its "
                                              "first step, possible from %2 ms on")
                                   .arg(clickedBy)
                                   .arg(earliestOwnWrapMs));
            continue;
        }
        QImage restarted;
        bool grabbedAfterClick = false;
        do {
            restarted = statusLines(x, window);
            grabbedAfterClick = grabbedAfterClick || !restarted.isNull();
        } while (restarted != connecting && launcher.elapsed() < clickedBy + answerMs);
        if (restarted == connecting) {
            QVERIFY(launcher.isRunning());
            return;
        }
        if (!grabbedAfterClick) {
            undecided.append(launch
                             + QStringLiteral("the status lines could not be captured after the click"));
            continue;
        }
        const QDir temp = QDir::temp();
        connecting.save(temp.filePath(QStringLiteral("statuslines-connecting.png")));
        before.save(temp.filePath(QStringLiteral("statuslines-before-restart.png")));
        restarted.save(temp.filePath(QStringLiteral("statuslines-after-restart.png")));
        QFAIL(qPrintable(QStringLiteral("in the %1 ms after a click on the restart button (clicked "
                                        "%2 ms after the start) the status lines never showed the "
                                        "connecting texts again; the captures are in the "
                                        "temporary folder as statuslines-*.png")
                             .arg(answerMs)
                             .arg(clickedBy)));
    }
    QFAIL(qPrintable(QStringLiteral("no launch could tell whether the restart works: ")
                     + undecided.join(QStringLiteral("; "))));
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
