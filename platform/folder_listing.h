#pragma once
// What a file list control shows of a folder, and the drives of the machine.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

// The plain files directly in hostFolder whose names match pattern (letter case ignored), hidden
// and system files left out, in ascending order of name with letter case ignored. Nothing when
// the folder does not exist or cannot be read.
std::optional<QStringList> listFiles(const QString &hostFolder, const QString &pattern);

// The subfolders of hostFolder (hidden ones left out), in the same order.
std::optional<QStringList> listFolders(const QString &hostFolder);

struct Drive {
    QString letter;   // "c:"
    QString hostRoot;   // where the drive's files are on this host
};

// On Windows the system's drives. Elsewhere the Wine prefix's drives (its dosdevices links), and
// "z:" for the host's root as Wine has it, so that every folder lies on some drive.
QList<Drive> drives();
// The drive that holds hostFolder (the longest root that contains it); -1 when none does.
int driveOf(const QList<Drive> &list, const QString &hostFolder);
// Whether a drive's root can be listed now.
bool driveReadable(const Drive &drive);

}   // namespace platform
