#include "platform/processes/process_start.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <cerrno>

#ifdef Q_OS_WIN
#include "platform/processes/process_start_win.h"
#endif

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
    if (runsWindowsProgramsThroughWine() && (suffix == QLatin1String("exe") || suffix == QLatin1String("bat"))) {
        const QString wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
        if (wine.isEmpty())
            return Failure{ENOENT,
                           QStringLiteral("wine was not found on PATH, so %1 cannot be started").arg(info.fileName())};
        process.setProgram(wine);
        process.setArguments(QStringList{info.absoluteFilePath()} + args);
    } else {
        if (!info.isExecutable())
            return Failure{EACCES, QStringLiteral("Permission denied: %1").arg(hostProgram)};
        process.setProgram(info.absoluteFilePath());
        process.setArguments(args);
    }
#ifdef Q_OS_WIN
    // The show command, and a console window of its own for a console program.
    process.setCreateProcessArgumentsModifier([state](QProcess::CreateProcessArguments *arguments) {
        win::applyWindowState(state == WindowState::Minimized ? win::StartWindow::Minimized : win::StartWindow::Normal,
                              arguments->flags, *arguments->startupInfo);
    });
#else
    Q_UNUSED(state);   // wine gives the program the window it asks for itself
#endif
    qint64 pid = 0;
    if (!process.startDetached(&pid))
        return Failure{ENOEXEC, process.errorString()};
    return {};
}

Failure startAsShellDoes(const QString &hostProgram, const QString &workingFolder, const QStringList &args)
{
#ifdef Q_OS_WIN
    const QFileInfo info(hostProgram);
    if (!info.exists())
        return Failure{ENOENT, QStringLiteral("File not found: %1").arg(hostProgram)};
    if (info.isDir())
        return Failure{EISDIR, QStringLiteral("Is a directory: %1").arg(hostProgram)};
    const unsigned long error = win::shellOpen(QDir::toNativeSeparators(info.absoluteFilePath()).toStdWString(),
                                               // Switches such as "/UPDATE", which hold no blank.
                                               args.join(QLatin1Char(' ')).toStdWString(),
                                               QDir::toNativeSeparators(workingFolder).toStdWString());
    if (error != 0)
        return Failure{int(error), QString::fromStdWString(win::errorDescription(error))};
    return {};
#else
    return startDetached(hostProgram, args, workingFolder, WindowState::Normal);
#endif
}

}   // namespace platform
