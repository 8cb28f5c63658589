#include "maps/map_files.h"

#include "platform/files/paths.h"
#include "platform/files/text_file.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace maps {
namespace {

std::filesystem::path fsPath(const QString &hostPath)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(hostPath.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(hostPath).toStdString());
#endif
}

constexpr qint64 copyChunk = qint64(1024) * 1024;

bool plainFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

}   // namespace

std::optional<QString> fileInFolder(const QString &hostFolder, const QString &name)
{
    if (!plainFileName(name))
        return std::nullopt;
    return platform::hostFileIn(hostFolder, name);
}

std::optional<QString> targetInFolder(const QString &hostFolder, const QString &name)
{
    if (!plainFileName(name))
        return std::nullopt;
    const QDir folder(hostFolder);
    const QString exact = platform::hostFileIn(hostFolder, name);
    if (QFileInfo::exists(exact) || QFileInfo(exact).isSymLink())
        return exact;
    QString match;
    const QStringList entries = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // Two entries that differ only in letter case: neither is the one meant.
        if (!match.isEmpty())
            return exact;
        match = entry;
    }
    return platform::hostFileIn(hostFolder, match.isEmpty() ? name : match);
}

std::optional<qint64> fileLength(const QString &hostPath)
{
    const QFileInfo info(hostPath);
    if (!info.isFile())
        return std::nullopt;
    return info.size();
}

bool sameFile(const QString &firstHost, const QString &secondHost)
{
    std::error_code error;
    const bool same = std::filesystem::equivalent(fsPath(firstHost), fsPath(secondHost), error);
    return !error && same;
}

namespace {

platform::Failure failureOf(const QFileDevice &file, int savedErrno)
{
    return platform::fileFailure(savedErrno, file.error(), file.errorString());
}

platform::Failure systemFailure(int number)
{
    return platform::fileFailure(number, 0, QString::fromLocal8Bit(std::strerror(number)));
}

}   // namespace

platform::Failure copyMapFile(const QString &sourceHost, const QString &targetHost)
{
    const QFileInfo source(sourceHost);
    if (!source.isFile())
        return systemFailure(source.exists() ? EISDIR : ENOENT);
    if (QFileInfo(targetHost).isDir())
        return systemFailure(EISDIR);
    // Copying a file onto itself would replace it by an empty copy of what is being read.
    if (sameFile(sourceHost, targetHost))
        return platform::Failure{EEXIST, QStringLiteral("The file is already there: it would be copied onto itself")};
    QFile from(sourceHost);
    errno = 0;
    if (!from.open(QIODevice::ReadOnly))
        return failureOf(from, errno);
    // The copy is written to a temporary file beside the target and renamed over it at the end;
    // until then, and after any failure, the old target is untouched.
    QSaveFile target(targetHost);
    target.setDirectWriteFallback(false);
    errno = 0;
    if (!target.open(QIODevice::WriteOnly))
        return failureOf(target, errno);
    QByteArray buffer(int(copyChunk), Qt::Uninitialized);
    for (;;) {
        errno = 0;
        const qint64 read = from.read(buffer.data(), copyChunk);
        if (read < 0) {
            platform::Failure failure = failureOf(from, errno);
            target.cancelWriting();
            return failure;
        }
        if (read == 0)
            break;
        errno = 0;
        if (target.write(buffer.constData(), read) != read) {
            platform::Failure failure = failureOf(target, errno);
            target.cancelWriting();
            return failure;
        }
    }
    // The last part may still sit in the buffer, and a failure to write it inside commit() would
    // go unnoticed there and put a short map in place of the old one: flush it first.
    errno = 0;
    if (!target.flush()) {
        platform::Failure failure = failureOf(target, errno);
        target.cancelWriting();
        return failure;
    }
    errno = 0;
    if (!target.commit())
        return failureOf(target, errno);
    return {};
}

MoveOutcome moveMapFile(const QString &sourceHost, const QString &targetHost)
{
    if (platform::Failure copied = copyMapFile(sourceHost, targetHost); copied.number != 0)
        return {MoveResult::CopyFailed, copied};
    // A source that vanished after the copy leaves the map where the user wanted it.
    const DeleteOutcome deleted = deleteMapFile(sourceHost);
    if (deleted.result == DeleteResult::Refused)
        return {MoveResult::DeleteFailed, deleted.failure};
    return {};
}

DeleteOutcome deleteMapFile(const QString &hostPath)
{
    const QFileInfo info(hostPath);
    if (!info.exists() && !info.isSymLink())
        return {DeleteResult::Missing, systemFailure(ENOENT)};
    if (info.isDir() && !info.isSymLink())
        return {DeleteResult::Refused, systemFailure(EISDIR)};
    QFile file(hostPath);
    errno = 0;
    if (!file.remove())
        return {DeleteResult::Refused, failureOf(file, errno)};
    return {};
}

}   // namespace maps
