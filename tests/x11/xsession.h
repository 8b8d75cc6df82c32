// A private X server for one test program, and the launcher run on it and driven by real
// pointer and keyboard input (XTEST, through xdotool).
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The title the launcher gives its main window.
extern const QString mainWindowTitle;

// Xvfb on a display number it picks itself (-displayfd), so that test programs running side by
// side never fight over one; killed with the object.
class XServer
{
public:
    XServer();
    ~XServer();
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    // Starts the server; on failure returns false and says why in `error`, naming the program
    // when the server or one of the tools the session runs is not installed.
    bool start(QString *error);
    // Starts a window manager on the server and waits until it has taken charge of the screen.
    bool startWindowManager(QString *error);

    QString display() const { return displayName; }
    // The environment of an X client of this server: the test's own, with DISPLAY set and Qt
    // programs sent to the xcb platform without GL.
    QProcessEnvironment clientEnvironment() const;

    // Runs an X client tool to completion. Returns its standard output; `ok` tells whether it
    // ran and exited with 0.
    QByteArray run(const QString &program, const QStringList &arguments, bool *ok = nullptr) const;
    QByteArray xdotool(const QStringList &arguments, bool *ok = nullptr) const;

    // Starts another X client of this server that shows one window titled to match
    // `titlePattern`; returns that window, or 0 when it does not appear.
    qulonglong startClient(QProcess &process, const QString &program, const QStringList &arguments,
                           const QString &titlePattern) const;

    // Visible windows of process `pid` whose title matches the regular expression.
    QList<qulonglong> visibleWindows(qint64 pid, const QString &titlePattern) const;
    // Every visible window of process `pid`, titled or not: tips and menus included.
    QList<qulonglong> visibleWindows(qint64 pid) const;
    // The window's top-left corner on the screen; `ok` tells whether it could be read.
    QPoint windowPosition(qulonglong window, bool *ok = nullptr) const;
    QSize windowSize(qulonglong window) const;
    bool isViewable(qulonglong window) const;
    // The window that has the keyboard focus, or 0.
    qulonglong focusedWindow() const;
    // The window's WM_STATE as xprop names it ("Normal", "Iconic"), or empty when it has none.
    QString wmState(qulonglong window) const;
    // What the screen shows of `rect`, in the window's coordinates; see x11grab.cpp. A null
    // image when the grab failed.
    QImage grab(qulonglong window, const QRect &rect, bool settled = false) const;

private:
    QProcess server;
    QProcess windowManager;
    QString displayName;
};

// The launcher on an X server: xcb platform, no GL, a private HOME and runtime folder.
class LauncherOnX
{
public:
    explicit LauncherOnX(const XServer &x);
    ~LauncherOnX();
    LauncherOnX(const LauncherOnX &) = delete;
    LauncherOnX &operator=(const LauncherOnX &) = delete;

    // `reviewOutput` sets MORVIK_REVIEW_OUTPUT for the run unless it is empty.
    bool start(const QStringList &arguments, const QString &reviewOutput = QString());
    // Milliseconds since start() launched the process.
    qint64 elapsed() const { return clock.elapsed(); }

    // Polls, every few milliseconds, until the main window is mapped; returns its id, or 0 when
    // it does not appear within `timeoutMs`.
    qulonglong waitForMainWindow(int timeoutMs = 30000);
    // Polls until a visible window of this launcher titled exactly `title` appears; returns
    // its id, or 0.
    qulonglong waitForWindow(const QString &title, int timeoutMs = 20000,
                             qint64 *lastMissedAt = nullptr);
    // Polls until no visible window of this launcher is titled `title`.
    bool waitUntilGone(const QString &title, int timeoutMs = 20000);

    qulonglong mainWindow() const { return main; }
    // When, in elapsed(), the last search that did not find the main window began: the window
    // was mapped after this moment (0 when the first search found it).
    qint64 mainWindowLastMissedAt() const { return lastMissedAt; }
    // A left click at `point` in the window's own coordinates.
    bool click(qulonglong window, QPoint point) const;
    bool click(QPoint point) const { return click(main, point); }

    bool isRunning();
    // Waits for the launcher to end by itself; false when it is still running after the time.
    bool waitForExit(int timeoutMs = 30000);
    bool exitedNormally() const { return process.exitStatus() == QProcess::NormalExit; }
    int exitCode() const { return process.exitCode(); }
    qint64 pid() const { return process.processId(); }

private:
    const XServer &x;
    QTemporaryDir home;
    QProcess process;
    QElapsedTimer clock;
    qulonglong main = 0;
    qint64 lastMissedAt = 0;
};
