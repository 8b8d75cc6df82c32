// Review runs of the real launcher whose writes fail as on a full disk: one file of the output
// folder is a symbolic link to /dev/full, which takes every open and refuses every write with
// ENOSPC. The run must tell the failure by its exit code, never by a success.
#include "launcherrun.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace e2e;

class TestE2EReviewDiskFull : public QObject
{
    Q_OBJECT

private slots:
    void fullDisk_data();
    void fullDisk();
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

QTEST_GUILESS_MAIN(TestE2EReviewDiskFull)
#include "test_e2e_review_diskfull.moc"
