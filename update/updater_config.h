#pragma once
#include "update/programs.h"
#include "update/release_version.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QtGlobal>

namespace update {

// What the updater is built with and where it works. Tests give their own server, key, folder,
// release and time limits.
struct UpdaterConfig {
    QString makerWebAddress;   // a folder address ending in a slash
    QByteArray publicKey;   // the minisign public key line that signs the releases
    QString mainProgramName;   // the main program's file name, as its processes are found
    QString programFolder;   // host path of the folder of update.ini and Setup.exe (App_Dir)
    ReleaseVersion shippedWith;   // the release of the main program this updater came with
    QChar decimalPoint = u'.';   // of the user's locale, for the size as the bar's maximum
    int stallMs = 30000;   // a transfer without progress for this long fails
    int closeWaitMs = programs::kCloseWaitMs;   // the main program asked to close is ended after this long
    qint64 manifestLimit = qint64(64) * 1024;

    static UpdaterConfig built();   // the values of this build and this run
};

// What the installer is started with: install into the folder it was installed in without asking,
// and start the main program again when done.
inline constexpr const char *kInstallerUpdateArgument = "/UPDATE";

}   // namespace update
