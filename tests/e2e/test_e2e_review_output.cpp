// Review runs of the real launcher with odd and hostile output folders in MORVIK_REVIEW_OUTPUT.
// Each row names what the run must do: where its files land, or that it fails with exit code 3
// having written nothing, and never a file outside the folder it was given.
#include "launcherrun.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace e2e;

namespace {

enum Setup {
    Nothing,
    RegularFile, // "<sandbox>/file" holds a few bytes
    ExistingFolder, // "<sandbox>/work/existing/" exists
    ReadOnlyMount, // "<sandbox>/ro/" is mounted read-only for the run
};

const QByteArray regularFileContent = "not a folder\n";

} // namespace

class TestE2EReviewOutput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void outputFolder_data();
    void outputFolder();

private:
    bool readOnlyMounts = false;
};

void TestE2EReviewOutput::initTestCase()
{
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    readOnlyMounts = readOnlyMountsWork(QFile::encodeName(scratch.path()));
}

void TestE2EReviewOutput::outputFolder_data()
{
    // The launcher runs in <sandbox>/work. `value` is MORVIK_REVIEW_OUTPUT as bytes, with
    // <sandbox> replaced; `lands` is where the files must land, relative to the sandbox and
    // ending in a slash, or empty when the run must fail with 3 and write nothing at all.
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("setup");
    QTest::addColumn<QByteArray>("lands");

    QTest::newRow("a regular file") << QByteArray("<sandbox>/file") << int(RegularFile)
                                    << QByteArray();
    // Root's writes pass every permission bit, so the unwritable places are ones that no
    // permission opens: procfs, which takes no new entries, and a read-only mount.
    QTest::newRow("under /proc") << QByteArray("/proc/morvik-review-e2e/out") << int(Nothing)
                                 << QByteArray();
    QTest::newRow("under a read-only mount") << QByteArray("<sandbox>/ro/out")
                                             << int(ReadOnlyMount) << QByteArray();
    QByteArray longPath = "<sandbox>";
    for (int i = 0; i < 25; ++i)
        longPath += '/' + QByteArray(200, 'd');
    QTest::newRow("longer than PATH_MAX") << longPath << int(Nothing) << QByteArray();
    QTest::newRow("a name longer than NAME_MAX")
        << "<sandbox>/" + QByteArray(300, 'n') + "/out" << int(Nothing) << QByteArray();
    // Qt 5 cannot name a file by bytes that are not text in the locale's encoding: a folder of
    // another name would be written instead, so the review refuses the value.
    QTest::newRow("non-UTF-8 bytes") << QByteArray("<sandbox>/out-\xff\xfe") << int(Nothing)
                                     << QByteArray();
    QTest::newRow("relative, through an existing folder and ..")
        << QByteArray("existing/../out") << int(ExistingFolder) << QByteArray("work/out/");
    QTest::newRow("relative, above the current folder")
        << QByteArray("../out") << int(Nothing) << QByteArray("out/");
    QTest::newRow("trailing separator") << QByteArray("<sandbox>/out/") << int(Nothing)
                                        << QByteArray("out/");
}

void TestE2EReviewOutput::outputFolder()
{
    QFETCH(QByteArray, value);
    QFETCH(int, setup);
    QFETCH(QByteArray, lands);

    QTemporaryDir sandboxDir;
    QVERIFY(sandboxDir.isValid());
    const QByteArray sandbox = QFile::encodeName(sandboxDir.path());
    value.replace("<sandbox>", sandbox);
    const QByteArray work = sandbox + "/work";
    QVERIFY(QDir().mkpath(QFile::decodeName(work)));

    Launch launch;
    launch.workingDirectory = work;
    launch.arguments = QStringList{QStringLiteral("--morvik-review")};
    launch.reviewOutput = value;
    QDateTime fileModified;
    switch (setup) {
    case RegularFile: {
        QFile file(QFile::decodeName(sandbox + "/file"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(regularFileContent), regularFileContent.size());
        file.close();
        fileModified = QFileInfo(file).lastModified();
        break;
    }
    case ExistingFolder:
        QVERIFY(QDir().mkpath(QFile::decodeName(work + "/existing")));
        break;
    case ReadOnlyMount:
        if (!readOnlyMounts)
            QSKIP("this machine allows no private read-only mount (unshare -m)");
        QVERIFY(QDir().mkpath(QFile::decodeName(sandbox + "/ro")));
        launch.wrapper = readOnlyWrapper(sandbox + "/ro", work);
        break;
    }
    const QList<QByteArray> before = tree(sandbox);

    const Run run = e2e::run(launch);

    QVERIFY2(run.started, "the launcher did not start");
    QVERIFY2(run.finished, "the launcher hung");
    QVERIFY2(run.normalExit, "the launcher crashed");
    const QList<QByteArray> after = tree(sandbox);

    if (lands.isEmpty()) {
        QCOMPARE(run.exitCode, 3);
        QVERIFY2(after == before, ("written:\n" + describe(after)).constData());
        if (setup == RegularFile) {
            QFile file(QFile::decodeName(sandbox + "/file"));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), regularFileContent);
            QCOMPARE(QFileInfo(file).lastModified(), fileModified);
        }
        if (value.startsWith("/proc/"))
            QVERIFY(!QFileInfo::exists(QFile::decodeName(value)));
        return;
    }

    QVERIFY2(outside(after, lands) == before,
             ("outside the given folder:\n" + describe(outside(after, lands))).constData());
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(tree(sandbox + '/' + lands) == completeReview(),
             ("in the folder:\n" + describe(tree(sandbox + '/' + lands))).constData());
}

QTEST_GUILESS_MAIN(TestE2EReviewOutput)
#include "test_e2e_review_output.moc"
