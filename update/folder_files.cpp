#include "update/folder_files.h"

#include "platform/files/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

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
    // A name of its own beside the target, taken only if nobody has it: created exclusively, so no
    // link is followed. QTemporaryFile is not used: its close() keeps the file open, and Windows
    // renames no open file.
    QFile file;
    for (int attempt = 0;; ++attempt) {
        file.setFileName(
            QStringLiteral("%1.%2").arg(hostPath).arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        errno = 0;
        if (file.open(QIODevice::NewOnly | QIODevice::WriteOnly))
            break;
        if (file.error() != QFile::OpenError || !nameTaken(file.fileName()) || attempt == 9)
            return platform::fileFailure(errno, file.error(), file.errorString());
    }
    const auto failed = [&file] {
        platform::Failure failure = platform::fileFailure(errno, file.error(), file.errorString());
        file.close();
        file.remove();
        return failure;
    };
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush())
        return failed();
    file.close();
    if (auto failure = renameOver(file.fileName(), hostPath); failure.number != 0) {
        file.remove();
        return failure;
    }
    return {};
}

bool isPlainFileOfSize(const QString &hostPath, qint64 size)
{
    const QFileInfo info(hostPath);
    return !info.isSymLink() && info.isFile() && info.size() == size;
}

}   // namespace update::folderFiles
