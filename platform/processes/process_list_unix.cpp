#include "platform/processes/process_list.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <sys/types.h>
#include <unistd.h>

namespace platform {
namespace {

// The kernel truncates a process's short name to this many characters.
constexpr int kCommLength = 15;

// Up to 64 KiB of a file of /proc/PID, read with plain system calls: a desktop has hundreds of
// processes, and the list is taken each time Tolvane asks whether to start the server.
QByteArray processFile(int folder, const char *name)
{
    const int handle = ::openat(folder, name, O_RDONLY | O_CLOEXEC);
    if (handle < 0)
        return {};
    constexpr qsizetype kMost = qsizetype(64) * 1024;
    QByteArray bytes;
    std::array<char, 4096> chunk{};
    while (bytes.size() < kMost) {
        const ssize_t got = ::read(handle, chunk.data(),
                                   std::size_t(std::min<qsizetype>(qsizetype(chunk.size()), kMost - bytes.size())));
        if (got <= 0)
            break;
        bytes.append(chunk.data(), qsizetype(got));
    }
    ::close(handle);
    return bytes;
}

QString imageOf(int folder)
{
    std::array<char, 4096> target{};
    const ssize_t length = ::readlinkat(folder, "exe", target.data(), target.size());
    QString image = length > 0 && std::size_t(length) < target.size()
                        ? QFile::decodeName(QByteArray(target.data(), qsizetype(length)))
                        : QString();
    // A program whose file was replaced while it runs still carries its old name.
    const QLatin1String deleted(" (deleted)");
    if (image.endsWith(deleted))
        image.chop(deleted.size());
    if (!image.isEmpty())
        return image;
    // Another user's process: only its short name is readable, and that only when not truncated.
    QString comm = QString::fromLocal8Bit(processFile(folder, "comm"));
    if (comm.endsWith(QLatin1Char('\n')))
        comm.chop(1);
    return comm.size() < kCommLength ? comm : QString();
}

bool isNumber(const char *name)
{
    if (*name == '\0')
        return false;
    for (; *name != '\0'; ++name)
        if (*name < '0' || *name > '9')
            return false;
    return true;
}

}   // namespace

QList<ProcessEntry> listProcesses()
{
    QList<ProcessEntry> processes;
    DIR *proc = ::opendir("/proc");
    if (!proc)
        return processes;
    while (const dirent *entry = ::readdir(proc)) {
        if (!isNumber(entry->d_name))
            continue;
        bool numeric = false;
        const uint id = QByteArray(entry->d_name).toUInt(&numeric);
        const int folder = ::openat(::dirfd(proc), entry->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (!numeric || folder < 0)
            continue;   // ended while we looked
        ProcessEntry process;
        process.id = id;
        process.imageName = imageOf(folder);
        const QByteArray commandLine = processFile(folder, "cmdline");
        ::close(folder);
        const QString first = QString::fromLocal8Bit(commandLine.left(commandLine.indexOf('\0')));
        if (!first.isEmpty() && first != process.imageName)
            process.otherNames.append(first);
        if (process.imageName.isEmpty() && process.otherNames.isEmpty())
            continue;   // ended while we looked, or a kernel thread
        processes.append(process);
    }
    ::closedir(proc);
    return processes;
}

namespace {

bool sendSignal(std::uint32_t id, int signal)
{
    // 0 and ids that read as negative would signal whole process groups.
    if (id == 0 || id > std::uint32_t(std::numeric_limits<pid_t>::max()))
        return false;
    return ::kill(pid_t(id), signal) == 0;
}

}   // namespace

bool requestClose(std::uint32_t id) { return sendSignal(id, SIGTERM); }

bool processRunning(std::uint32_t id)
{
    if (id == 0)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(id));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    // The state follows the parenthesised command name, which may itself hold ") ".
    const QByteArray text = stat.read(4096);
    const qsizetype close = text.lastIndexOf(')');
    return close >= 0 && text.mid(close + 2, 1) != "Z" && text.mid(close + 2, 1) != "X";
}

bool terminateProcess(std::uint32_t id) { return sendSignal(id, SIGKILL); }

}   // namespace platform
