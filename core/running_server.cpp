/*
 * Decides whether the dedicated server already runs and words the question asked before a start.
 * runningServer gathers the names under which each process may be known, judged rates each name
 * against the game folder's program, and the strongest rating is the answer. That answer is then
 * what startQuestion turns into text. Nothing is kept between calls, so a result is only as fresh
 * as the process list passed in.
 */
#include "core/running_server.h"

#include "platform/files/paths.h"

#include <QDir>
#include <algorithm>

namespace core {
namespace {

constexpr QLatin1StringView kServerName("haloceded.exe");

qsizetype lastSeparator(const QString &path)
{
    // Gives -1 for a name without separators, so that adding 1 in judged starts at 0 and keeps the
    // whole name.
    return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}

// Wine runs every Windows program through its loader, which shows the program's Windows path as
// its first command-line word.
bool isWineLoader(const QString &image)
{
    const QString name = image.mid(image.lastIndexOf(QLatin1Char('/')) + 1);
    return name == u"wine" || name == u"wine64" || name == u"wine-preloader" || name == u"wine64-preloader";
}

bool isAbsolute(const QString &path)
{
    // C:\Games\haloceded.exe counts as a full path; Games\haloceded.exe does not, and judged then
    // answers UnknownFolder for it.
    const bool drive = path.size() >= 3 && path[0].isLetter() && path[1] == QLatin1Char(':') &&
                       (path[2] == QLatin1Char('\\') || path[2] == QLatin1Char('/'));
    return drive || path.startsWith(QLatin1Char('/'));
}

// How one name of a process stands to the server program.
RunningServer judged(const QString &name, const QString &serverHost)
{
    const qsizetype separator = lastSeparator(name);
    if (name.mid(separator + 1).compare(kServerName, Qt::CaseInsensitive) != 0)
        return RunningServer::None;
    if (!isAbsolute(name))
        return RunningServer::UnknownFolder;
    // Both paths are cleaned first, so a doubled separator or a ".." step does not make one file
    // look like two. A full path to another folder's server gives None.
    const QString host = QDir::cleanPath(platform::hostPath(name));
    return host.compare(QDir::cleanPath(serverHost), Qt::CaseInsensitive) == 0 ? RunningServer::ThisFolder
                                                                               : RunningServer::None;
}

}   // namespace

RunningServer runningServer(const QList<platform::ProcessEntry> &processes, const QString &serverHost)
{
    RunningServer found = RunningServer::None;
    for (const platform::ProcessEntry &process : processes) {
        // The other names are added for Wine's loader alone; a different program that merely has
        // haloceded.exe among them is not taken for the server.
        QStringList names{process.imageName};
        if (isWineLoader(process.imageName))
            names += process.otherNames;
        for (const QString &name : names) {
            const RunningServer one = judged(name, serverHost);
            if (one == RunningServer::ThisFolder)
                return one;
            // Remembered while the loop goes on, since a later process may still turn out to be
            // ThisFolder.
            if (one == RunningServer::UnknownFolder)
                found = one;
        }
    }
    return found;
}

QString startQuestion(RunningServer running)
{
    switch (running) {
    case RunningServer::ThisFolder:
        return QStringLiteral("The Halo CE dedicated server of this game folder (haloceded.exe) is already running, "
                              "and a second one on the same port would fail.\r\n\r\nWould you like to start "
                              "another one anyway?");
    case RunningServer::UnknownFolder:
        return QStringLiteral("A Halo CE dedicated server (haloceded.exe) is already running, and a second one "
                              "on the same port would fail.\r\n\r\nWould you like to start another one anyway?");
    case RunningServer::None: break;
    }
    return QStringLiteral("Would you like to start the Halo CE dedicated server now?");
}

}   // namespace core
