/*
 * Asks whether to start the dedicated server, starts it through a script or directly, and reports
 * what went wrong. Both ways put the question through startWanted and hand back a Failure instead
 * of showing a box themselves. Its number is 0 when there is nothing to report, and
 * reportedWriterFailure relies on that to tell whether to warn.
 */
#include "core/server_launch.h"

#include "core/init_writer.h"
#include "core/running_server.h"

#include "platform/dialogs.h"
#include "platform/files/paths.h"
#include "platform/processes/process_start.h"
#include "platform/files/text_file.h"

#include <QDir>
#include <QFileInfo>

namespace core {

bool gameInstalled()
{
    return QFileInfo(platform::hostPath(platform::joinWindows(platform::haloDir(), QStringLiteral("haloce.exe"))))
        .isFile();
}

namespace {

// Asks before a start; a server of the game folder that already runs is told, and then only Yes
// (never Enter alone) starts another.
bool startWanted(QWidget *parent)
{
    const RunningServer running =
        runningServer(platform::listProcesses(), platform::hostPath(serverProgram(platform::haloDir())));
    // UnknownFolder makes No the default too, since a bare haloceded.exe may well be this folder's
    // server.
    return platform::askYesNo(startQuestion(running), parent, platform::Icon::Question,
                              running == RunningServer::None ? platform::Answer::Yes : platform::Answer::No);
}

}   // namespace

platform::Failure startServerThroughScript(QWidget *parent)
{
    // A game that is not installed and a No both give an empty failure, so the caller has nothing
    // to report in either case.
    if (!gameInstalled())
        return {};
    if (!startWanted(parent))
        return {};
    const QString script = QDir(platform::appDir()).filePath(QStringLiteral("Start-Halo-Server.bat"));
    // Written anew for each start so that it follows the present game folder. If that fails,
    // nothing is started: a script left from an earlier start could name another folder.
    platform::Failure failure = platform::writeLines(script, {startScriptLine(platform::haloDir())});
    if (failure.number != 0)
        return failure;
    return platform::startDetached(script, {}, platform::appDir(), platform::WindowState::Minimized);
}

platform::Failure startServerDirectly(QWidget *parent, const QString &initFileHost, bool *started)
{
    // Cleared before the question so that a No leaves it false; the failure number is 0 both then
    // and after a successful start, and cannot tell the two apart.
    if (started)
        *started = false;
    if (!startWanted(parent))
        return {};
    const QString haloDir = platform::haloDir();
    // The server reads init.txt from its working folder unless told which file to run.
    platform::Failure failure = platform::startDetached(platform::hostPath(serverProgram(haloDir)),
                                                        {QStringLiteral("-exec"), platform::windowsPath(initFileHost)},
                                                        platform::hostPath(haloDir), platform::WindowState::Minimized);
    if (started)
        *started = failure.number == 0;
    return failure;
}

bool reportedWriterFailure(const platform::Failure &failure, QWidget *parent, const QString &fileName)
{
    if (failure.number == 0)
        return false;
#ifdef Q_OS_WIN
    const bool windows = true;
#else
    const bool windows = false;
#endif
    platform::warn(writerFailureMessage(failure.description,
                                        fileName.isEmpty() ? QString() : platform::oldFileNote(failure, fileName),
                                        windows),
                   parent);
    return true;
}

}   // namespace core
