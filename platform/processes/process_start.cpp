/*
 * Checks a program file, decides whether it runs directly or through wine, and launches it
 * detached with a QProcess. The path is checked first, so a missing file or a folder gives its own
 * error number. The window state must be set before the launch, since it only prepares the
 * QProcess.
 */
#include "platform/processes/process_start.h"
#include "platform/processes/process_start_system.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <cerrno>

namespace platform {
namespace {

// True where ".exe" and ".bat" files are run through wine.
bool runsWindowsProgramsThroughWine()
{
#ifdef Q_OS_WIN
    return false;
#else
    return true;
#endif
}

}   // namespace

Failure startDetached(const QString &hostProgram, const QStringList &args, const QString &workingFolder,
                      WindowState state)
{
    QFileInfo info(hostProgram);
    if (!info.exists())
        return Failure{ENOENT, QStringLiteral("File not found: %1").arg(hostProgram)};
    if (info.isDir())
        return Failure{EISDIR, QStringLiteral("Is a directory: %1").arg(hostProgram)};

    QProcess process;
    process.setWorkingDirectory(workingFolder);
    const QString suffix = info.suffix().toLower();
    // The suffix is in lower case by now, so "SETUP.EXE" matches too. No execute permission is
    // asked for here, because the system executes wine, not this file.
    if (runsWindowsProgramsThroughWine() && (suffix == QLatin1String("exe") || suffix == QLatin1String("bat"))) {
        const QString wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
        if (wine.isEmpty())
            return Failure{ENOENT,
                           QStringLiteral("wine was not found on PATH, so %1 cannot be started").arg(info.fileName())};
        process.setProgram(wine);
        // Absolute, because wine runs in workingFolder and would resolve a relative path there.
        process.setArguments(QStringList{info.absoluteFilePath()} + args);
    } else {
        if (!info.isExecutable())
            return Failure{EACCES, QStringLiteral("Permission denied: %1").arg(hostProgram)};
        process.setProgram(info.absoluteFilePath());
        process.setArguments(args);
    }
    setWindowState(process, state);
    qint64 pid = 0;
    // Every launch failure gets ENOEXEC; only the text tells the causes apart.
    if (!process.startDetached(&pid))
        return Failure{ENOEXEC, process.errorString()};
    return {};
}

}   // namespace platform
