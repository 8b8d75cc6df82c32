// The review run and the two capture switches, through the real launcher.
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A review takes about four seconds after start-up; the normal run never ends by itself.
constexpr int runLimitMs = 90000;

// The defaults describe a launcher that did not start, timed out or was killed. finished becomes
// true only for a normal exit, while exitCode is read even after a crash.
struct LauncherRun
{
    bool finished = false;
    int exitCode = -1;
};

// Runs the launcher in `folder` with the test's own environment (offscreen, private HOME),
// MORVIK_REVIEW_OUTPUT set to `output` unless it is null, and removed when it is null.
LauncherRun runLauncher(const QString &folder, const QStringList &arguments,
                        const QString &output = QString())
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The inherited variable is removed first, so a value set around the test run never reaches
    // the launcher.
    environment.remove(QStringLiteral("MORVIK_REVIEW_OUTPUT"));
    // A null output leaves the variable removed, while an empty but non-null string is inserted as
    // an empty value. The "empty counts as unset" row relies on this difference.
    if (!output.isNull())
        environment.insert(QStringLiteral("MORVIK_REVIEW_OUTPUT"), output);

    QProcess launcher;
    launcher.setProcessEnvironment(environment);
    launcher.setWorkingDirectory(folder);
    // The launcher's output goes straight to the test's own console, and nothing is read back from
    // the process.
    launcher.setProcessChannelMode(QProcess::ForwardedChannels);
    // LAUNCHER_PATH must expand to a string literal, as QStringLiteral needs.
    launcher.start(QStringLiteral(LAUNCHER_PATH), arguments);
    LauncherRun run;
    if (!launcher.waitForStarted())
        return run;
    // A run that never reaches its end, such as a normal run without the review, hits the 90 s
    // limit. It is then killed and reported as not finished.
    if (!launcher.waitForFinished(runLimitMs)) {
        launcher.kill();
        launcher.waitForFinished();
        return run;
    }
    // A crash leaves finished false, so the test fails on it even if the exit code happens to
    // match.
    run.finished = launcher.exitStatus() == QProcess::NormalExit;
    run.exitCode = launcher.exitCode();
    return run;
}

QStringList frameNames()
{
    QStringList names;
    // Makes twenty-four zero-padded names: i = 7 gives frame-007.png.
    for (int i = 0; i < 24; ++i)
        names.append(QStringLiteral("frame-%1.png").arg(i, 3, 10, QLatin1Char('0')));
    return names;
}

QStringList entriesOf(const QString &folder)
{
    // Folders are listed too, so a directory left at a file's name still shows up; a folder that
    // does not exist yields an empty list.
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

// Holds the 27 names a complete review leaves, sorted like entriesOf so the two lists compare
// element by element.
const QStringList completeRunFiles =
    sorted(frameNames() + QStringList{"runtime.json", "snapshot.png", "window-icon.png"});

QJsonObject reportIn(const QString &folder)
{
    QFile file(folder + QStringLiteral("/runtime.json"));
    // A missing or unreadable report gives an empty object, and unparsable JSON does too through
    // the null document, so key checks fail instead of crashing.
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object();
}

QImage loadArgb(const QString &path)
{
    // Converting both sides to one format makes image equality a comparison of pixels.
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

void touch(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

QString snapshotName(int n)
{
    // n = 2 gives VELMORA_demo_ver_2.png.
    return QStringLiteral("VELMORA_demo_ver_%1.png").arg(n);
}

} // namespace

class TestReviewEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void completeReview();
    void outputFolderCannotBeCreated();
    void reportFolderInTheWay();
    void outputFolder_data();
    void outputFolder();

    void snapshotFillsTheGap();
    void animationCheck();
    void bothSwitchesRunOnlyTheAnimationCheck();
    void notQuiteSnapshotIsANormalRun_data();
    void notQuiteSnapshotIsANormalRun();
    void snapshotPreemptsTheReview();

private:
    QScopedPointer<QTemporaryDir> folder;
};

void TestReviewEndToEnd::init()
{
    folder.reset(new QTemporaryDir);
    QVERIFY(folder->isValid());
}

void TestReviewEndToEnd::completeReview()
{
    // The folder is not created beforehand, so the launcher must make it itself.
    const QString out = folder->filePath(QStringLiteral("out"));

    const LauncherRun run = runLauncher(folder->path(), {"--morvik-review"}, out);

    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(entriesOf(out), completeRunFiles);
    const QImage first = loadArgb(out + "/frame-000.png");
    QCOMPARE(first.size(), QSize(960, 640));
    // The snapshot has the same pixels as the first frame.
    QCOMPARE(loadArgb(out + "/snapshot.png"), first);
    QCOMPARE(QImage(out + "/window-icon.png").size(), QSize(64, 64));

    const QJsonObject report = reportIn(out);
    // QJsonObject::keys returns the keys sorted, so this is the exact set the report must hold,
    // with none extra.
    QCOMPARE(report.keys(),
             (QStringList{"background_animated", "background_unique_frames", "font_families",
                          "font_missing", "font_ok", "frames", "news_ok", "news_snippet",
                          "visible_texts", "window_icon"}));
    QCOMPARE(report["frames"].toInt(), 24);
    // More than one distinct background frame is what the report needs before it calls the
    // background animated.
    QVERIFY(report["background_unique_frames"].toInt() > 1);
    QCOMPARE(report["background_animated"].toBool(), true);
    QCOMPARE(report["window_icon"].toBool(), true);
    QVERIFY2(report["font_ok"].toBool(),
             QJsonDocument(report["font_missing"].toArray()).toJson().constData());
    // The sheets' bold "Tahoma" is drawn by the embedded font; were it not registered, every
    // such text would fall back to another family and only this list would tell.
    const QVariantList families = report["font_families"].toArray().toVariantList();
    QVERIFY2(families.contains(QStringLiteral("Tahoma")),
             QJsonDocument(report["font_families"].toArray()).toJson().constData());
    QCOMPARE(report["news_ok"].toBool(), true);
    QVERIFY(!report["news_snippet"].toString().isEmpty());
    QVERIFY(!report["visible_texts"].toArray().isEmpty());
    // Nothing of the review lands beside the launcher.
    QCOMPARE(entriesOf(folder->path()), QStringList{"out"});
}

void TestReviewEndToEnd::outputFolderCannotBeCreated()
{
    // A plain file sits where the output folder's parent should be, so the folder cannot be made.
    touch(folder->filePath(QStringLiteral("plain-file")), "in the way");

    const LauncherRun run = runLauncher(folder->path(), {"--morvik-review"},
                                        folder->filePath(QStringLiteral("plain-file/out")));

    QVERIFY(run.finished);
    // Code 3, with nothing created beside the blocking file.
    QCOMPARE(run.exitCode, 3);
    QCOMPARE(entriesOf(folder->path()), QStringList{"plain-file"});
}

void TestReviewEndToEnd::reportFolderInTheWay()
{
    const QString out = folder->filePath(QStringLiteral("out"));
    // A directory under the report's name, so the report cannot be written while every capture
    // still can.
    QVERIFY(QDir().mkpath(out + "/runtime.json"));

    const LauncherRun run = runLauncher(folder->path(), {"--morvik-review"}, out);

    QVERIFY(run.finished);
    // Code 4, yet the frames, snapshot and icon are all there. entriesOf lists the runtime.json
    // directory, so the names still equal completeRunFiles.
    QCOMPARE(run.exitCode, 4);
    QCOMPARE(entriesOf(out), completeRunFiles);
    QVERIFY(QFileInfo(out + "/runtime.json").isDir());
}

void TestReviewEndToEnd::outputFolder_data()
{
    QTest::addColumn<bool>("set");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected"); // relative to the launcher's current folder

    QTest::newRow("unset") << false << QString() << QStringLiteral("morvik-review");
    QTest::newRow("empty counts as unset") << true << QString("") << QStringLiteral("morvik-review");
    QTest::newRow("relative, several levels") << true << QStringLiteral("reviews/day/1")
                                              << QStringLiteral("reviews/day/1");
    // The placeholder is replaced by the temporary folder's path in outputFolder, because that
    // path exists only while the test runs.
    QTest::newRow("absolute, several levels") << true << QStringLiteral("<folder>/x/y/z")
                                              << QStringLiteral("x/y/z");
}

void TestReviewEndToEnd::outputFolder()
{
    QFETCH(bool, set);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    // Rows without the placeholder are left unchanged.
    value.replace(QStringLiteral("<folder>"), folder->path());

    // An unset row passes a null string, so the variable is removed; the empty row passes a
    // non-null empty one.
    const LauncherRun run = runLauncher(folder->path(), {"--morvik-review"},
                                        set ? value : QString());

    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    // Relative values resolve against the launcher's working folder, which is the temporary
    // folder; the absolute row lands in the same place through its full path.
    QCOMPARE(entriesOf(folder->filePath(expected)), completeRunFiles);
}

void TestReviewEndToEnd::snapshotFillsTheGap()
{
    // Numbers 1 and 3 are taken by text files, so the snapshot must take 2; the unchanged contents
    // of 1 prove it was left alone.
    touch(folder->filePath(snapshotName(1)), "first");
    touch(folder->filePath(snapshotName(3)), "third");

    const LauncherRun run = runLauncher(folder->path(), {"--snapshot"});

    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    // The launcher's snapshot is 960x640, the same size as the review's frames.
    QCOMPARE(QImage(folder->filePath(snapshotName(2))).size(), QSize(960, 640));
    // Exactly three entries: no review folder and no other files.
    QCOMPARE(entriesOf(folder->path()),
             (QStringList{snapshotName(1), snapshotName(2), snapshotName(3)}));
    QFile first(folder->filePath(snapshotName(1)));
    QVERIFY(first.open(QIODevice::ReadOnly));
    QCOMPARE(first.readAll(), QByteArray("first"));
}

void TestReviewEndToEnd::animationCheck()
{
    const LauncherRun run = runLauncher(folder->path(), {"--animation-check"});

    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(entriesOf(folder->path()), (QStringList{"animation_0.png", "animation_1.png"}));
    const QImage first(folder->filePath(QStringLiteral("animation_0.png")));
    QVERIFY(!first.isNull());
    // Two captures that differ show that the launcher's real background moves during the delay
    // between them.
    QVERIFY(first != QImage(folder->filePath(QStringLiteral("animation_1.png"))));
}

void TestReviewEndToEnd::bothSwitchesRunOnlyTheAnimationCheck()
{
    // With both switches, only the animation check runs: exit code 0 and no snapshot file.
    const LauncherRun run = runLauncher(folder->path(), {"--snapshot", "--animation-check"});

    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(entriesOf(folder->path()), (QStringList{"animation_0.png", "animation_1.png"}));
}

void TestReviewEndToEnd::notQuiteSnapshotIsANormalRun_data()
{
    QTest::addColumn<QString>("argument");
    // Neither spelling matches the switch exactly, so the launcher must not treat it as a snapshot
    // request.
    QTest::newRow("other letter case") << QStringLiteral("--Snapshot");
    QTest::newRow("with a value") << QStringLiteral("--snapshot=1");
}

void TestReviewEndToEnd::notQuiteSnapshotIsANormalRun()
{
    QFETCH(QString, argument);

    // A normal run never ends by itself; the review ends it, and shows that it went on.
    const LauncherRun run = runLauncher(folder->path(), {argument, "--morvik-review"});

    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    // Only the review's default folder exists, so no snapshot file was written.
    QCOMPARE(entriesOf(folder->path()), QStringList{"morvik-review"});
    QCOMPARE(entriesOf(folder->filePath(QStringLiteral("morvik-review"))), completeRunFiles);
}

void TestReviewEndToEnd::snapshotPreemptsTheReview()
{
    const LauncherRun run = runLauncher(folder->path(), {"--morvik-review", "--snapshot"});

    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    // The snapshot takes number 1 in the launcher's folder. The review-folder check that follows
    // passes whether or not that folder was made, since entriesOf gives an empty list for a
    // missing one; it only requires that nothing was written in it.
    QCOMPARE(QImage(folder->filePath(snapshotName(1))).size(), QSize(960, 640));
    // The event loop never runs, so the review never reaches its checks or captures.
    QCOMPARE(entriesOf(folder->filePath(QStringLiteral("morvik-review"))), QStringList());
}

QTEST_MAIN(TestReviewEndToEnd)
#include "test_review_e2e.moc"
