#include "update/programs.h"

#include "build_settings.h"

#include "update/process_match.h"

#include "platform/processes/process_list.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace update::programs {

bool mainProgramRuns(const QString &name) { return !matchingProcesses(platform::listProcesses(), name).isEmpty(); }

void stopProcess(const QString &name, int closeWaitMs, const std::function<bool()> &givenUp)
{
    if (name.isEmpty())
        return;
    QList<std::uint32_t> asked;
    for (std::uint32_t id : matchingProcesses(platform::listProcesses(), name)) {
        if (platform::requestClose(id))
            asked.append(id);
        else
            platform::terminateProcess(id);
    }
    const QDeadlineTimer deadline(closeWaitMs);
    const auto anyRunning = [&asked] {
        return std::any_of(asked.begin(), asked.end(), [](std::uint32_t id) { return platform::processRunning(id); });
    };
    const auto stopWaiting = [&givenUp] { return givenUp && givenUp(); };
    while (anyRunning() && !deadline.hasExpired()) {
        QEventLoop wait;
        QTimer::singleShot(50, &wait, &QEventLoop::quit);
        wait.exec();
        if (stopWaiting())
            return;
    }
    // Listed again, so that an id taken over by another program meanwhile is left alone.
    for (std::uint32_t id : matchingProcesses(platform::listProcesses(), name))
        if (asked.contains(id))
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

}   // namespace update::programs
