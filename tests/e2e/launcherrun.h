// Runs of the real launcher for the end-to-end tests, with file names and environment values
// kept as raw bytes, and listings of folder trees to tell what a run wrote.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <optional>
#include <sys/stat.h>

namespace e2e {

// Long enough for a review on a loaded machine (about four seconds alone); a run still going
// after it has hung.
constexpr int runLimitMs = 90000;

struct Run
{
    bool started = false;
    bool finished = false; // ended by itself within the limit
    bool normalExit = false; // not ended by a signal
    int exitCode = -1;
    qint64 elapsedMs = 0;
};

struct Launch
{
    QByteArray workingDirectory;
    QStringList arguments;
    // MORVIK_REVIEW_OUTPUT as raw bytes; left unset when there is none.
    std::optional<QByteArray> reviewOutput;
    // A program and its arguments that start the launcher in their stead; the launcher's path
    // and arguments follow them.
    QStringList wrapper;
    // Leak-sanitizer suppressions for this run, on top of the project's own; they matter only
    // in a sanitized build.
    QList<QByteArray> leakSuppressions;
};

inline Run run(const Launch &launch)
{
    // The child inherits this process's own environment, the only way to hand it bytes that
    // are not text in the locale's encoding. Offscreen, whoever started the test.
    const QByteArray saved = qgetenv("MORVIK_REVIEW_OUTPUT");
    const bool wasSet = qEnvironmentVariableIsSet("MORVIK_REVIEW_OUTPUT");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (launch.reviewOutput)
        qputenv("MORVIK_REVIEW_OUTPUT", *launch.reviewOutput);
    else
        qunsetenv("MORVIK_REVIEW_OUTPUT");

    const QByteArray savedLsan = qgetenv("LSAN_OPTIONS");
    const bool lsanWasSet = qEnvironmentVariableIsSet("LSAN_OPTIONS");
    QTemporaryFile suppressions;
    if (!launch.leakSuppressions.isEmpty()) {
        QFile common(QStringLiteral(SOURCE_DIR "/tests/sanitizer/lsan.supp"));
        if (suppressions.open() && common.open(QIODevice::ReadOnly)) {
            suppressions.write(common.readAll() + '\n' + launch.leakSuppressions.join('\n') + '\n');
            suppressions.flush();
            qputenv("LSAN_OPTIONS", "suppressions=" + QFile::encodeName(suppressions.fileName())
                                        + ":print_suppressions=0");
        }
    }

    QProcess launcher;
    launcher.setWorkingDirectory(QFile::decodeName(launch.workingDirectory));
    launcher.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    launcher.setStandardOutputFile(QProcess::nullDevice());
    QStringList arguments = launch.wrapper;
    QString program = QStringLiteral(LAUNCHER_PATH);
    if (!arguments.isEmpty()) {
        arguments.append(program);
        program = arguments.takeFirst();
    }
    arguments += launch.arguments;

    Run result;
    QElapsedTimer clock;
    clock.start();
    launcher.start(program, arguments);
    result.started = launcher.waitForStarted(30000);

    if (wasSet)
        qputenv("MORVIK_REVIEW_OUTPUT", saved);
    else
        qunsetenv("MORVIK_REVIEW_OUTPUT");
    if (lsanWasSet)
        qputenv("LSAN_OPTIONS", savedLsan);
    else
        qunsetenv("LSAN_OPTIONS");

    if (!result.started)
        return result;
    if (!launcher.waitForFinished(runLimitMs)) {
        launcher.kill();
        launcher.waitForFinished();
        return result;
    }
    result.elapsedMs = clock.elapsed();
    result.finished = true;
    result.normalExit = launcher.exitStatus() == QProcess::NormalExit;
    result.exitCode = launcher.exitCode();
    return result;
}

// Every entry below `root`, as a path relative to it in raw bytes, folders with a trailing
// slash, sorted. Symbolic links are listed, not followed.
inline QList<QByteArray> tree(const QByteArray &root, const QByteArray &prefix = QByteArray())
{
    QList<QByteArray> entries;
    DIR *dir = opendir((root + '/' + prefix).constData());
    if (!dir)
        return entries;
    while (const dirent *entry = readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        const QByteArray relative = prefix + name;
        struct stat info;
        if (lstat((root + '/' + relative).constData(), &info) == 0 && S_ISDIR(info.st_mode)) {
            entries.append(relative + '/');
            entries += tree(root, relative + '/');
        } else {
            entries.append(relative);
        }
    }
    closedir(dir);
    std::sort(entries.begin(), entries.end());
    return entries;
}

// `entries` without those inside `folder` (a relative path ending in a slash) and without
// `folder` itself.
inline QList<QByteArray> outside(const QList<QByteArray> &entries, const QByteArray &folder)
{
    QList<QByteArray> kept;
    for (const QByteArray &entry : entries) {
        if (!entry.startsWith(folder))
            kept.append(entry);
    }
    return kept;
}

inline QList<QByteArray> frameNames(int count)
{
    QList<QByteArray> names;
    for (int i = 0; i < count; ++i)
        names.append(QStringLiteral("frame-%1.png").arg(i, 3, 10, QLatin1Char('0')).toLatin1());
    return names;
}

inline QList<QByteArray> sorted(QList<QByteArray> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

// What a complete review leaves in its folder.
inline QList<QByteArray> completeReview()
{
    return sorted(frameNames(24)
                  + QList<QByteArray>{"runtime.json", "snapshot.png", "window-icon.png"});
}

// Text of a listing for failure messages, bytes that are not printable as \xNN.
inline QByteArray describe(const QList<QByteArray> &entries)
{
    QByteArray text;
    for (const QByteArray &entry : entries) {
        for (const char c : entry) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte >= 0x20 && byte < 0x7f)
                text += c;
            else
                text += "\\x" + QByteArray::number(byte, 16);
        }
        text += '\n';
    }
    return text.isEmpty() ? QByteArray("(nothing)") : text;
}

// Whether this machine lets a private mount namespace mount a folder read-only over itself:
// root whose writes no file permission stops, yet a read-only file system does.
inline bool readOnlyMountsWork(const QByteArray &scratch)
{
    QProcess probe;
    probe.start(QStringLiteral("unshare"),
                {"-m", "sh", "-c",
                 "mount --bind \"$1\" \"$1\" && mount -o remount,bind,ro \"$1\" && ! touch \"$1/x\"",
                 "sh", QFile::decodeName(scratch)});
    return probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit
        && probe.exitCode() == 0;
}

// Starts the launcher with `folder` mounted read-only over itself, in `workingDirectory`.
inline QStringList readOnlyWrapper(const QByteArray &folder, const QByteArray &workingDirectory)
{
    return {QStringLiteral("unshare"), QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"),
            QStringLiteral("mount --bind \"$1\" \"$1\" && mount -o remount,bind,ro \"$1\" && "
                           "cd \"$2\" && shift 2 && exec \"$@\""),
            QStringLiteral("sh"), QFile::decodeName(folder), QFile::decodeName(workingDirectory)};
}

} // namespace e2e
