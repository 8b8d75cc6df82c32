// The news panel of the real launcher on a real X server, worked with real pointer and keyboard
// input in every way a user has of making a web view leave its page.
#include "eventually.h"
#include "xsession.h"

#include <QtTest>

namespace {

// In the window's coordinates.
const QRect newsPanel(100, 200, 325, 213);
const QPoint blankPart(262, 395);
// Left of any menu that opens at a point of the first entry or of the blank part, and below it.
const QPoint thirdEntry(150, 284);
// On the screen, off the launcher's window (960 x 640 at the top left; there is no window
// manager to put it elsewhere): no entry is highlighted under the pointer and no tip stays up.
const QPoint offWindow(1270, 1010);

// Stand for the launcher's window and the drag source's in the xdotool arguments of a route.
const QString windowPlaceholder = QStringLiteral("WINDOW");
const QString sourcePlaceholder = QStringLiteral("SOURCE");

QStringList withWindows(QStringList arguments, qulonglong window, qulonglong source)
{
    for (QString &argument : arguments) {
        if (argument == windowPlaceholder)
            argument = QString::number(window);
        else if (argument == sourcePlaceholder)
            argument = QString::number(source);
    }
    return arguments;
}

// Every visible window of the launcher besides its main window, sorted into the tips that carry
// the demonstration message and anything else.
class WindowWatch
{
public:
    WindowWatch(const XServer &x, qint64 pid, qulonglong main)
        : x(x), pid(pid), main(main)
    {
    }

    void look()
    {
        tipVisible = false;
        otherVisible = false;
        for (const qulonglong window : x.visibleWindows(pid)) {
            if (window == main)
                continue;
            auto known = isTip.constFind(window);
            if (known == isTip.constEnd()) {
                bool ok = false;
                const QByteArray type = x.run(QStringLiteral("xprop"),
                                              {"-id", QString::number(window), "_NET_WM_WINDOW_TYPE"}, &ok);
                // Gone already (a tip is deleted once hidden): judged when seen again, if ever.
                if (!ok)
                    continue;
                known = isTip.insert(window, type.contains("_NET_WM_WINDOW_TYPE_TOOLTIP"));
                if (!known.value())
                    others.insert(window, QString::fromLatin1(type.trimmed()));
            }
            if (known.value())
                tipVisible = true;
            else
                otherVisible = true;
        }
    }

    // Looks until `condition` holds or `eventually` has passed; tells which.
    template<typename Condition>
    bool lookUntil(Condition condition)
    {
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            look();
            if (condition())
                return true;
            if (waited.elapsed() > eventually)
                return false;
            QTest::qWait(15);
        }
    }

    bool tipVisible = false;
    bool otherVisible = false;
    // Every window seen that is no tip, and its type as xprop gives it.
    QHash<qulonglong, QString> others;

private:
    const XServer &x;
    qint64 pid;
    qulonglong main;
    QHash<qulonglong, bool> isTip;
};

// Runs a route of xdotool arguments to its end, calling `whileRunning` every few milliseconds.
template<typename Watch>
bool runRoute(const XServer &x, const QStringList &route, Watch whileRunning)
{
    QProcess input;
    input.setProcessEnvironment(x.clientEnvironment());
    input.start(QStringLiteral("xdotool"), route);
    if (!input.waitForStarted())
        return false;
    while (!input.waitForFinished(15))
        whileRunning();
    return input.exitStatus() == QProcess::NormalExit && input.exitCode() == 0;
}

// The drag source's last word, "drag result N", or empty when the drag did not end.
QByteArray dragResult(QProcess &source)
{
    return source.waitForFinished(eventually) ? source.readAllStandardOutput().trimmed() : QByteArray();
}

// The control for a drop that the launcher refuses: the same route, with a window that takes
// drops in the launcher's place, must deliver the URL there. Otherwise "nothing loaded" could
// just as well be a drag that never reached the launcher. A source slowed down so much that it
// lets go before the target has answered drops nothing; that is tried again.
bool routeDeliversDrops(const XServer &x, const QStringList &route, const QString &url, QString *why)
{
    constexpr int attempts = 10;
    QStringList tries;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        QProcess target;
        const qulonglong targetWindow = x.startClient(target, QStringLiteral(X11_DROP_TARGET_PATH), {},
                                                      QStringLiteral("^drop target$"));
        QProcess source;
        const qulonglong sourceWindow = x.startClient(source, QStringLiteral(X11_DRAG_SOURCE_PATH),
                                                      {url}, QStringLiteral("^drag source$"));
        if (!targetWindow || !sourceWindow) {
            *why = QStringLiteral("the window of the drop target or of the drag source never appeared");
            return false;
        }
        if (!runRoute(x, withWindows(route, targetWindow, sourceWindow), [] {})) {
            *why = QStringLiteral("xdotool failed on the route onto the drop target");
            return false;
        }
        const QByteArray said = dragResult(source);
        if (said == "drag result 1") {
            const QByteArray expected = "dropped " + QUrl(url).toEncoded();
            const QByteArray got = target.waitForFinished(eventually)
                ? target.readAllStandardOutput().trimmed()
                : QByteArray("nothing, and did not end");
            if (got == expected)
                return true;
            *why = QStringLiteral("the drop target took the drop but says \"%1\", not \"%2\"")
                       .arg(QString::fromUtf8(got), QString::fromUtf8(expected));
            return false;
        }
        tries.append(QStringLiteral("try %1: the source says \"%2\"")
                         .arg(attempt)
                         .arg(QString::fromLatin1(said)));
    }
    *why = QStringLiteral("the same drag onto a window that takes drops never delivered the URL "
                          "there, so the launcher's refusal would prove nothing: ")
        + tries.join(QStringLiteral("; "));
    return false;
}

} // namespace

class TestX11NewsPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void panelKeepsItsPage_data();
    void panelKeepsItsPage();

private:
    XServer x;
};

void TestX11NewsPanel::initTestCase()
{
    QString error;
    QVERIFY2(x.start(&error), qPrintable(error));
}

void TestX11NewsPanel::panelKeepsItsPage_data()
{
    // xdotool arguments. The pauses only space the input out as a person would; nothing is
    // concluded from them.
    QTest::addColumn<QStringList>("route");
    QTest::addColumn<bool>("dragsAnEntry");
    // Dragged from another program's window onto the panel, when not empty.
    QTest::addColumn<QString>("foreignUrl");
    const QString &w = windowPlaceholder;

    QTest::newRow("right click on an entry, Down, Return")
        << QStringList{"mousemove", "--window", w, "250", "216", "click", "3", "sleep", "0.3",
                       "key", "Down", "sleep", "0.2", "key", "Return"}
        << false << QString();
    QTest::newRow("right click on the blank part, Down, Return")
        << QStringList{"mousemove", "--window", w, "262", "395", "click", "3", "sleep", "0.3",
                       "key", "Down", "sleep", "0.2", "key", "Return"}
        << false << QString();
    QTest::newRow("Menu key on the entry Tab reaches, Down, Return")
        << QStringList{"mousemove", "--window", w, "262", "395", "click", "1", "sleep", "0.2",
                       "key", "Tab", "sleep", "0.2", "key", "Menu", "sleep", "0.3",
                       "key", "Down", "sleep", "0.2", "key", "Return"}
        << false << QString();
    QTest::newRow("back, forward and reload keys")
        << QStringList{"mousemove", "--window", w, "262", "395", "click", "1", "sleep", "0.2",
                       "key", "BackSpace", "shift+BackSpace", "alt+Left", "alt+Right", "F5",
                       "ctrl+r", "XF86Back", "XF86Forward", "XF86Reload", "XF86Refresh"}
        << false << QString();
    QTest::newRow("middle, Ctrl and Shift clicks and the back and forward buttons on an entry")
        << QStringList{"mousemove", "--window", w, "250", "216", "click", "2", "sleep", "0.2",
                       "keydown", "ctrl", "click", "1", "keyup", "ctrl", "sleep", "0.2",
                       "keydown", "shift", "click", "1", "keyup", "shift", "sleep", "0.2",
                       "click", "8", "sleep", "0.2", "click", "9"}
        << false << QString();
    QTest::newRow("an entry dragged and dropped back on the panel")
        << QStringList{"mousemove", "--window", w, "250", "216", "sleep", "0.1", "mousedown", "1",
                       "sleep", "0.2", "mousemove_relative", "--", "15", "25", "sleep", "0.2",
                       "mousemove", "--window", w, "200", "320", "sleep", "0.2",
                       "mousemove", "--window", w, "205", "330", "sleep", "0.2", "mouseup", "1"}
        << true << QString();
    // A page carried in the URL itself: a panel that loaded it would show it at once.
    QTest::newRow("a URL dragged from another program and dropped on the panel")
        << QStringList{"mousemove", "--window", sourcePlaceholder, "100", "60", "sleep", "0.2",
                       "mousedown", "1", "sleep", "0.3", "mousemove_relative", "--", "-30", "-30",
                       "sleep", "0.3", "mousemove", "--window", w, "250", "300", "sleep", "0.3",
                       "mousemove", "--window", w, "260", "310", "sleep", "0.3", "mouseup", "1"}
        << false << QStringLiteral("data:text/html,<h1>dropped</h1>");
}

void TestX11NewsPanel::panelKeepsItsPage()
{
    QFETCH(QStringList, route);
    QFETCH(bool, dragsAnEntry);
    QFETCH(QString, foreignUrl);

    bool ok = false;
    x.xdotool({"mousemove", QString::number(offWindow.x()), QString::number(offWindow.y())}, &ok);
    QVERIFY(ok);
    LauncherOnX launcher(x);
    QVERIFY(launcher.start({}));
    const qulonglong window = launcher.waitForMainWindow();
    QVERIFY2(window, "the launcher's window never appeared");
    QVERIFY(!QRect(x.windowPosition(window), x.windowSize(window)).contains(offWindow));
    // The page as start-up left it: no entry under the pointer, nothing focused.
    const QImage page = x.grab(window, newsPanel, true);
    QVERIFY2(!page.isNull(), "the news panel could not be captured");

    QProcess source;
    qulonglong sourceWindow = 0;
    if (!foreignUrl.isEmpty()) {
        QString why;
        QVERIFY2(routeDeliversDrops(x, route, foreignUrl, &why), qPrintable(why));
        sourceWindow = x.startClient(source, QStringLiteral(X11_DRAG_SOURCE_PATH), {foreignUrl},
                                     QStringLiteral("^drag source$"));
        QVERIFY2(sourceWindow, "the drag source's window never appeared");
    }

    // Watched throughout: a menu shows up as a window of the launcher's that is no tip.
    WindowWatch watch(x, launcher.pid(), window);
    QVERIFY(runRoute(x, withWindows(route, window, sourceWindow), [&watch] { watch.look(); }));
    if (dragsAnEntry) {
        // While a drag lasts, Qt shows the dragged link's picture in a window of its own.
        QVERIFY2(watch.lookUntil([&] { return !watch.otherVisible; }), "the drag never ended");
        watch.others.clear();
    }
    if (!foreignUrl.isEmpty()) {
        // The source learns from the window under the pointer whether it took the drop.
        const QByteArray said = dragResult(source);
        QVERIFY2(!said.isEmpty(), "the drag never ended");
        QVERIFY2(said == "drag result 0",
                 qPrintable(QStringLiteral("the launcher took the dropped URL; the source says \"%1\"")
                                .arg(QString::fromLatin1(said))));
        // Qt takes the button state of another program's drag for the launcher's own and, the
        // release having gone to that program, may believe the button still down, so that the
        // next press goes for nothing. A click on the blank part of the panel, which does
        // nothing in any case, puts that right.
        QVERIFY(launcher.click(blankPart));
    }

    // A link click that gives its message can only have been handled after everything sent
    // before it. A menu left open would take the click for itself and close; a panel that has
    // left its page has no link there.
    x.xdotool({"mousemove", QString::number(offWindow.x()), QString::number(offWindow.y())});
    QVERIFY2(watch.lookUntil([&] { return !watch.tipVisible; }), "a demonstration message stayed up");
    QVERIFY(launcher.click(thirdEntry));
    const bool messageShown = watch.lookUntil([&] { return watch.tipVisible; });

    x.xdotool({"mousemove", QString::number(offWindow.x()), QString::number(offWindow.y())});
    QImage now;
    bool samePage = false;
    if (messageShown) {
        samePage = watch.lookUntil([&] {
            if (watch.tipVisible)
                return false;
            now = x.grab(window, newsPanel);
            return now == page;
        });
    } else {
        now = x.grab(window, newsPanel, true);
        samePage = now == page;
    }
    if (!samePage) {
        const QDir temp = QDir::temp();
        page.save(temp.filePath(QStringLiteral("newspanel-before.png")));
        now.save(temp.filePath(QStringLiteral("newspanel-after.png")));
    }
    QVERIFY2(watch.others.isEmpty(),
             qPrintable(QStringLiteral("the launcher opened a window that is no demonstration message: ")
                        + QStringList(watch.others.values()).join(QStringLiteral("; "))));
    QVERIFY2(samePage, "the news panel no longer shows its page; the captures are in the "
                       "temporary folder as newspanel-before.png and newspanel-after.png");
    QVERIFY2(messageShown, "a click on the third entry gave no demonstration message");
    QVERIFY(launcher.isRunning());
}

QTEST_GUILESS_MAIN(TestX11NewsPanel)
#include "test_x11_newspanel.moc"
