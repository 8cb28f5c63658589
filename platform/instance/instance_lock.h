#pragma once
// One running Tolvane per user, and one updater. A lock file in the user's configuration folder, held locked by the
// system for as long as its owner runs; a lock file that no live process holds (left by a crash, a
// kill or a power cut, empty, damaged or naming another program) counts as free.
#include <QString>

#include <memory>

class QLockFile;

namespace platform {

class InstanceLock {
public:
    enum class Outcome {
        Acquired,   // this process holds the lock now
        HeldElsewhere,   // a running process holds it
        Unavailable,   // the lock file cannot be made or taken at all (no folder, no rights)
    };

    explicit InstanceLock(const QString &lockFilePath);
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    Outcome acquire();
    void release();
    bool held() const;

private:
    // Locks candidate and keeps it as this instance's lock; false when it cannot be locked now.
    bool take(std::unique_ptr<QLockFile> &candidate);
    // The rest of acquire once the file at path, which a process may still hold, could not be
    // removed as a stale lock: what that tells differs between the systems.
    Outcome acquireNotRemoved(std::unique_ptr<QLockFile> &candidate);

    QString path;
    std::unique_ptr<QLockFile> file;
};

// The programs of which a user runs one at a time, each with a lock of its own.
enum class OneAtATime { Tolvane, Updater };

// The program's lock file for the current user, in the user's configuration folder:
// Tolvane/instance.lock for Tolvane, Tolvane/update.lock for the updater.
QString instanceLockPath(OneAtATime program = OneAtATime::Tolvane);

// Takes the program's lock for the rest of the run and gives true when an earlier instance of the
// same user still runs. A lock that cannot be made at all does not refuse the start: the check
// then cannot see anything, and refusing would lock the user out for a reason that is not true.
// The lock is released when the program ends through platform::endProgram or returns from main.
bool anotherInstanceRunning(OneAtATime program = OneAtATime::Tolvane);

}   // namespace platform
