/*
 * Keeps one file open and reads it through that handle or descriptor rather than by name. The
 * object alone owns it: readers copy only its value, so none may be used after release or a
 * further hold, which closes it. A failed hold leaves nothing held.
 */
#include "update/held_installer.h"

#include "platform/files/text_file.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <memory>

#ifdef Q_OS_WIN
#include "update/held_file_win.h"

#include <system_error>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace update {

HeldInstaller::~HeldInstaller() { release(); }

#ifdef Q_OS_WIN

platform::Failure HeldInstaller::hold(const QString &hostPath)
{
    // Without this the earlier handle would be overwritten and never closed.
    release();
    unsigned long error = 0;
    handle = win::openHeld(QDir::toNativeSeparators(hostPath).toStdWString(), error);
    if (handle)
        return {};
    return {int(error), QString::fromStdString(std::system_category().message(int(error)))};
}

bool HeldInstaller::held() const { return handle != nullptr; }

ByteReader HeldInstaller::reader() const
{
    // Shared, so copies of the returned function advance together; each call of reader starts
    // again at 0.
    auto offset = std::make_shared<qint64>(0);
    return [file = handle, offset](char *data, qint64 size) {
        const qint64 got = win::readHeldAt(file, *offset, data, size);
        if (got > 0)
            *offset += got;
        return got;
    };
}

bool HeldInstaller::stillNamed(const QString &) const { return handle != nullptr; }

void HeldInstaller::release()
{
    win::closeHeld(handle);
    handle = nullptr;
}

#else

platform::Failure HeldInstaller::hold(const QString &hostPath)
{
    release();
    // O_NOFOLLOW makes a link at the name fail; O_CLOEXEC keeps the descriptor out of programs
    // started later.
    const int opened = ::open(QFile::encodeName(hostPath).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (opened < 0)
        return platform::fileFailure(errno, QFile::OpenError, QStringLiteral("The installer could not be opened"));
    struct stat found = {};
    // Asks about the open descriptor, not the name, so the file checked is the one read. A
    // directory can be opened read-only too, hence the test.
    if (::fstat(opened, &found) != 0 || !S_ISREG(found.st_mode)) {
        ::close(opened);
        return {EINVAL, QStringLiteral("The installer is not a plain file")};
    }
    descriptor = opened;
    return {};
}

bool HeldInstaller::held() const { return descriptor >= 0; }

ByteReader HeldInstaller::reader() const
{
    auto offset = std::make_shared<qint64>(0);
    return [file = descriptor, offset](char *data, qint64 size) -> qint64 {
        // pread leaves the descriptor's own position alone, so readers do not disturb one another.
        const ssize_t got = ::pread(file, data, std::size_t(size), off_t(*offset));
        if (got > 0)
            *offset += got;
        return got;
    };
}

bool HeldInstaller::stillNamed(const QString &hostPath) const
{
    // lstat sees a link itself, so even a link to the held file gives false. Inode numbers are
    // unique only within a device, so both are compared.
    struct stat named = {}, open = {};
    return descriptor >= 0 && ::lstat(QFile::encodeName(hostPath).constData(), &named) == 0 &&
           ::fstat(descriptor, &open) == 0 && S_ISREG(named.st_mode) && named.st_dev == open.st_dev &&
           named.st_ino == open.st_ino;
}

void HeldInstaller::release()
{
    if (descriptor >= 0)
        ::close(descriptor);
    // 0 is a valid descriptor, so -1 marks none, and a second release does nothing.
    descriptor = -1;
}

#endif

}   // namespace update
