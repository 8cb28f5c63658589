#include "instance_lock.h"

#include "dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

namespace platform {

Instance_Lock::Instance_Lock(const QString &lockFilePath) : path(lockFilePath) {}

Instance_Lock::~Instance_Lock() = default;

Instance_Lock::Outcome Instance_Lock::acquire()
{
    if (held())
        return Outcome::Acquired;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return Outcome::Unavailable;
    auto candidate = std::make_unique<QLockFile>(path);
    // Only a dead owner makes a lock stale: an instance may run for days.
    candidate->setStaleLockTime(0);
    if (candidate->tryLock(0)) {
        file = std::move(candidate);
        return Outcome::Acquired;
    }
    return candidate->error() == QLockFile::LockFailedError ? Outcome::Held_Elsewhere
                                                            : Outcome::Unavailable;
}

void Instance_Lock::release()
{
    if (file)
        file->unlock();
    file.reset();
}

bool Instance_Lock::held() const { return file && file->isLocked(); }

QString instanceLockPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Tolvane/instance.lock");
}

namespace {
Instance_Lock &programLock()
{
    static Instance_Lock lock(instanceLockPath());
    return lock;
}
void releaseProgramLock() { programLock().release(); }
} // namespace

bool anotherInstanceRunning()
{
    static bool cleanupAdded = false;
    if (!cleanupAdded) {
        addEndOfProgramCleanup(&releaseProgramLock);
        cleanupAdded = true;
    }
    return programLock().acquire() == Instance_Lock::Outcome::Held_Elsewhere;
}

} // namespace platform
