#include "update/installer_file.h"

#include "platform/text_file.h"

#include <cerrno>

namespace update {

InstallerFile::InstallerFile(const QString &programFolder) : folder(programFolder) {}

InstallerFile::~InstallerFile() { discard(); }

QString InstallerFile::downloadPath() const { return folder + QStringLiteral("/Setup.exe.part"); }
QString InstallerFile::installerPath() const { return folder + QStringLiteral("/Setup.exe"); }

platform::Failure InstallerFile::create()
{
    file.close();
    file.setFileName(downloadPath());
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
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
    QFile::remove(downloadPath());
}

platform::Failure InstallerFile::commit()
{
    file.close();
    QFile download(downloadPath());
    QFile older(installerPath());
    errno = 0;
    if (older.exists() && !older.remove())
        return platform::fileFailure(errno, older.error(), older.errorString());
    errno = 0;
    if (!download.rename(installerPath()))
        return platform::fileFailure(errno, download.error(), download.errorString());
    return {};
}

}   // namespace update
