// The system's side of an elevated step on Windows, over the Win32 layer.
#include "platform/elevated_file_step_system.h"
#include "platform/elevated_file_step_win.h"
#include "platform/process_start_win.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>

#include <vector>

namespace platform {
namespace {

// Carries Qt paths and arguments to the Win32 layer as wide strings and turns its answers into the
// structs the callers use, keeping no state between calls. The rights check only looks. A run
// starts the second process, waits for it and closes its handle, ending as declined, failed to
// start, or with an exit code.
std::wstring native(const QString &path) { return QDir::toNativeSeparators(path).toStdWString(); }

}   // namespace

PathFacts pathFacts(const QString &hostPath)
{
    const win::FileFacts facts = win::fileFacts(native(hostPath));
    PathFacts result;
    result.exists = facts.exists;
    result.plainFile = facts.plainFile;
    result.link = facts.reparsePoint;
    result.hardLinks = static_cast<int>(facts.hardLinks);
    result.size = static_cast<qint64>(facts.size);
    // Comes without the long-path prefix: \\?\C:\Game\a.txt arrives as C:\Game\a.txt.
    result.resolved = QString::fromStdWString(facts.finalPath);
    return result;
}

bool runsElevated() { return win::processElevated(); }

bool rightsRefuse(const ElevatedFileStep &step)
{
    if (win::processElevated())
        return false;   // administrator rights would add nothing
    const std::wstring target = native(step.target);
    // A copy is probed as a write, since it too puts a file at the target; its source is not
    // looked at.
    return step.kind == FileStepKind::Delete ? win::deleteRefused(target) : win::writeRefused(target);
}

ElevatedRun runElevated(const QStringList &arguments)
{
    std::vector<std::wstring> parts;
    for (const QString &argument : arguments)
        parts.push_back(argument.toStdWString());
    ElevatedRun run;
    const win::ElevatedStart start =
        win::startElevated(native(QCoreApplication::applicationFilePath()), win::commandLine(parts),
                           native(QCoreApplication::applicationDirPath()), win::activeWindow());
    // Tested before the general error, or a No would be reported as a failed start.
    if (start.error == 1223) {   // ERROR_CANCELLED: No at the consent prompt
        run.declined = true;
        return run;
    }
    if (start.error != 0) {
        run.startFailure.number = static_cast<int>(start.error);
        run.startFailure.description = QString::fromStdWString(win::errorDescription(start.error));
        return run;
    }
    // The step takes a moment; meanwhile the windows are drawn but take no input.
    unsigned long code = 0;
    // Each wait lasts at most 50 ms, so drawing resumes between waits; code is set only once the
    // process has ended.
    while (!win::waitForEnd(start.process, 50, code))
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
    win::closeProcess(start.process);
    // An exit code that could not be read arrives as 0xFFFFFFFF and becomes -1, which is no
    // StepExit value.
    run.exitCode = static_cast<int>(code);
    return run;
}

}   // namespace platform
