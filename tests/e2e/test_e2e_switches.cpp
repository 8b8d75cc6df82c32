// Unknown, empty, huge and repeated command-line arguments to the real launcher: a switch given
// twice acts once, and anything that is not a switch changes nothing.
#include "launcherrun.h"

#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using namespace e2e;

// Each row runs the real launcher once in an empty current folder and checks the exit code, the
// exact files it left there, and that nothing appeared elsewhere in the sandbox.
class TestE2ESwitches : public QObject
{
    Q_OBJECT

private slots:
    void switches_data();
    void switches();
};

void TestE2ESwitches::switches_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Paths are relative to that folder, and a folder is listed with a trailing slash ahead of its
    // own entries.
    QTest::addColumn<QList<QByteArray>>("written"); // in the current folder, which starts empty

    const QList<QByteArray> oneSnapshot = {"VELMORA_demo_ver_1.png"};
    // Exact equality below means a repeated or misread switch that wrote a second snapshot,
    // VELMORA_demo_ver_2.png, fails the row.
    QTest::newRow("--snapshot --snapshot") << QStringList{"--snapshot", "--snapshot"} << oneSnapshot;
    QTest::newRow("--bogus --snapshot") << QStringList{"--bogus", "--snapshot"} << oneSnapshot;
    QTest::newRow("an empty argument") << QStringList{"", "--snapshot", ""} << oneSnapshot;
    QTest::newRow("a 100000-character argument")
        << QStringList{QString(100000, QLatin1Char('x')), "--snapshot"} << oneSnapshot;
    QTest::newRow("--animation-check --animation-check")
        << QStringList{"--animation-check", "--animation-check"}
        << QList<QByteArray>{"animation_0.png", "animation_1.png"};

    // With no MORVIK_REVIEW_OUTPUT given, the review writes into morvik-review under the current
    // folder. This list is compared with tree(cwd) unsorted, so it must already be in the order
    // that tree gives.
    QList<QByteArray> review = {"morvik-review/"};
    for (const QByteArray &name : completeReview())
        review.append("morvik-review/" + name);
    QTest::newRow("--morvik-review --morvik-review")
        << QStringList{"--morvik-review", "--morvik-review"} << review;
    QTest::newRow("--bogus --morvik-review") << QStringList{"--bogus", "--morvik-review"} << review;
}

void TestE2ESwitches::switches()
{
    QFETCH(QStringList, arguments);
    QFETCH(QList<QByteArray>, written);

    QTemporaryDir sandboxDir;
    QVERIFY(sandboxDir.isValid());
    const QByteArray sandbox = QFile::encodeName(sandboxDir.path());
    // A subfolder rather than the sandbox itself, so the check at the end catches a file written
    // beside the current folder instead of in it.
    const QByteArray cwd = sandbox + "/cwd";
    QVERIFY(QDir().mkpath(QFile::decodeName(cwd)));

    Launch launch;
    launch.workingDirectory = cwd;
    launch.arguments = arguments;
    const Run run = e2e::run(launch);

    QVERIFY2(run.started, "the launcher did not start");
    QVERIFY2(run.finished, "the launcher hung");
    QVERIFY2(run.normalExit, "the launcher crashed");
    // Zero in every row: unknown, empty or oversized arguments are passed over, never refused.
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(tree(cwd), written);
    QList<QByteArray> everything = {"cwd/"};
    for (const QByteArray &name : written)
        everything.append("cwd/" + name);
    QCOMPARE(tree(sandbox), sorted(everything));

    // The name alone is not enough: the file must load as a full 960 by 640 picture.
    if (written.contains("VELMORA_demo_ver_1.png")) {
        QCOMPARE(QImage(QFile::decodeName(cwd + "/VELMORA_demo_ver_1.png")).size(),
                 QSize(960, 640));
    }
    if (written.contains("morvik-review/runtime.json")) {
        QFile report(QFile::decodeName(cwd + "/morvik-review/runtime.json"));
        QVERIFY(report.open(QIODevice::ReadOnly));
        // A report that does not parse yields an empty object, so the value reads 0 here rather
        // than 24.
        QCOMPARE(QJsonDocument::fromJson(report.readAll()).object().value("frames").toInt(), 24);
    }
}

QTEST_GUILESS_MAIN(TestE2ESwitches)
#include "test_e2e_switches.moc"
