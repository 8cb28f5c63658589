#pragma once
// Files of the program folder, which others may be able to write: each is created anew and renamed
// into place, so that a link left at its name (a symbolic or a hard link to another file of the
// user's, or to Setup.exe) is replaced or removed, never written through. QtCore only.
#include "platform/failure.h"

#include <QByteArray>
#include <QString>

namespace update::folderFiles {

// Removes the name: a link goes, never what it points to. A name that is not there counts as removed.
platform::Failure removeName(const QString &hostPath);
// Gives the file named from the name to, in one step, replacing whatever has that name (a link
// included) without writing through it.
platform::Failure renameOver(const QString &from, const QString &to);
// Writes bytes as a new file named hostPath: a file of a name of its own beside it, created
// exclusively, written whole, closed, then renamed over hostPath. After a failure hostPath is as it
// was and the other name is gone.
platform::Failure writeAnew(const QString &hostPath, const QByteArray &bytes);
// Whether hostPath names a plain file of that size itself, not through a link.
bool isPlainFileOfSize(const QString &hostPath, qint64 size);

}   // namespace update::folderFiles
