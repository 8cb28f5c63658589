// Starting a program off Windows, where wine runs the Windows programs.
#include "platform/processes/process_start.h"
#include "platform/processes/process_start_system.h"

#include <QProcess>

namespace platform {

void setWindowState(QProcess &process, WindowState state)
{
    Q_UNUSED(process);
    Q_UNUSED(state);   // wine gives the program the window it asks for itself
}

Failure startAsShellDoes(const QString &hostProgram, const QString &workingFolder, const QStringList &args)
{
    return startDetached(hostProgram, args, workingFolder, WindowState::Normal);
}

}   // namespace platform
