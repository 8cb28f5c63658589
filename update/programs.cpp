#include "programs.h"

#include "build_settings.h"

#include "process_match.h"

#include "platform/process_list.h"

namespace update::programs {

void stopProcess(const QString &name)
{
    if (name.isEmpty())
        return;
    for (std::uint32_t id : matchingProcesses(platform::listProcesses(), name))
        platform::terminateProcess(id);
}

QString mainProgramFileName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("Tolvane.exe");
#else
    return QStringLiteral("Tolvane");
#endif
}

QString updaterVersion() { return QString::fromLatin1(buildSettings::updateVersion); }

} // namespace update::programs
