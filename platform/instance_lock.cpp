#include "platform/instance_lock.h"

#include "platform/dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QSysInfo>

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
    if (candidate->error() != QLockFile::LockFailedError)
        return Outcome::Unavailable;
    // Qt takes a lock for stale only when its owner has gone from this machine. A lock that names
    // this very process was left by one that had its id before (Wine hands the same ids out again),
    // and one made under another host name cannot belong to an instance running here.
    qint64 ownerId = 0;
    QString ownerHost, ownerName;
    if (candidate->getLockInfo(&ownerId, &ownerHost, &ownerName) &&
        (ownerId == QCoreApplication::applicationPid() || ownerHost != QSysInfo::machineHostName()) &&
        candidate->removeStaleLockFile() && candidate->tryLock(0)) {
        file = std::move(candidate);
        return Outcome::Acquired;
    }
    return Outcome::HeldElsewhere;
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
}   // namespace

bool anotherInstanceRunning()
{
    static bool cleanupAdded = false;
    if (!cleanupAdded) {
        addEndOfProgramCleanup(&releaseProgramLock);
        cleanupAdded = true;
    }
    return programLock().acquire() == InstanceLock::Outcome::HeldElsewhere;
}

}   // namespace platform
