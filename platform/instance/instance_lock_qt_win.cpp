// The instance lock on Windows, where a file opened without sharing is what holds it.
#include "platform/instance/instance_lock.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>

namespace platform {

InstanceLock::Outcome InstanceLock::acquireNotRemoved(std::unique_ptr<QLockFile> &candidate)
{
    // A read-only file cannot be deleted, held or not: made writable it can, unless a running
    // instance holds it open.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner | QFile::WriteUser);
    if (candidate->removeStaleLockFile())
        return take(candidate) ? Outcome::Acquired : Outcome::HeldElsewhere;
    return QFileInfo(path).isDir() ? Outcome::Unavailable : Outcome::HeldElsewhere;
}

}   // namespace platform
