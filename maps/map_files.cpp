#include "maps/map_files.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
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

constexpr qint64 copyChunk = 1024 * 1024;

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
    return QDir(hostFolder).filePath(name);
}

std::optional<QString> targetInFolder(const QString &hostFolder, const QString &name)
{
    if (!plainFileName(name))
        return std::nullopt;
    const QDir folder(hostFolder);
    if (QFileInfo::exists(folder.filePath(name)) || QFileInfo(folder.filePath(name)).isSymLink())
        return folder.filePath(name);
    QString match;
    const QStringList entries = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // Two entries that differ only in letter case: neither is the one meant.
        if (!match.isEmpty())
            return folder.filePath(name);
        match = entry;
    }
    return folder.filePath(match.isEmpty() ? name : match);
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

bool copyMapFile(const QString &sourceHost, const QString &targetHost)
{
    if (!QFileInfo(sourceHost).isFile() || QFileInfo(targetHost).isDir())
        return false;
    // Copying a file onto itself would replace it by an empty copy of what is being read.
    if (sameFile(sourceHost, targetHost))
        return false;
    QFile source(sourceHost);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    // The copy is written to a temporary file beside the target and renamed over it at the end;
    // until then, and after any failure, the old target is untouched.
    QSaveFile target(targetHost);
    target.setDirectWriteFallback(false);
    if (!target.open(QIODevice::WriteOnly))
        return false;
    QByteArray buffer(int(copyChunk), Qt::Uninitialized);
    for (;;) {
        const qint64 read = source.read(buffer.data(), copyChunk);
        if (read < 0) {
            target.cancelWriting();
            return false;
        }
        if (read == 0)
            break;
        if (target.write(buffer.constData(), read) != read) {
            target.cancelWriting();
            return false;
        }
    }
    // The last part may still sit in the buffer, and a failure to write it inside commit() would
    // go unnoticed there and put a short map in place of the old one: flush it first.
    if (!target.flush()) {
        target.cancelWriting();
        return false;
    }
    return target.commit();
}

MoveResult moveMapFile(const QString &sourceHost, const QString &targetHost)
{
    if (!copyMapFile(sourceHost, targetHost))
        return MoveResult::CopyFailed;
    // A source that vanished after the copy leaves the map where the user wanted it.
    return deleteMapFile(sourceHost) == DeleteResult::Refused ? MoveResult::DeleteFailed : MoveResult::Moved;
}

DeleteResult deleteMapFile(const QString &hostPath)
{
    const QFileInfo info(hostPath);
    if (!info.exists() && !info.isSymLink())
        return DeleteResult::Missing;
    if (info.isDir() && !info.isSymLink())
        return DeleteResult::Refused;
    return QFile::remove(hostPath) ? DeleteResult::Deleted : DeleteResult::Refused;
}

}   // namespace maps
