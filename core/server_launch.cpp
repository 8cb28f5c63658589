#include "core/server_launch.h"

#include "core/init_writer.h"

#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/process_start.h"
#include "platform/text_file.h"

#include <QDir>
#include <QFileInfo>

namespace core {

bool gameInstalled()
{
    return QFileInfo(platform::hostPath(platform::joinWindows(platform::haloDir(), QStringLiteral("haloce.exe"))))
        .isFile();
}

QString startQuestion() { return QStringLiteral("Would you like to start the Halo CE dedicated server now?"); }

platform::Failure startServerThroughScript(QWidget *parent)
{
    if (!gameInstalled())
        return {};
    if (!platform::askYesNo(startQuestion(), parent))
        return {};
    const QString script = QDir(platform::appDir()).filePath(QStringLiteral("Start-Halo-Server.bat"));
    platform::Failure failure = platform::writeLines(script, {startScriptLine(platform::haloDir())});
    if (failure.number != 0)
        return failure;
    return platform::startDetached(script, {}, platform::appDir(), platform::WindowState::Minimized);
}

platform::Failure startServerDirectly(QWidget *parent, const QString &initFileHost, bool *started)
{
    if (started)
        *started = false;
    if (!platform::askYesNo(startQuestion(), parent))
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

bool reportedWriterFailure(const platform::Failure &failure, QWidget *parent)
{
    if (failure.number == 0)
        return false;
    platform::warn(writerFailureMessage(failure.description), parent);
    return true;
}

}   // namespace core
