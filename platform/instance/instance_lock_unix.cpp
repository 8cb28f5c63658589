// The instance lock off Windows, where an exclusive lock on the file is what holds it.
#include "platform/instance/instance_lock.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>

namespace platform {

InstanceLock::Outcome InstanceLock::acquireNotRemoved(std::unique_ptr<QLockFile> &candidate)
{
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return take(candidate) ? Outcome::Acquired : Outcome::HeldElsewhere;   // it went meanwhile
    // Opened for writing but not locked: a running process holds the lock.
    QFile existing(path);
    if (existing.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly))
        return Outcome::HeldElsewhere;
    // A file this user cannot open for writing (a folder in its place, a read-only or another
    // user's file) is none that an instance of this user holds: it goes if it can, and otherwise
    // the check sees nothing rather than refusing every start.
    if (QFile::remove(path) && take(candidate))
        return Outcome::Acquired;
    return Outcome::Unavailable;
}

}   // namespace platform
