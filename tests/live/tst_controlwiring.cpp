// The launcher's controls as start-up leaves them: title, cursors, tooltips and sheets of the
// buttons, and what each connected control does when it is clicked.
#include "eventually.h"
#include "live/dialogvisit.h"
#include "live/tooltips.h"
#include "app/startup.h"
#include "window/controlwiring.h"
#include "window/demowindow.h"
#include "window/updater.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QVariant>

#include <memory>

namespace {

// Each styled push button gets this tooltip (see buttonLook); radio buttons and the caption
// buttons keep the form's own.
const QString buttonToolTip = QStringLiteral("Nhấn để trải nghiệm mô phỏng giao diện");
// The first step of the scripted update, shown at start-up and again after a restart.
const QString connecting1 = QStringLiteral("Đang kết nối máy chủ cập nhật…");
const QString connecting2 = QStringLiteral("Đang kiểm tra phiên bản client");

// The launcher window and form wired exactly as start-up wires them, so every test starts from the
// real initial state.
struct Launcher
{
    // The wiring already sets the first texts and starts the script timer here, before any show;
    // startUpState relies on that.
    Launcher() { assembleLauncherWindow(window, form); }

    void showAt(const QPoint &position)
    {
        window.move(position);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // The script's timer is found by its dynamic property, not by name or order, so other timers
    // the window owns are skipped. It returns null when no timer carries the mark.
    QTimer *progressTimer() const
    {
        const auto timers = window.findChildren<QTimer *>();
        for (QTimer *timer : timers) {
            if (timer->property("morvikDemoProgress").toBool())
                return timer;
        }
        return nullptr;
    }

    DemoWindow window;
    Updater form;
};

// The form as setupUi alone leaves it: what the wiring must not have changed for good.
struct BareForm
{
    BareForm() { form.setupUi(&window); }
    QMainWindow window;
    Updater form;
};


} // namespace

class ControlWiringTest : public QObject
{
    Q_OBJECT

private slots:
    void sheetTexts();
    void startUpState();
    void buttonLook_data();
    void buttonLook();
    void wiringSheetWhereFormHasNone_data();
    void wiringSheetWhereFormHasNone();
    void autoButtonsShowTheirMessages_data();
    void autoButtonsShowTheirMessages();
    void startButtonStopsAndRestartResumes();
    void settingsButtonOpensDialogWhileScriptRuns();
    void hideMinimises();
    // Last: it runs the application's event loop to its end.
    void exitClosesAndEndsEventLoop();
};

void ControlWiringTest::sheetTexts()
{
    // sizeof minus one counts the characters of each sheet literal without its terminating NUL, so
    // any change to a sheet's text shows up here.
    QCOMPARE(sizeof(goldButtonSheet) - 1, size_t(358));
    QCOMPARE(sizeof(genericButtonSheet) - 1, size_t(216));
    QCOMPARE(sizeof(genericRadioSheet) - 1, size_t(272));
    QCOMPARE(QByteArray(buttonTextColor), QByteArray("#f4dfb3"));
    // Each placeholder once, and only those the wiring fills.
    const QString generic = QString::fromLatin1(genericButtonSheet);
    // With %1 and %2 each present once and no other '%', arg(textColour, accent) fills both and
    // leaves no stray placeholder to swallow a later argument.
    QCOMPARE(generic.count(QLatin1String("%1")), 1);
    QCOMPARE(generic.count(QLatin1String("%2")), 1);
    QCOMPARE(generic.count(QLatin1Char('%')), 2);
    QCOMPARE(QString::fromLatin1(genericRadioSheet).count(QLatin1Char('%')), 1);
    QVERIFY(!QString::fromLatin1(goldButtonSheet).contains(QLatin1Char('%')));
}

void ControlWiringTest::startUpState()
{
    Launcher launcher;
    QCOMPARE(launcher.window.windowTitle(), QStringLiteral("RoriDerida - Interactive Design Demo"));
    // The first step of the script is on screen before the window is first shown.
    QVERIFY(!launcher.window.isVisible());
    QCOMPARE(launcher.form.lblUpdateMsg1->text(), connecting1);
    QCOMPARE(launcher.form.lblUpdateMsg2->text(), connecting2);
    QCOMPARE(launcher.form.downloadProgress_Total->value(), 0);
    QCOMPARE(launcher.form.downloadProgress_Current->value(), 0);
    QTimer *timer = launcher.progressTimer();
    QVERIFY(timer);
    QVERIFY(timer->isActive());
}

void ControlWiringTest::buttonLook_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("styled");
    QTest::addColumn<bool>("tooltip");

    // The seven push buttons that the wiring styles and gives the demonstration tooltip.
    for (const char *name : {"btnStartGame", "btnStartStop", "btnExit", "btnHide", "btnBatAuto",
                             "btnOpenConfigDlg", "btnOpenAutoPK"})
        QTest::newRow(name) << QString::fromLatin1(name) << true << true;
    // Push buttons in type only, which the form uses as captions.
    QTest::newRow("lblCurrentProcess") << QStringLiteral("lblCurrentProcess") << false << false;
    QTest::newRow("lblTotalProcess") << QStringLiteral("lblTotalProcess") << false << false;
    // Radio buttons get the pointing cursor but keep the form's tooltip.
    QTest::newRow("rbtnResolution1024") << QStringLiteral("rbtnResolution1024") << true << false;
    QTest::newRow("rbtnResolution800") << QStringLiteral("rbtnResolution800") << true << false;
}

void ControlWiringTest::buttonLook()
{
    QFETCH(QString, name);
    QFETCH(bool, styled);
    QFETCH(bool, tooltip);

    Launcher launcher;
    BareForm bare;
    auto *button = launcher.window.findChild<QAbstractButton *>(name);
    auto *formButton = bare.window.findChild<QAbstractButton *>(name);
    QVERIFY(button && formButton);

    // Whatever the wiring set, the form's own sheet is the one in effect.
    QVERIFY(!formButton->styleSheet().isEmpty());
    QCOMPARE(button->styleSheet(), formButton->styleSheet());
    QCOMPARE(button->toolTip(), tooltip ? buttonToolTip : formButton->toolTip());
    if (styled) {
        QVERIFY(button->testAttribute(Qt::WA_SetCursor));
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
    } else {
        // For the caption buttons the wiring must not have touched the cursor: both the attribute
        // and the shape match the bare form.
        QCOMPARE(button->testAttribute(Qt::WA_SetCursor), formButton->testAttribute(Qt::WA_SetCursor));
        QCOMPARE(button->cursor().shape(), formButton->cursor().shape());
    }
}

void ControlWiringTest::wiringSheetWhereFormHasNone_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    // An accent colour other than the launcher's, so that a colour written into a sheet
    // instead of taken from the argument shows.
    const QString accent = QStringLiteral("#3a7bd5");
    // The first placeholder takes the text colour and the second takes the accent; the checks
    // further down spell out where each one lands.
    const QString generic = QString::fromLatin1(genericButtonSheet).arg(QStringLiteral("#f4dfb3"), accent);
    QTest::newRow("start button") << QStringLiteral("btnStartGame") << QString::fromLatin1(goldButtonSheet);
    QTest::newRow("restart button") << QStringLiteral("btnStartStop") << generic;
    QTest::newRow("auto pk button") << QStringLiteral("btnOpenAutoPK") << generic;
    QTest::newRow("radio button")
        << QStringLiteral("rbtnResolution1024") << QString::fromLatin1(genericRadioSheet).arg(accent);
}

void ControlWiringTest::wiringSheetWhereFormHasNone()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);

    // The start-up stages around the wiring, on a form that left one button without a sheet.
    DemoWindow window;
    Updater form;
    form.setupUi(&window);
    auto *button = window.findChild<QAbstractButton *>(name);
    QVERIFY(button);
    button->setStyleSheet(QString());
    const QString otherFormSheet = form.btnHide->styleSheet();
    const FormStyleSheets recorded = recordFormStyleSheets(&window);
    wireDemoControls(&window, &form, QStringLiteral("#3a7bd5"));
    restoreFormStyleSheets(recorded);

    QCOMPARE(button->styleSheet(), expected);
    QCOMPARE(form.btnHide->styleSheet(), otherFormSheet);
    // Where each colour lands, spelled out.
    if (name == QLatin1String("btnStartStop") || name == QLatin1String("btnOpenAutoPK")) {
        QVERIFY(expected.startsWith(QLatin1String("QPushButton{background:#182323;color:#f4dfb3;")));
        QVERIFY(expected.contains(QLatin1String("QPushButton:hover{background:#465044;border:1px solid #3a7bd5;color:white;}")));
    } else if (name == QLatin1String("rbtnResolution1024")) {
        QVERIFY(expected.contains(QLatin1String("QRadioButton::indicator:checked{background:#3a7bd5;}")));
    } else {
        QVERIFY(!expected.contains(QLatin1String("#3a7bd5")));
        QVERIFY(!expected.contains(QLatin1String("#f4dfb3")));
    }
}

void ControlWiringTest::autoButtonsShowTheirMessages_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QPoint>("point");

    // The point is where the tip is asked for, relative to the button; tipRequestedAt removes Qt's
    // 2 by 16 offset so it can be compared with mapToGlobal.
    QTest::newRow("auto train") << QStringLiteral("btnBatAuto")
                                << QStringLiteral("DEMO · Auto luyện công đã sẵn sàng") << QPoint(57, -12);
    QTest::newRow("auto pk") << QStringLiteral("btnOpenAutoPK")
                             << QStringLiteral("DEMO · Auto PK đã sẵn sàng") << QPoint(62, -12);
}

void ControlWiringTest::autoButtonsShowTheirMessages()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QPoint, point);

    Launcher launcher;
    launcher.showAt(QPoint(0, 0));
    auto *button = launcher.window.findChild<QPushButton *>(name);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);

    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), message);
    QLabel *tip = visibleTip();
    QVERIFY(tip);
    QCOMPARE(tipRequestedAt(tip), button->mapToGlobal(point));
    // Showing the message leaves the scripted update running.
    QVERIFY(launcher.progressTimer()->isActive());
}

void ControlWiringTest::startButtonStopsAndRestartResumes()
{
    Launcher launcher;
    Updater &form = launcher.form;
    // Far enough left that the long message fits on the offscreen screen.
    launcher.showAt(QPoint(-200, 0));
    QTimer *timer = launcher.progressTimer();

    // Start stops the script, shows the welcome texts and a tip anchored above the button, and
    // leaves the button enabled so it can be clicked again.
    QTest::mouseClick(form.btnStartGame, Qt::LeftButton);

    QVERIFY(!timer->isActive());
    QCOMPARE(form.lblUpdateMsg1->text(), QStringLiteral("Chào mừng anh hùng bước vào giang hồ!"));
    QCOMPARE(form.lblUpdateMsg2->text(), QStringLiteral("DEMO · Không khởi chạy game thật"));
    QCOMPARE(QToolTip::text(), QStringLiteral("Trình diễn vào game — nhấn CẬP NHẬT để chạy lại"));
    QLabel *tip = visibleTip();
    QVERIFY(tip);
    QCOMPARE(tipRequestedAt(tip), form.btnStartGame->mapToGlobal(QPoint(97, -12)));
    QVERIFY(form.btnStartGame->isEnabled());

    // Restart puts back the first step and starts the same timer again.
    QTest::mouseClick(form.btnStartStop, Qt::LeftButton);

    QVERIFY(timer->isActive());
    QCOMPARE(form.lblUpdateMsg1->text(), connecting1);
    QCOMPARE(form.lblUpdateMsg2->text(), connecting2);
    // QTRY runs the event loop while it waits, so the restarted timer gets the chance to move the
    // bar.
    QTRY_COMPARE_WITH_TIMEOUT(form.downloadProgress_Current->value(), 7, eventually);
}

void ControlWiringTest::settingsButtonOpensDialogWhileScriptRuns()
{
    Launcher launcher;
    launcher.showAt(QPoint(0, 0));
    QProgressBar *current = launcher.form.downloadProgress_Current;

    // These are filled in by the action inside the dialog's loop, because the dialog is closed by
    // the time visitDialog returns; -1 means the action never ran.
    QString title;
    QWidget *parent = nullptr;
    int valueAtOpening = -1;
    bool scriptMoved = false;
    // The click blocks in the dialog's event loop; the action runs inside it and waits there
    // for the script's next step.
    const DialogVisit visit = visitDialog(
        &launcher.window,
        [&launcher] { QTest::mouseClick(launcher.form.btnOpenConfigDlg, Qt::LeftButton); },
        [&](QDialog *dialog) {
            title = dialog->windowTitle();
            parent = dialog->parentWidget();
            valueAtOpening = current->value();
            QElapsedTimer waited;
            waited.start();
            // qWait processes events, so the script's timer can still fire under the modal loop;
            // the bound turns a stalled script into a failure at the check below rather than a
            // hang.
            while (current->value() == valueAtOpening && waited.elapsed() < eventually)
                QTest::qWait(10);
            scriptMoved = current->value() != valueAtOpening;
            // Closing the dialog here is what sets closedByAction; a dialog left open would be
            // rejected by visitDialog and reported by settingsDialogProblem.
            dialog->reject();
        });

    const char *problem = settingsDialogProblem(visit);
    QVERIFY2(!problem, problem);
    QCOMPARE(title, QStringLiteral("Tùy chọn · Demo"));
    QCOMPARE(parent, &launcher.window);
    QVERIFY2(scriptMoved, "the scripted update stood still while the dialog was open");
    // findChildren also finds hidden dialogs, so the closed dialog must be gone from the window,
    // not merely hidden.
    QVERIFY(launcher.window.findChildren<QDialog *>().isEmpty());
}

void ControlWiringTest::hideMinimises()
{
    Launcher launcher;
    launcher.showAt(QPoint(0, 0));
    QTest::mouseClick(launcher.form.btnHide, Qt::LeftButton);
    QVERIFY(launcher.window.windowState() & Qt::WindowMinimized);
}

void ControlWiringTest::exitClosesAndEndsEventLoop()
{
    Launcher launcher;
    launcher.showAt(QPoint(0, 0));
    // The click is deferred until exec is running, since a request to end the loop made before
    // exec starts would not end the later exec.
    QTimer::singleShot(0, [&launcher] { QTest::mouseClick(launcher.form.btnExit, Qt::LeftButton); });
    // Ends the loop with another code should the click fail to.
    QTimer::singleShot(eventually, [] { QCoreApplication::exit(99); });

    // 0 only if the exit button ended the loop; 99 means the timeout did.
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!launcher.window.isVisible());
}

// QTEST_MAIN builds a full QApplication, which these widget tests need, unlike the GUI-less
// end-to-end tests.
QTEST_MAIN(ControlWiringTest)
#include "tst_controlwiring.moc"
