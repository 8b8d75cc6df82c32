// Review runs of the real launcher whose writes fail as on a full disk: one file of the output
// folder is a symbolic link to /dev/full, which takes every open and refuses every write with
// ENOSPC; or the report's write stops part-way at a file-size limit. The run must tell the
// failure by its exit code, never by a success, and leave no report behind.
#include "launcherrun.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace e2e;

// Bytes: less than half of the launcher's report.
constexpr int reportSizeLimit = 400;

class TestE2EReviewDiskFull : public QObject
{
    Q_OBJECT

private slots:
    void fullDisk_data();
    void fullDisk();
    void reportCutShort_data();
    void reportCutShort();
};

void TestE2EReviewDiskFull::fullDisk_data()
{
    QTest::addColumn<QByteArray>("full"); // the file whose writes fail
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QList<QByteArray>>("written"); // besides `full`

    QTest::newRow("the first frame") << QByteArray("frame-000.png") << 3 << QList<QByteArray>();
    // The tick whose frame fails does nothing more; the earlier ones stay, with the snapshot.
    QTest::newRow("a later frame") << QByteArray("frame-005.png") << 3
                                   << sorted(frameNames(5) + QList<QByteArray>{"snapshot.png"});
    QList<QByteArray> framesAndPictures = completeReview();
    framesAndPictures.removeAll("runtime.json");
    QTest::newRow("the report") << QByteArray("runtime.json") << 4 << framesAndPictures;
    // The snapshot is a courtesy copy of the first frame: losing it does not fail the review.
    QList<QByteArray> allButSnapshot = completeReview();
    allButSnapshot.removeAll("snapshot.png");
    QTest::newRow("the snapshot") << QByteArray("snapshot.png") << 0 << allButSnapshot;
}

void TestE2EReviewDiskFull::fullDisk()
{
    QFETCH(QByteArray, full);
    QFETCH(int, exitCode);
    QFETCH(QList<QByteArray>, written);

    if (!QFileInfo(QStringLiteral("/dev/full")).isWritable())
        QSKIP("this machine has no /dev/full");
    QTemporaryDir sandboxDir;
    QVERIFY(sandboxDir.isValid());
    const QByteArray sandbox = QFile::encodeName(sandboxDir.path());
    const QByteArray out = sandbox + "/out";
    QVERIFY(QDir().mkpath(QFile::decodeName(out)));
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), QFile::decodeName(out + '/' + full)));
    QVERIFY(QDir().mkpath(QFile::decodeName(sandbox + "/work")));

    Launch launch;
    launch.workingDirectory = sandbox + "/work";
    launch.arguments = QStringList{QStringLiteral("--morvik-review")};
    launch.reviewOutput = out;
    // When libpng gives up on a failed write, Qt's PNG writer leaves its row buffer behind
    // (inside QImageWriter::write); the launcher's own code allocates nothing there.
    launch.leakSuppressions = {"leak:QImageWriter::write"};
    const Run run = e2e::run(launch);

    QVERIFY2(run.started, "the launcher did not start");
    QVERIFY2(run.finished, "the launcher hung");
    QVERIFY2(run.normalExit, "the launcher crashed");
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(tree(out), sorted(written + QList<QByteArray>{full}));
    QCOMPARE(QFileInfo(QFile::decodeName(out + '/' + full)).symLinkTarget(),
             QStringLiteral("/dev/full"));
    QCOMPARE(outside(tree(sandbox), "out/"), (QList<QByteArray>{"work/"}));
}

void TestE2EReviewDiskFull::reportCutShort_data()
{
    QTest::addColumn<QByteArray>("earlierReport");

    QTest::newRow("no earlier report") << QByteArray();
    // Opening the report empties an earlier one; it must not stay behind empty or cut short.
    QTest::newRow("an earlier report in its place") << QByteArray("{\n    \"frames\": 24\n}\n");
}

void TestE2EReviewDiskFull::reportCutShort()
{
    QFETCH(QByteArray, earlierReport);

    QTemporaryDir sandboxDir;
    QVERIFY(sandboxDir.isValid());
    const QByteArray sandbox = QFile::encodeName(sandboxDir.path());
    const QByteArray out = sandbox + "/out";
    QVERIFY(QDir().mkpath(QFile::decodeName(out)));
    QVERIFY(QDir().mkpath(QFile::decodeName(sandbox + "/work")));
    // The pictures go to /dev/null, which no file-size limit applies to; the report is the one
    // regular file the run writes. It is about a kilobyte long, so the limit stops its write
    // part-way: the first write takes what fits, the next is refused.
    QList<QByteArray> pictures = completeReview();
    pictures.removeAll("runtime.json");
    for (const QByteArray &name : pictures)
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), QFile::decodeName(out + '/' + name)));
    if (!earlierReport.isEmpty()) {
        QFile earlier(QFile::decodeName(out + "/runtime.json"));
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        QCOMPARE(earlier.write(earlierReport), qint64(earlierReport.size()));
    }

    Launch launch;
    launch.workingDirectory = sandbox + "/work";
    launch.arguments = QStringList{QStringLiteral("--morvik-review")};
    launch.reviewOutput = out;
    // A write past the limit raises SIGXFSZ, which would end the launcher before it could
    // answer the failure; ignored, the write fails with EFBIG instead. An ignored signal stays
    // ignored across exec.
    launch.wrapper = QStringList{
        QStringLiteral("sh"), QStringLiteral("-c"),
        QStringLiteral("trap '' XFSZ && exec prlimit --fsize=%1 -- \"$@\"").arg(reportSizeLimit),
        QStringLiteral("sh")};
    const Run run = e2e::run(launch);

    QVERIFY2(run.started, "the launcher did not start");
    QVERIFY2(run.finished, "the launcher hung");
    QVERIFY2(run.normalExit, "the launcher crashed");
    QCOMPARE(run.exitCode, 4);
    // Every picture was written (to /dev/null); of the report nothing is left.
    QVERIFY2(tree(out) == pictures, describe(tree(out)).constData());
    QCOMPARE(outside(tree(sandbox), "out/"), (QList<QByteArray>{"work/"}));
}

QTEST_GUILESS_MAIN(TestE2EReviewDiskFull)
#include "test_e2e_review_diskfull.moc"
