#pragma once
// What a file list control shows of a folder, and the drives of the machine.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

struct FileListing {
    QStringList names;   // in ascending order of name, letter case ignored
    // Those of names that stand for a file whose name the host could not decode (on Linux, a name
    // that is not UTF-8): shown with U+FFFD in place of the bytes, so they are not the file's own
    // names and no file can be reached by them. Empty on Windows.
    QStringList undecodable;
};

// The plain files directly in hostFolder whose names match pattern (letter case ignored), hidden
// and system files left out, in ascending order of name with letter case ignored. Files whose
// names the host cannot decode are listed too, so that none is hidden (FileListing::undecodable).
// Nothing when the folder does not exist or cannot be read.
std::optional<FileListing> listFolderFiles(const QString &hostFolder, const QString &pattern);
// The names alone.
std::optional<QStringList> listFiles(const QString &hostFolder, const QString &pattern);

// Sorts names in the order of every listing here: ascending, letter case ignored (Unicode's simple
// case folding, as QString::compare with Qt::CaseInsensitive compares), names that differ only in
// letter case in the order of their exact text.
void sortByName(QStringList &names);

// Why a file of FileListing::undecodable cannot be read, copied or deleted here: for the boxes.
QString undecodableNameDescription();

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
