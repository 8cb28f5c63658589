// Game paths on Windows: they are the host's own.
#include "platform/files/paths.h"

#include <QDir>

namespace platform {

QString winePrefix() { return QString(); }

QString hostPath(const QString &path) { return path; }

QString windowsPath(const QString &host) { return QDir::toNativeSeparators(host); }

}   // namespace platform
