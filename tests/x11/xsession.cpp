#include "xsession.h"

#include "eventually.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

const QString mainWindowTitle = QStringLiteral("RoriDerida - Interactive Design Demo");

namespace {

// Short enough that a poll costs little next to the ~10 ms an xdotool run takes.
constexpr int pollPauseMs = 15;
constexpr int toolLimitMs = 20000;

// A window title as an anchored POSIX extended regular expression, which is what xdotool
// matches titles with.
QString exactTitlePattern(const QString &title)
{
    static const QString special = QStringLiteral(".[]{}()\\*+?|^$");
    QString pattern = QStringLiteral("^");
    for (const QChar c : title) {
        if (special.contains(c))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    return pattern + QLatin1Char('$');
}

void stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

// One window id a line, as xdotool search prints them.
QList<qulonglong> windowList(const QByteArray &found)
{
    QList<qulonglong> windows;
    for (const QByteArray &line : found.split('\n')) {
        bool ok = false;
        const qulonglong id = line.trimmed().toULongLong(&ok);
        if (ok)
            windows.append(id);
    }
    return windows;
}

// The README's test command installs every one of these, so a missing one is a broken set-up,
// not a reason to let the test pass: it fails, naming the program.
bool programsFound(const QStringList &programs, QString *error)
{
    for (const QString &program : programs) {
        if (QStandardPaths::findExecutable(program).isEmpty()) {
            *error = program + QStringLiteral(" is not on the PATH; bash tools/build.sh test installs it");
            return false;
        }
    }
    return true;
}

} // namespace

XServer::XServer() = default;

XServer::~XServer()
{
    stop(windowManager);
    // Terminated rather than killed, so that Xvfb removes its lock file and socket.
    stop(server);
}

bool XServer::start(QString *error)
{
    // The server, and the tools this session runs on it for every test.
    if (!programsFound({"Xvfb", "xdotool", "xprop", "xwininfo"}, error))
        return false;
    // With -displayfd the server takes the first display number whose lock it can claim and
    // writes that number on the given descriptor: no guessing, and no race with the servers of
    // other tests started at the same moment.
    server.setProgram(QStringLiteral("Xvfb"));
    server.setArguments({"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                         // A black root: a mapped window that has not painted yet shows as one
                         // flat colour, not as the default weave.
                         "-br",
                         // Without it the server resets whenever its last client leaves, and
                         // drops every client caught connecting at that moment: a launcher
                         // started right after the previous one ended (or after an xdotool
                         // poll) then fails with "could not connect to display". On a busy
                         // machine the server lags enough for that to happen now and then.
                         "-noreset"});
    server.start();
    if (!server.waitForStarted(toolLimitMs)) {
        *error = QStringLiteral("Xvfb did not start: ") + server.errorString();
        return false;
    }
    QByteArray number;
    QElapsedTimer clock;
    clock.start();
    while (!number.contains('\n') && clock.elapsed() < toolLimitMs) {
        if (!server.waitForReadyRead(toolLimitMs))
            break;
        number += server.readAllStandardOutput();
    }
    number = number.trimmed();
    bool ok = false;
    number.toInt(&ok);
    if (!ok) {
        *error = QStringLiteral("Xvfb reported no display number: ")
            + QString::fromLocal8Bit(server.readAllStandardError());
        return false;
    }
    displayName = QLatin1Char(':') + QString::fromLatin1(number);
    return true;
}

bool XServer::startWindowManager(QString *error)
{
    if (!programsFound({"matchbox-window-manager"}, error))
        return false;
    windowManager.setProcessEnvironment(clientEnvironment());
    windowManager.setProcessChannelMode(QProcess::ForwardedChannels);
    windowManager.start(QStringLiteral("matchbox-window-manager"), {"-use_titlebar", "no"});
    if (!windowManager.waitForStarted(toolLimitMs)) {
        *error = QStringLiteral("the window manager did not start: ") + windowManager.errorString();
        return false;
    }
    // A window mapped before the manager has claimed the screen would not be managed.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < toolLimitMs) {
        const QByteArray check =
            run(QStringLiteral("xprop"), {"-root", "_NET_SUPPORTING_WM_CHECK"});
        if (check.contains("window id"))
            return true;
        if (windowManager.state() == QProcess::NotRunning)
            break;
        QThread::msleep(pollPauseMs);
    }
    *error = QStringLiteral("the window manager never took charge of the screen");
    return false;
}

QProcessEnvironment XServer::clientEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), displayName);
    environment.remove(QStringLiteral("XAUTHORITY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // The test itself runs offscreen; its X clients must not.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
    return environment;
}

QByteArray XServer::run(const QString &program, const QStringList &arguments, bool *ok) const
{
    QProcess tool;
    tool.setProcessEnvironment(clientEnvironment());
    tool.start(program, arguments);
    const bool finished = tool.waitForStarted(toolLimitMs) && tool.waitForFinished(toolLimitMs);
    if (!finished) {
        tool.kill();
        tool.waitForFinished();
    }
    if (ok)
        *ok = finished && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    return tool.readAllStandardOutput();
}

QByteArray XServer::xdotool(const QStringList &arguments, bool *ok) const
{
    return run(QStringLiteral("xdotool"), arguments, ok);
}

qulonglong XServer::startClient(QProcess &process, const QString &program,
                                const QStringList &arguments, const QString &titlePattern) const
{
    process.setProcessEnvironment(clientEnvironment());
    process.start(program, arguments);
    if (!process.waitForStarted(toolLimitMs))
        return 0;
    QElapsedTimer waited;
    waited.start();
    while (process.state() == QProcess::Running && waited.elapsed() < eventually) {
        if (const qulonglong window = visibleWindows(process.processId(), titlePattern).value(0))
            return window;
        // Sleeps like msleep, but notices an early exit.
        process.waitForFinished(pollPauseMs);
    }
    return 0;
}

QList<qulonglong> XServer::visibleWindows(qint64 pid, const QString &titlePattern) const
{
    // Both the process and the title: tooltips and the settings dialog belong to the same
    // process, and the launcher's hidden helper windows have no such title.
    // --all: without it xdotool lists windows that meet any one of the conditions.
    return windowList(xdotool({"search", "--all", "--onlyvisible", "--pid", QString::number(pid),
                               "--name", titlePattern}));
}

QList<qulonglong> XServer::visibleWindows(qint64 pid) const
{
    return windowList(xdotool({"search", "--onlyvisible", "--pid", QString::number(pid)}));
}

namespace {

QHash<QString, int> geometryOf(const XServer &x, qulonglong window)
{
    bool ok = false;
    const QByteArray shell =
        x.xdotool({"getwindowgeometry", "--shell", QString::number(window)}, &ok);
    QHash<QString, int> values;
    if (!ok)
        return values;
    for (const QByteArray &line : shell.split('\n')) {
        const int equals = line.indexOf('=');
        if (equals > 0)
            values.insert(QString::fromLatin1(line.left(equals)), line.mid(equals + 1).toInt());
    }
    return values;
}

} // namespace

QPoint XServer::windowPosition(qulonglong window, bool *ok) const
{
    const auto geometry = geometryOf(*this, window);
    const bool known = geometry.contains(QStringLiteral("X")) && geometry.contains(QStringLiteral("Y"));
    if (ok)
        *ok = known;
    return QPoint(geometry.value(QStringLiteral("X")), geometry.value(QStringLiteral("Y")));
}

QSize XServer::windowSize(qulonglong window) const
{
    const auto geometry = geometryOf(*this, window);
    return QSize(geometry.value(QStringLiteral("WIDTH"), -1),
                 geometry.value(QStringLiteral("HEIGHT"), -1));
}

bool XServer::isViewable(qulonglong window) const
{
    bool ok = false;
    const QByteArray info = run(QStringLiteral("xwininfo"), {"-id", QString::number(window)}, &ok);
    return ok && info.contains("Map State: IsViewable");
}

qulonglong XServer::focusedWindow() const
{
    return xdotool({"getwindowfocus", "-f"}).trimmed().toULongLong();
}

QString XServer::wmState(qulonglong window) const
{
    const QByteArray state =
        run(QStringLiteral("xprop"), {"-id", QString::number(window), "WM_STATE"});
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("window state: (\\w+)")).match(QString::fromLatin1(state));
    return match.hasMatch() ? match.captured(1) : QString();
}

QImage XServer::grab(qulonglong window, const QRect &rect, bool settled) const
{
    QStringList arguments = {QString::number(window), QString::number(rect.x()),
                             QString::number(rect.y()), QString::number(rect.width()),
                             QString::number(rect.height())};
    if (settled)
        arguments.append(QStringLiteral("--settled"));
    bool ok = false;
    const QByteArray png = run(QStringLiteral(X11_GRAB_PATH), arguments, &ok);
    return ok ? QImage::fromData(png, "PNG") : QImage();
}

LauncherOnX::LauncherOnX(const XServer &x)
    : x(x)
{
}

LauncherOnX::~LauncherOnX()
{
    // A launcher left running by a failed case must not linger into the next one.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(5000);
    }
}

bool LauncherOnX::start(const QStringList &arguments, const QString &reviewOutput)
{
    if (!home.isValid())
        return false;
    const QString runtime = home.filePath(QStringLiteral("runtime"));
    if (!QDir().mkpath(runtime)
        || !QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return false;

    QProcessEnvironment environment = x.clientEnvironment();
    // QtWebKit's media layer writes under HOME at start-up; Qt wants a private runtime folder.
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.remove(QStringLiteral("MORVIK_REVIEW_OUTPUT"));
    if (!reviewOutput.isEmpty())
        environment.insert(QStringLiteral("MORVIK_REVIEW_OUTPUT"), reviewOutput);

    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(home.path());
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    clock.start();
    process.start(QStringLiteral(LAUNCHER_PATH), arguments);
    return process.waitForStarted(30000);
}

qulonglong LauncherOnX::waitForMainWindow(int timeoutMs)
{
    main = waitForWindow(mainWindowTitle, timeoutMs, &lastMissedAt);
    return main;
}

qulonglong LauncherOnX::waitForWindow(const QString &title, int timeoutMs, qint64 *lastMissedAt)
{
    QElapsedTimer waited;
    waited.start();
    const QString pattern = exactTitlePattern(title);
    while (process.state() == QProcess::Running) {
        const qint64 searchedAt = clock.elapsed();
        const QList<qulonglong> windows = x.visibleWindows(process.processId(), pattern);
        if (!windows.isEmpty())
            return windows.first();
        if (lastMissedAt)
            *lastMissedAt = searchedAt;
        if (waited.elapsed() > timeoutMs)
            break;
        // Sleeps like msleep, but notices an early exit.
        process.waitForFinished(pollPauseMs);
    }
    return 0;
}

bool LauncherOnX::waitUntilGone(const QString &title, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    const QString pattern = exactTitlePattern(title);
    while (process.state() == QProcess::Running) {
        if (x.visibleWindows(process.processId(), pattern).isEmpty())
            return true;
        if (waited.elapsed() > timeoutMs)
            return false;
        process.waitForFinished(pollPauseMs);
    }
    return true;
}

bool LauncherOnX::click(qulonglong window, QPoint point) const
{
    bool ok = false;
    x.xdotool({"mousemove", "--window", QString::number(window), QString::number(point.x()),
               QString::number(point.y()), "click", "1"},
              &ok);
    return ok;
}

bool LauncherOnX::waitForExit(int timeoutMs)
{
    if (process.state() == QProcess::NotRunning)
        return true;
    return process.waitForFinished(timeoutMs);
}

bool LauncherOnX::isRunning()
{
    // The state is brought up to date only when something looks at the process's channels.
    return process.state() != QProcess::NotRunning && !process.waitForFinished(0);
}
