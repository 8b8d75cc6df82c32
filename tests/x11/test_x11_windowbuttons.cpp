// The close and minimise buttons and the settings dialog of the real launcher, clicked and
// keyed on a real X server.
#include "eventually.h"
#include "xsession.h"

#include <QtTest>

namespace {

const QPoint closeButton(908, 36);
const QPoint minimiseButton(874, 36);
const QPoint settingsButton(667, 555);
const QString dialogTitle = QStringLiteral(u"Tùy chọn · Demo");

} // namespace

class TestX11WindowButtons : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void closeButtonEndsTheProgram();
    void minimiseButtonIconifies();
    void settingsDialog_data();
    void settingsDialog();

private:
    XServer x;
};

void TestX11WindowButtons::initTestCase()
{
    QString error;
    QVERIFY2(x.start(&error), qPrintable(error));
}

void TestX11WindowButtons::closeButtonEndsTheProgram()
{
    LauncherOnX launcher(x);
    QVERIFY(launcher.start({}));
    QVERIFY2(launcher.waitForMainWindow(), "the launcher's window never appeared");

    QVERIFY(launcher.click(closeButton));

    QVERIFY2(launcher.waitForExit(), "still running after the click on the close button");
    QVERIFY(launcher.exitedNormally());
    QCOMPARE(launcher.exitCode(), 0);
}

void TestX11WindowButtons::minimiseButtonIconifies()
{
    // A bare X server has no one to honour an iconify request; a window manager of its own keeps
    // it away from the other cases, whose windows must stay where they are put.
    XServer managed;
    QString error;
    QVERIFY2(managed.start(&error), qPrintable(error));
    QVERIFY2(managed.startWindowManager(&error), qPrintable(error));

    LauncherOnX launcher(managed);
    QVERIFY(launcher.start({}));
    const qulonglong window = launcher.waitForMainWindow();
    QVERIFY2(window, "the launcher's window never appeared");
    QTRY_COMPARE_WITH_TIMEOUT(managed.wmState(window), QStringLiteral("Normal"), eventually);

    QVERIFY(launcher.click(minimiseButton));

    QTRY_COMPARE_WITH_TIMEOUT(managed.wmState(window), QStringLiteral("Iconic"), eventually);
    QVERIFY(!managed.isViewable(window));
    QVERIFY2(launcher.isRunning(), "minimising ended the program");
}

void TestX11WindowButtons::settingsDialog_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("closed with Đồng ý") << false;
    QTest::newRow("closed with Escape") << true;
}

void TestX11WindowButtons::settingsDialog()
{
    QFETCH(bool, byEscape);

    LauncherOnX launcher(x);
    QVERIFY(launcher.start({}));
    const qulonglong window = launcher.waitForMainWindow();
    QVERIFY2(window, "the launcher's window never appeared");

    QVERIFY(launcher.click(settingsButton));
    const qulonglong dialog = launcher.waitForWindow(dialogTitle);
    QVERIFY2(dialog, "no dialog titled \"Tùy chọn · Demo\" appeared");

    // The dialog is modal: this click must be swallowed.
    QVERIFY(launcher.click(closeButton));

    if (byEscape) {
        // Keys go where the focus is; without a window manager Qt hands it to the dialog
        // itself once the dialog is exposed, which may come a moment after the map.
        QTRY_COMPARE_WITH_TIMEOUT(x.focusedWindow(), dialog, eventually);
        bool ok = false;
        x.xdotool({"key", "Escape"}, &ok);
        QVERIFY(ok);
    } else {
        // "Đồng ý" is the last item of the dialog's column, its full width, some 35 pixels
        // tall above the layout's bottom margin of about 11: 20 pixels above the dialog's
        // bottom edge is inside it whatever the font.
        const QSize size = x.windowSize(dialog);
        QVERIFY(size.isValid());
        QVERIFY(launcher.click(dialog, QPoint(size.width() / 2, size.height() - 20)));
    }
    QVERIFY2(launcher.waitUntilGone(dialogTitle), "the dialog stayed open");

    // The launcher handles input in order, so the earlier click on the close button has been
    // dealt with by now: had it reached the main window, the window would be unmapped already.
    QVERIFY2(x.isViewable(window), "the click on the close button went through the dialog");
    QVERIFY(launcher.isRunning());

    QVERIFY(launcher.click(closeButton));
    QVERIFY2(launcher.waitForExit(), "still running after the click on the close button");
    QVERIFY(launcher.exitedNormally());
    QCOMPARE(launcher.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestX11WindowButtons)
#include "test_x11_windowbuttons.moc"
