// A review run beside a user's work on a real X server: its window never takes the keyboard
// focus, with or without a window manager, and stays invisible on the screen.
#include "eventually.h"
#include "xsession.h"

#include <QtTest>

namespace {

const QString holderTitle = QStringLiteral("focus holder");
// Off the launcher's window and off the focus holder's, so that nothing is under the pointer.
const QPoint offWindows(1270, 1010);

// Stops a helper program at the end of a case, whichever way the case ends.
struct Helper
{
    ~Helper()
    {
        if (process.state() != QProcess::NotRunning) {
            process.terminate();
            if (!process.waitForFinished(5000))
                process.kill();
            process.waitForFinished(5000);
        }
    }
    QProcess process;
};

// The value of a CARDINAL property of one element as xprop prints it, or empty when the window
// has no such property.
QString cardinal(const XServer &x, qulonglong window, const QString &property)
{
    const QString printed = QString::fromLatin1(
        x.run(QStringLiteral("xprop"), {"-id", QString::number(window), property}));
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("\\(CARDINAL\\) = (\\d+)")).match(printed);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

class TestX11ReviewFocus : public QObject
{
    Q_OBJECT

private slots:
    void reviewNeverTakesTheFocus_data();
    void reviewNeverTakesTheFocus();
};

void TestX11ReviewFocus::reviewNeverTakesTheFocus_data()
{
    QTest::addColumn<bool>("windowManager");
    QTest::addColumn<bool>("otherProgramFocused");

    QTest::newRow("no window manager, another program has the focus") << false << true;
    QTest::newRow("no window manager, focus follows the pointer") << false << false;
    QTest::newRow("matchbox, another program has the focus") << true << true;
    QTest::newRow("matchbox, no other window") << true << false;
}

void TestX11ReviewFocus::reviewNeverTakesTheFocus()
{
    QFETCH(bool, windowManager);
    QFETCH(bool, otherProgramFocused);

    // A server of its own for each case: the focus starts where the case puts it.
    XServer x;
    QString error;
    QVERIFY2(x.start(&error), qPrintable(error));
    if (windowManager)
        QVERIFY2(x.startWindowManager(&error), qPrintable(error));
    bool ok = false;
    x.xdotool({"mousemove", QString::number(offWindows.x()), QString::number(offWindows.y())}, &ok);
    QVERIFY(ok);

    Helper holder;
    if (otherProgramFocused) {
        const qulonglong holderWindow =
            x.startClient(holder.process, QStringLiteral(X11_FOCUS_HOLDER_PATH), {holderTitle},
                          QStringLiteral("^focus holder$"));
        QVERIFY2(holderWindow, "the focus holder's window never appeared");
        QTRY_COMPARE_WITH_TIMEOUT(x.focusedWindow(), holderWindow, eventually);
    }

    QTemporaryDir output;
    QVERIFY(output.isValid());
    LauncherOnX launcher(x);
    QVERIFY(launcher.start({"--morvik-review"}, output.path()));
    const qulonglong window = launcher.waitForMainWindow();
    QVERIFY2(window, "the review's window never appeared");
    QCOMPARE(cardinal(x, window, QStringLiteral("_NET_WM_WINDOW_OPACITY")), QStringLiteral("0"));

    // Whoever has the focus keeps it until something takes it, so a window of the review's that
    // took it would still have it at the next look. The window stays mapped until the run ends.
    QHash<qulonglong, bool> ofTheLauncher;
    QList<qulonglong> taken;
    int looksWhileMapped = 0;
    const QString launcherPid = QString::number(launcher.pid());
    while (launcher.isRunning()) {
        const qulonglong focused = x.focusedWindow();
        if (!x.isViewable(window))
            break;
        ++looksWhileMapped;
        if (!ofTheLauncher.contains(focused))
            ofTheLauncher.insert(focused, cardinal(x, focused, QStringLiteral("_NET_WM_PID")) == launcherPid);
        if (ofTheLauncher.value(focused) && !taken.contains(focused))
            taken.append(focused);
        launcher.waitForExit(15);
    }
    QVERIFY2(launcher.waitForExit(120000), "the review did not end");
    QVERIFY(launcher.exitedNormally());
    QCOMPARE(launcher.exitCode(), 0);
    QVERIFY2(looksWhileMapped > 0, "the focus was never looked at while the review's window was up");
    QVERIFY2(taken.isEmpty(), qPrintable(QStringLiteral("the review's window %1 took the keyboard focus")
                                             .arg(taken.value(0))));
    if (otherProgramFocused)
        QVERIFY(holder.process.state() == QProcess::Running);
}

QTEST_GUILESS_MAIN(TestX11ReviewFocus)
#include "test_x11_reviewfocus.moc"
