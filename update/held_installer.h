#pragma once
// The installer held from its verification until it has started, so that the file that starts is
// the file that was verified, though every program of the user may write the program folder. On
// Windows it is opened so that no other program may write, rename or delete it while it is held,
// and read through that handle. Elsewhere, where no open file keeps others from changing it, it is
// read through an open descriptor, and before its start it is checked to be still the file at its
// name and verified once more. QtCore only.
#include "update/signature.h"

#include "platform/failure.h"

#include <QString>

namespace update {

class HeldInstaller {
public:
    HeldInstaller() = default;
    ~HeldInstaller();
    HeldInstaller(const HeldInstaller &) = delete;
    HeldInstaller &operator=(const HeldInstaller &) = delete;

    // Holds the plain file at hostPath (a link there is refused, never followed), after letting go
    // of any file held before.
    platform::Failure hold(const QString &hostPath);
    bool held() const;
    // Reads the held file from its start; safe on another thread while the hold lasts.
    ByteReader reader() const;
    // Whether hostPath still names the held file itself: always so on Windows, where nothing can
    // take its name while it is held.
    bool stillNamed(const QString &hostPath) const;
    // Lets go; safe at any time and more than once.
    void release();

private:
#ifdef Q_OS_WIN
    void *handle = nullptr;
#else
    int descriptor = -1;
#endif
};

}   // namespace update
