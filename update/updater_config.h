#pragma once
#include "update/programs.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace update {

// What the updater is built with. Tests give their own server, key and time limits.
struct UpdaterConfig {
    QString makerWebAddress;   // a folder address ending in a slash
    QByteArray publicKey;   // the minisign public key line that signs the releases
    QString mainProgramName;   // the main program's file name, as its processes are stopped
    int stallMs = 30000;   // a transfer without progress for this long fails
    int closeWaitMs = programs::kCloseWaitMs;   // the main program asked to close is ended after this long
    qint64 manifestLimit = 64 * 1024;

    static UpdaterConfig built();   // the values of this build
};

}   // namespace update
