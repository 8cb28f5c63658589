#include "instance_lock.h"

#include "dialogs.h"

#include <QDir>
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
    auto candidate = std::make_unique<QLockFile>(path);
    // Only a dead owner makes a lock stale: an instance may run for days.
    candidate->setStaleLockTime(0);
    if (candidate->tryLock(0)) {
        file = std::move(candidate);
        return Outcome::Acquired;
    }
    return candidate->error() == QLockFile::LockFailedError ? Outcome::HeldElsewhere
                                                            : Outcome::Unavailable;
}

void InstanceLock::release()
{
    if (file)
        file->unlock();
    file.reset();
}

bool InstanceLock::held() const { return file && file->isLocked(); }

QString instanceLockPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Tolvane/instance.lock");
}

namespace {
InstanceLock &programLock()
{
    static InstanceLock lock(instanceLockPath());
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
    return programLock().acquire() == InstanceLock::Outcome::HeldElsewhere;
}

} // namespace platform
