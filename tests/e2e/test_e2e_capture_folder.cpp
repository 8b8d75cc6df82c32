// The two capture switches of the real launcher in a current folder that cannot be written,
// and the snapshot's numbering in a folder crowded with earlier snapshots.
#include "launcherrun.h"

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using namespace e2e;

namespace {

enum Folder {
    // The folder is removed after the launcher has entered it: nothing can be created in a
    // removed folder (ENOENT).
    Removed,
    // procfs takes no new entries.
    Proc,
    // Mounted read-only over itself for the run (EROFS).
    ReadOnlyMount,
};

} // namespace

class TestE2ECaptureFolder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void unwritableFolder_data();
    void unwritableFolder();
    void thousandsOfSnapshots();

private:
    bool readOnlyMounts = false;
};

void TestE2ECaptureFolder::initTestCase()
{
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    readOnlyMounts = readOnlyMountsWork(QFile::encodeName(scratch.path()));
}

void TestE2ECaptureFolder::unwritableFolder_data()
{
    QTest::addColumn<int>("folder");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<int>("exitCode");

    // The animation check's code follows only its comparison, and the background animates,
    // whatever became of the two files.
    const struct { const char *name; Folder folder; } folders[] = {
        {"removed folder", Removed}, {"/proc", Proc}, {"read-only mount", ReadOnlyMount}};
    for (const auto &f : folders) {
        QTest::addRow("%s, --snapshot", f.name) << int(f.folder) << QStringLiteral("--snapshot") << 1;
        QTest::addRow("%s, --animation-check", f.name)
            << int(f.folder) << QStringLiteral("--animation-check") << 0;
    }
}

void TestE2ECaptureFolder::unwritableFolder()
{
    QFETCH(int, folder);
    QFETCH(QString, argument);
    QFETCH(int, exitCode);

    QTemporaryDir sandboxDir;
    QVERIFY(sandboxDir.isValid());
    const QByteArray sandbox = QFile::encodeName(sandboxDir.path());
    const QByteArray cwd = sandbox + "/cwd";
    QVERIFY(QDir().mkpath(QFile::decodeName(cwd)));

    Launch launch;
    launch.arguments = QStringList{argument};
    launch.workingDirectory = sandbox;
    QList<QByteArray> expectedAfter = {"cwd/"};
    switch (folder) {
    case Removed:
        launch.wrapper = QStringList{"sh", "-c", "cd \"$1\" && rmdir \"$1\" && shift && exec \"$@\"", "sh",
                          QFile::decodeName(cwd)};
        expectedAfter.clear();
        break;
    case Proc:
        launch.workingDirectory = "/proc";
        break;
    case ReadOnlyMount:
        if (!readOnlyMounts)
            QSKIP("this machine allows no private read-only mount (unshare -m)");
        launch.wrapper = readOnlyWrapper(cwd, cwd);
        break;
    }

    const Run run = e2e::run(launch);

    QVERIFY2(run.started, "the launcher did not start");
    QVERIFY2(run.finished, "the launcher hung");
    QVERIFY2(run.normalExit, "the launcher crashed");
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(tree(sandbox), expectedAfter);
    for (const char *name : {"VELMORA_demo_ver_1.png", "animation_0.png", "animation_1.png"})
        QVERIFY(!QFileInfo::exists(QStringLiteral("/proc/") + QLatin1String(name)));
}

void TestE2ECaptureFolder::thousandsOfSnapshots()
{
    constexpr int existing = 5000;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    for (int n = 1; n <= existing; ++n) {
        QFile file(folder.filePath(QStringLiteral("VELMORA_demo_ver_%1.png").arg(n)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    Launch launch;
    launch.workingDirectory = QFile::encodeName(folder.path());
    launch.arguments = QStringList{QStringLiteral("--snapshot")};

    const Run run = e2e::run(launch);

    QVERIFY2(run.finished, "the launcher hung");
    QVERIFY2(run.normalExit, "the launcher crashed");
    QCOMPARE(run.exitCode, 0);
    // For information only; the time a run may take is a benchmark's business.
    qInfo("--snapshot among %d earlier snapshots: %lld ms from start to exit", existing,
          run.elapsedMs);
    const QString written = folder.filePath(QStringLiteral("VELMORA_demo_ver_%1.png").arg(existing + 1));
    QCOMPARE(QImage(written).size(), QSize(960, 640));
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(),
             existing + 1);
    QCOMPARE(QFileInfo(folder.filePath(QStringLiteral("VELMORA_demo_ver_1.png"))).size(), 0);
}

QTEST_GUILESS_MAIN(TestE2ECaptureFolder)
#include "test_e2e_capture_folder.moc"
