// The scripted update: what each step shows, how a restart and the enter-game demonstration
// change the running script, and who owns the step counter.
#include "eventually.h"
#include "window/demoprogress.h"
#include "window/updater.h"

#include <QLocale>
#include <QMainWindow>
#include <QMetaMethod>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <memory>

namespace {

const QString connecting1 = QStringLiteral("Đang kết nối máy chủ cập nhật…");
const QString connecting2 = QStringLiteral("Đang kiểm tra phiên bản client");
const QString verifying1 = QStringLiteral("Đang kiểm tra dữ liệu…");
const QString verifying2 = QStringLiteral("Xác minh tập tin hoàn tất");
const QString complete1 = QStringLiteral("Cập nhật hoàn tất · Sẵn sàng vào game");
const QString complete2 = QStringLiteral("Bản trình diễn · Kéo nền để di chuyển");
const QString enterGame1 = QStringLiteral("Chào mừng anh hùng bước vào giang hồ!");
const QString enterGame2 = QStringLiteral("DEMO · Không khởi chạy game thật");
const QString enterGameMessage = QStringLiteral("Trình diễn vào game — nhấn CẬP NHẬT để chạy lại");

QString downloading1(const char *file)
{
    return QStringLiteral("Đang tải: ") + QLatin1String(file);
}

QString downloading2(const char *percentAndSpeed)
{
    // Two spaces either side of each middle dot.
    const QStringList parts = QString::fromLatin1(percentAndSpeed).split(QLatin1Char(' '));
    return parts.at(0) + QStringLiteral("%  ·  ") + parts.at(1) + QStringLiteral(" MB/s  ·  DEMO");
}

// Only QObject may ask whether a signal of its own has receivers; this borrows the question.
struct SignalReceivers : QObject
{
    using QObject::isSignalConnected;
};

bool hasReceivers(const QObject *object, const QMetaMethod &signal)
{
    return (object->*&SignalReceivers::isSignalConnected)(signal);
}

struct Launcher
{
    Launcher() { form.setupUi(&window); }
    QMainWindow window;
    Updater form;
};

} // namespace

class DemoProgressTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void step_data();
    void step();
    void startShowsFirstStepAndRuns();
    void restartMidPass();
    void restartAfterStop();
    void enterGameFreezesAndRestartResumes();
    void counterGoesWithTheWindow();
};

void DemoProgressTest::initTestCase()
{
    // A decimal comma locale: the speeds must still be written with a full stop.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

void DemoProgressTest::step_data()
{
    QTest::addColumn<int>("counter");
    QTest::addColumn<QString>("line1");
    QTest::addColumn<QString>("line2");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("current");

    QTest::newRow("0 connecting") << 0 << connecting1 << connecting2 << 0 << 0;
    QTest::newRow("19 last connecting") << 19 << connecting1 << connecting2 << 9 << 32;
    QTest::newRow("20 first file") << 20 << downloading1("data/world.pak") << downloading2("10 10.4") << 10 << 39;
    QTest::newRow("45 second file") << 45 << downloading1("data/skills.pak") << downloading2("22 9.7") << 22 << 12;
    QTest::newRow("48 whole speed 10") << 48 << downloading1("data/skills.pak") << downloading2("24 10.0") << 24 << 33;
    QTest::newRow("58 whole speed 11") << 58 << downloading1("data/skills.pak") << downloading2("29 11.0") << 29 << 2;
    QTest::newRow("63 speed top") << 63 << downloading1("data/skills.pak") << downloading2("31 11.5") << 31 << 37;
    QTest::newRow("64 speed wraps") << 64 << downloading1("data/skills.pak") << downloading2("32 8.4") << 32 << 44;
    QTest::newRow("100 third file") << 100 << downloading1("ui/interface.pak") << downloading2("50 8.8") << 50 << 94;
    QTest::newRow("135 fourth file") << 135 << downloading1("sound/battle.pak") << downloading2("67 9.1") << 67 << 36;
    QTest::newRow("180 files wrap") << 180 << downloading1("data/world.pak") << downloading2("90 10.4") << 90 << 48;
    QTest::newRow("199 last download") << 199 << downloading1("data/world.pak") << downloading2("99 9.1") << 99 << 80;
    QTest::newRow("200 verifying") << 200 << verifying1 << verifying2 << 100 << 100;
    QTest::newRow("224 last verifying") << 224 << verifying1 << verifying2 << 100 << 100;
    QTest::newRow("225 complete") << 225 << complete1 << complete2 << 100 << 100;
    QTest::newRow("329 last step") << 329 << complete1 << complete2 << 100 << 100;
    QTest::newRow("330 next pass") << 330 << connecting1 << connecting2 << 0 << 0;
}

void DemoProgressTest::step()
{
    QFETCH(int, counter);
    QFETCH(QString, line1);
    QFETCH(QString, line2);
    QFETCH(int, total);
    QFETCH(int, current);

    Launcher launcher;
    Updater &form = launcher.form;
    // Values no step produces, so that a step which forgets a field shows.
    form.downloadProgress_Total->setValue(55);
    form.downloadProgress_Current->setValue(55);
    form.btnStartGame->setEnabled(false);

    int stepCounter = counter;
    advanceDemoProgress(&form, &stepCounter);

    QCOMPARE(form.lblUpdateMsg1->text(), line1);
    QCOMPARE(form.lblUpdateMsg2->text(), line2);
    QCOMPARE(form.downloadProgress_Total->value(), total);
    QCOMPARE(form.downloadProgress_Current->value(), current);
    QVERIFY(form.btnStartGame->isEnabled());
    // Only the position within the pass counts: the next call must play the following step.
    QCOMPARE(stepCounter % 330, (counter + 1) % 330);
}

void DemoProgressTest::startShowsFirstStepAndRuns()
{
    Launcher launcher;
    const DemoProgressState state = startDemoProgress(&launcher.window, &launcher.form);

    QCOMPARE(state.progressTimer->parent(), &launcher.window);
    QCOMPARE(state.progressTimer->property("morvikDemoProgress"), QVariant(true));
    QVERIFY(state.progressTimer->isActive());
    QVERIFY(!state.progressTimer->isSingleShot());
    QCOMPARE(state.progressTimer->interval(), 90);
    // Step 0 is on screen before the event loop has run at all.
    QCOMPARE(launcher.form.lblUpdateMsg1->text(), connecting1);
    QCOMPARE(launcher.form.lblUpdateMsg2->text(), connecting2);
    QCOMPARE(*state.stepCounter, 1);
    // Step 1 (current bar 7) then step 2 (14) come from the timer.
    QTRY_COMPARE_WITH_TIMEOUT(launcher.form.downloadProgress_Current->value(), 7, eventually);
    QTRY_COMPARE_WITH_TIMEOUT(launcher.form.downloadProgress_Current->value(), 14, eventually);
}

void DemoProgressTest::restartMidPass()
{
    Launcher launcher;
    Updater &form = launcher.form;
    const DemoProgressState state = startDemoProgress(&launcher.window, &form);
    QTimer *timer = state.progressTimer;
    *state.stepCounter = 150;
    QSignalSpy ticks(timer, &QTimer::timeout);
    QVERIFY(ticks.wait(eventually));
    QVERIFY(form.lblUpdateMsg1->text() != connecting1);

    // A click when the running timer's next tick is only milliseconds away: the restart must
    // push that tick a whole interval away. The old tick is made due at once, and the time left
    // is read right after the restart; a machine that stalls in between simply gets another try.
    int remainingAfter = -1;
    for (int attempt = 0; attempt < 50 && remainingAfter <= 45; ++attempt) {
        timer->start(5);
        restartDemoProgress(&form, state);
        remainingAfter = timer->remainingTime();

        // Step 0 at the moment of the click.
        QCOMPARE(form.lblUpdateMsg1->text(), connecting1);
        QCOMPARE(form.lblUpdateMsg2->text(), connecting2);
        QCOMPARE(form.downloadProgress_Total->value(), 0);
        QCOMPARE(form.downloadProgress_Current->value(), 0);
        QCOMPARE(*state.stepCounter, 1);
    }
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 90);
    QVERIFY2(remainingAfter > 45,
             qPrintable(QStringLiteral("the next step is due %1 ms after the restart")
                            .arg(remainingAfter)));
    // Then step 1.
    QTRY_COMPARE_WITH_TIMEOUT(form.downloadProgress_Current->value(), 7, eventually);
    QCOMPARE(form.lblUpdateMsg1->text(), connecting1);
}

void DemoProgressTest::restartAfterStop()
{
    Launcher launcher;
    const DemoProgressState state = startDemoProgress(&launcher.window, &launcher.form);
    state.progressTimer->stop();

    restartDemoProgress(&launcher.form, state);

    QVERIFY(state.progressTimer->isActive());
    QCOMPARE(state.progressTimer->interval(), 90);
    QTRY_VERIFY_WITH_TIMEOUT(*state.stepCounter > 1, eventually);
}

void DemoProgressTest::enterGameFreezesAndRestartResumes()
{
    Launcher launcher;
    Updater &form = launcher.form;
    launcher.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&launcher.window));
    const DemoProgressState state = startDemoProgress(&launcher.window, &form);
    *state.stepCounter = 250;
    advanceDemoProgress(&form, state.stepCounter);

    playEnterGameDemo(&launcher.window, &form, state);

    QVERIFY(!state.progressTimer->isActive());
    QCOMPARE(form.lblUpdateMsg1->text(), enterGame1);
    QCOMPARE(form.lblUpdateMsg2->text(), enterGame2);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), enterGameMessage);
    QVERIFY(form.btnStartGame->isEnabled());
    // Frozen: several intervals later nothing has moved.
    QTest::qWait(300);
    QCOMPARE(*state.stepCounter, 251);
    QCOMPARE(form.downloadProgress_Total->value(), 100);
    QCOMPARE(form.downloadProgress_Current->value(), 100);
    QCOMPARE(form.lblUpdateMsg1->text(), enterGame1);

    // A second press repeats the demonstration and keeps the script stopped.
    playEnterGameDemo(&launcher.window, &form, state);
    QVERIFY(!state.progressTimer->isActive());
    QCOMPARE(QToolTip::text(), enterGameMessage);

    restartDemoProgress(&form, state);
    QCOMPARE(form.lblUpdateMsg1->text(), connecting1);
    QCOMPARE(form.downloadProgress_Total->value(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(form.downloadProgress_Current->value(), 7, eventually);
}

void DemoProgressTest::counterGoesWithTheWindow()
{
    auto window = std::make_unique<QMainWindow>();
    Updater form;
    form.setupUi(window.get());
    const DemoProgressState state = startDemoProgress(window.get(), &form);
    QPointer<QTimer> timer = state.progressTimer;

    // The counter is freed from the timer's destroyed signal; whether the memory really goes is
    // LeakSanitizer's part in the sanitizer build.
    QVERIFY(hasReceivers(timer, QMetaMethod::fromSignal(&QObject::destroyed)));
    QVERIFY(hasReceivers(timer, QMetaMethod::fromSignal(&QTimer::timeout)));
    window.reset();
    QVERIFY(timer.isNull());
}

QTEST_MAIN(DemoProgressTest)
#include "tst_demoprogress.moc"
