#include "update/installer_file.h"

#include "update/folder_files.h"

#include "platform/files/text_file.h"

#include <cerrno>

namespace update {

InstallerFile::InstallerFile(const QString &programFolder) : folder(programFolder) {}

InstallerFile::~InstallerFile() { discard(); }

QString InstallerFile::downloadPath() const { return folder + QStringLiteral("/Setup.exe.part"); }
QString InstallerFile::installerPath() const { return folder + QStringLiteral("/Setup.exe"); }

platform::Failure InstallerFile::create()
{
    file.close();
    // Whatever has the name goes first, a link as a link; the new file is then created only if
    // nothing has taken the name meanwhile, so the download is never written through a link.
    if (auto failure = folderFiles::removeName(downloadPath()); failure.number != 0)
        return failure;
    file.setFileName(downloadPath());
    errno = 0;
    if (!file.open(QIODevice::NewOnly | QIODevice::WriteOnly | QIODevice::Unbuffered))
        return platform::fileFailure(errno, file.error(), file.errorString());
    return {};
}

HttpFetch::Sink InstallerFile::appender()
{
    return [this](const QByteArray &piece) {
        errno = 0;
        if (file.write(piece) == piece.size())
            return platform::Failure{};
        return platform::fileFailure(errno, file.error(), file.errorString());
    };
}

void InstallerFile::close() { file.close(); }

void InstallerFile::discard()
{
    // Closed first: Windows removes no file that is still open.
    file.close();
    folderFiles::removeName(downloadPath());
}

platform::Failure InstallerFile::commit()
{
    file.close();
    return folderFiles::renameOver(downloadPath(), installerPath());
}

}   // namespace update
