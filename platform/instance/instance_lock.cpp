#include "platform/instance/instance_lock.h"

#include "platform/dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

namespace platform {

InstanceLock::InstanceLock(const QString &lockFilePath) : path(lockFilePath) {}

InstanceLock::~InstanceLock() = default;

bool InstanceLock::take(std::unique_ptr<QLockFile> &candidate)
{
    if (!candidate->tryLock(0))
        return false;
    file = std::move(candidate);
    return true;
}

InstanceLock::Outcome InstanceLock::acquire()
{
    if (held())
        return Outcome::Acquired;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return Outcome::Unavailable;
    auto candidate = std::make_unique<QLockFile>(path);
    // Only a dead owner makes a lock stale: an instance may run for days.
    candidate->setStaleLockTime(0);
    if (take(candidate))
        return Outcome::Acquired;
    if (candidate->error() != QLockFile::LockFailedError)
        return Outcome::Unavailable;
    // Whether an instance runs is told by the system's lock on the file, not by what the file says:
    // the instance holding it keeps it locked (an exclusive lock on Unix, opened without sharing on
    // Windows), and the system lets go when that process ends, however it ends. The file is removed
    // only when no process holds it, whatever it holds: nothing (a power cut), damaged text, or the
    // id of a process that is not Tolvane (ids are handed out again, by Wine too).
    if (candidate->removeStaleLockFile())
        return take(candidate) ? Outcome::Acquired : Outcome::HeldElsewhere;
    return acquireNotRemoved(candidate);
}

void InstanceLock::release()
{
    if (file)
        file->unlock();
    file.reset();
}

bool InstanceLock::held() const { return file && file->isLocked(); }

QString instanceLockPath(OneAtATime program)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           (program == OneAtATime::Updater ? QStringLiteral("/Tolvane/update.lock")
                                           : QStringLiteral("/Tolvane/instance.lock"));
}

namespace {
InstanceLock &programLock(OneAtATime program)
{
    static InstanceLock tolvane(instanceLockPath(OneAtATime::Tolvane));
    static InstanceLock updater(instanceLockPath(OneAtATime::Updater));
    return program == OneAtATime::Updater ? updater : tolvane;
}
void releaseProgramLocks()
{
    programLock(OneAtATime::Tolvane).release();
    programLock(OneAtATime::Updater).release();
}
}   // namespace

bool anotherInstanceRunning(OneAtATime program)
{
    static bool cleanupAdded = false;
    if (!cleanupAdded) {
        addEndOfProgramCleanup(&releaseProgramLocks);
        cleanupAdded = true;
    }
    return programLock(program).acquire() == InstanceLock::Outcome::HeldElsewhere;
}

}   // namespace platform
