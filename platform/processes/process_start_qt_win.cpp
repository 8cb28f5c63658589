// Starting a program on Windows, over the Win32 layer: the window state through the creation
// arguments, and the shell's start.
#include "platform/processes/process_start.h"
#include "platform/processes/process_start_system.h"
#include "platform/processes/process_start_win.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <cerrno>

namespace platform {

void setWindowState(QProcess &process, WindowState state)
{
    // The show command, and a console window of its own for a console program.
    process.setCreateProcessArgumentsModifier([state](QProcess::CreateProcessArguments *arguments) {
        win::applyWindowState(state == WindowState::Minimized ? win::StartWindow::Minimized : win::StartWindow::Normal,
                              arguments->flags, *arguments->startupInfo);
    });
}

Failure startAsShellDoes(const QString &hostProgram, const QString &workingFolder, const QStringList &args)
{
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
}

}   // namespace platform
