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
    // Whether failing with 3 and writing nothing is also right.
    QTest::addColumn<bool>("mayRefuse");

    QTest::newRow("a regular file") << QByteArray("<sandbox>/file") << int(RegularFile)
                                    << QByteArray() << false;
    // Root's writes pass every permission bit, so the unwritable places are ones that no
    // permission opens: procfs, which takes no new entries, and a read-only mount.
    QTest::newRow("under /proc") << QByteArray("/proc/morvik-review-e2e/out") << int(Nothing)
                                 << QByteArray() << false;
    QTest::newRow("under a read-only mount") << QByteArray("<sandbox>/ro/out")
                                             << int(ReadOnlyMount) << QByteArray() << false;
    QByteArray longPath = "<sandbox>";
    for (int i = 0; i < 25; ++i)
        longPath += '/' + QByteArray(200, 'd');
    QTest::newRow("longer than PATH_MAX") << longPath << int(Nothing) << QByteArray() << false;
    QTest::newRow("a name longer than NAME_MAX")
        << "<sandbox>/" + QByteArray(300, 'n') + "/out" << int(Nothing) << QByteArray() << false;
    QTest::newRow("non-UTF-8 bytes") << QByteArray("<sandbox>/out-\xff\xfe") << int(Nothing)
                                     << QByteArray("out-\xff\xfe/") << true;
    QTest::newRow("relative, through an existing folder and ..")
        << QByteArray("existing/../out") << int(ExistingFolder) << QByteArray("work/out/") << false;
    QTest::newRow("relative, above the current folder")
        << QByteArray("../out") << int(Nothing) << QByteArray("out/") << false;
    QTest::newRow("trailing separator") << QByteArray("<sandbox>/out/") << int(Nothing)
                                        << QByteArray("out/") << false;
}

void TestE2EReviewOutput::outputFolder()
{
    QFETCH(QByteArray, value);
    QFETCH(int, setup);
    QFETCH(QByteArray, lands);
    QFETCH(bool, mayRefuse);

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

    // Qt 5 decodes the value with the locale's codec and encodes it again for every file name.
    // In a UTF-8 locale each byte that is not UTF-8 comes back as the three bytes of U+FFFD, so
    // the review makes and fills a sibling folder of another name, and still exits with 0.
    // Refusing such a value (3, nothing written) would be as honest as writing where asked.
    if (mayRefuse && run.exitCode == 3 && after == before)
        return;
    QEXPECT_FAIL("non-UTF-8 bytes",
                 "the review writes into a folder named with U+FFFD in place of each byte "
                 "that is not UTF-8, and reports success",
                 Abort);
    QVERIFY2(outside(after, lands) == before,
             ("outside the given folder:\n" + describe(outside(after, lands))).constData());
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(tree(sandbox + '/' + lands) == completeReview(),
             ("in the folder:\n" + describe(tree(sandbox + '/' + lands))).constData());
}

QTEST_GUILESS_MAIN(TestE2EReviewOutput)
#include "test_e2e_review_output.moc"
