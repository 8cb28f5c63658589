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

InstanceLock::Outcome InstanceLock::acquire()
{
    if (held())
        return Outcome::Acquired;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return Outcome::Unavailable;
    const auto take = [this](std::unique_ptr<QLockFile> &candidate) {
        if (!candidate->tryLock(0))
            return false;
        file = std::move(candidate);
        return true;
    };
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
#ifdef Q_OS_WIN
    // A read-only file cannot be deleted, held or not: made writable it can, unless a running
    // instance holds it open.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner | QFile::WriteUser);
    if (candidate->removeStaleLockFile())
        return take(candidate) ? Outcome::Acquired : Outcome::HeldElsewhere;
    return QFileInfo(path).isDir() ? Outcome::Unavailable : Outcome::HeldElsewhere;
#else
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
#endif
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
