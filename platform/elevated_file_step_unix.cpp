// The system's side of an elevated step off Windows: the file system's facts only; there is no
// consent prompt to ask.
#include "platform/elevated_file_step_system.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace platform {

PathFacts pathFacts(const QString &hostPath)
{
    PathFacts facts;
    struct stat status {};
    if (::lstat(QFile::encodeName(hostPath).constData(), &status) != 0)
        return facts;
    facts.exists = true;
    facts.link = S_ISLNK(status.st_mode);
    // A link to nothing exists as a name, and is no plain file.
    if (facts.link && ::stat(QFile::encodeName(hostPath).constData(), &status) != 0)
        return facts;
    facts.plainFile = S_ISREG(status.st_mode);
    facts.hardLinks = static_cast<int>(status.st_nlink);
    facts.size = static_cast<qint64>(status.st_size);
    facts.resolved = QFileInfo(hostPath).canonicalFilePath();
    return facts;
}

bool runsElevated() { return false; }

bool rightsRefuse(const ElevatedFileStep &) { return false; }

ElevatedRun runElevated(const QStringList &)
{
    ElevatedRun run;
    run.startFailure.number = 1;
    run.startFailure.description = QStringLiteral("This system has no way to run a program with administrator rights");
    return run;
}

}   // namespace platform
