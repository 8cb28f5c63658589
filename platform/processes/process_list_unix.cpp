#include "platform/processes/process_list.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <limits>
#include <sys/types.h>

namespace platform {
namespace {

// The kernel truncates a process's short name to this many characters.
constexpr int kCommLength = 15;

QString processFile(const QString &folder, const char *name)
{
    QFile file(folder + QLatin1Char('/') + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(file.read(qint64(64) * 1024));
}

QString imageOf(const QString &folder)
{
    QString image = QFileInfo(folder + QStringLiteral("/exe")).symLinkTarget();
    // A program whose file was replaced while it runs still carries its old name.
    const QLatin1String deleted(" (deleted)");
    if (image.endsWith(deleted))
        image.chop(deleted.size());
    if (!image.isEmpty())
        return image;
    // Another user's process: only its short name is readable, and that only when not truncated.
    QString comm = processFile(folder, "comm");
    if (comm.endsWith(QLatin1Char('\n')))
        comm.chop(1);
    return comm.size() < kCommLength ? comm : QString();
}

}   // namespace

QList<ProcessEntry> listProcesses()
{
    QList<ProcessEntry> processes;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString &entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        const uint id = entry.toUInt(&numeric);
        if (!numeric)
            continue;
        const QString folder = proc.filePath(entry);
        ProcessEntry process;
        process.id = id;
        process.imageName = imageOf(folder);
        const QString commandLine = processFile(folder, "cmdline");
        const QString first = commandLine.section(QChar(0), 0, 0);
        if (!first.isEmpty() && first != process.imageName)
            process.otherNames.append(first);
        if (process.imageName.isEmpty() && process.otherNames.isEmpty())
            continue;   // ended while we looked, or a kernel thread
        processes.append(process);
    }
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
