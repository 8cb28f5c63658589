#include "update/folder_files.h"

#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <system_error>

#ifdef Q_OS_WIN
#include "update/folder_files_win.h"
#else
#include <cstdio>
#endif

namespace update::folderFiles {
namespace {

// Whether anything, a dangling link included, has that name.
bool nameTaken(const QString &hostPath)
{
    const QFileInfo info(hostPath);
    return info.exists() || info.isSymLink();
}

}   // namespace

platform::Failure removeName(const QString &hostPath)
{
    QFile file(hostPath);
    errno = 0;
    if (file.remove() || !nameTaken(hostPath))
        return {};
    return platform::fileFailure(errno, file.error(), file.errorString());
}

platform::Failure renameOver(const QString &from, const QString &to)
{
#ifdef Q_OS_WIN
    const unsigned long error =
        win::moveReplacing(QDir::toNativeSeparators(from).toStdWString(), QDir::toNativeSeparators(to).toStdWString());
    if (error == 0)
        return {};
    return {int(error), QString::fromStdString(std::system_category().message(int(error)))};
#else
    // rename() replaces the name to, whatever it is, in one step.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return {};
    const int error = errno;
    return platform::fileFailure(error, QFile::RenameError, QStringLiteral("The file could not be renamed"));
#endif
}

platform::Failure writeAnew(const QString &hostPath, const QByteArray &bytes)
{
    const QFileInfo target(hostPath);
    QTemporaryFile file(target.absolutePath() + QLatin1Char('/') + target.fileName() + QStringLiteral(".XXXXXX"));
    errno = 0;
    if (!file.open())
        return platform::fileFailure(errno, file.error(), file.errorString());
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush())
        return platform::fileFailure(errno, file.error(), file.errorString());
    // The temporary file is private to its owner; the file it becomes is an ordinary one.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // Closed first: Windows renames no file that is still open. The name stays until it is renamed.
    file.close();
    if (auto failure = renameOver(file.fileName(), hostPath); failure.number != 0)
        return failure;   // the temporary file is removed with its object
    file.setAutoRemove(false);
    return {};
}

bool isPlainFileOfSize(const QString &hostPath, qint64 size)
{
    const QFileInfo info(hostPath);
    return !info.isSymLink() && info.isFile() && info.size() == size;
}

}   // namespace update::folderFiles
