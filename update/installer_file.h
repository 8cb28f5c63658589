#pragma once
// The installer as it is downloaded: a file of its own beside Setup.exe, named Setup.exe only once
// it has been verified. Until then an older Setup.exe stays as it was, and a download that fails,
// is cut off, refused or cancelled leaves nothing behind. QtCore only.
#include "update/http_fetch.h"

#include "platform/failure.h"

#include <QFile>
#include <QString>

namespace update {

class InstallerFile {
public:
    // programFolder is a host path.
    explicit InstallerFile(const QString &programFolder);
    ~InstallerFile();   // discards a download that was not committed
    InstallerFile(const InstallerFile &) = delete;
    InstallerFile &operator=(const InstallerFile &) = delete;

    QString downloadPath() const;   // folder/Setup.exe.part: not a program the shell would start
    QString installerPath() const;   // folder/Setup.exe

    // Creates the download file anew, removing whatever an earlier run (or anyone else) left at its
    // name; a link there is removed, never followed.
    platform::Failure create();
    // Appends each part of the body as it arrives, unbuffered, so that the size on disk is the
    // size received.
    HttpFetch::Sink appender();
    // Closes the download file; it stays until it is committed or discarded.
    void close();
    // Closes and removes the download file; safe at any time and more than once.
    void discard();
    // Names the closed, verified download Setup.exe in one step, replacing whatever had that name
    // (an older installer, a link) without writing through it.
    platform::Failure commit();

private:
    QString folder;
    QFile file;
};

}   // namespace update
