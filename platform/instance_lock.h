#pragma once
// One running Tolvane per user. A lock file in the user's configuration folder holds the owner's
// process id; a lock left by a process that no longer runs (a crash, a kill) counts as free.
#include <QString>

#include <memory>

class QLockFile;

namespace platform {

class Instance_Lock {
public:
    enum class Outcome {
        Acquired,        // this process holds the lock now
        Held_Elsewhere,  // a running process holds it
        Unavailable,     // the lock file cannot be made at all (no folder, no rights)
    };

    explicit Instance_Lock(const QString &lockFilePath);
    ~Instance_Lock();
    Instance_Lock(const Instance_Lock &) = delete;
    Instance_Lock &operator=(const Instance_Lock &) = delete;

    Outcome acquire();
    void release();
    bool held() const;

private:
    QString path;
    std::unique_ptr<QLockFile> file;
};

// The lock file of Tolvane for the current user.
QString instanceLockPath();

// Takes the program's lock for the rest of the run and gives true when an earlier instance of the
// same user still runs. A lock that cannot be made at all does not refuse the start: the check
// then cannot see anything, and refusing would lock the user out for a reason that is not true.
// The lock is released when the program ends through platform::endProgram or returns from main.
bool anotherInstanceRunning();

} // namespace platform
