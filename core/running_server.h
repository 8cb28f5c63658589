#pragma once
// Whether the game's dedicated server already runs, told from the running processes: a second
// server on the same port cannot start, so the user is asked first.
#include "platform/processes/process_list.h"

#include <QList>
#include <QString>

namespace core {

enum class RunningServer {
    None,
    ThisFolder,   // a haloceded.exe whose full path is the game folder's
    UnknownFolder,   // a haloceded.exe whose folder the system does not tell (a bare image name)
};

// What the processes say of the server program serverHost (the host path of the game folder's
// haloceded.exe). A process counts by its image, or, for a program run by Wine's loader (whose
// Windows image is its first command-line word), by that word; the image file's name is compared
// with letter case ignored, as Windows does. A full path, in Windows form (mapped to the host as
// platform::hostPath does) or the host's, counts when it is serverHost; a bare name, as Toolhelp
// gives it on Windows, cannot say which folder it runs from and counts as UnknownFolder. ThisFolder
// wins over UnknownFolder.
RunningServer runningServer(const QList<platform::ProcessEntry> &processes, const QString &serverHost);

// The question before a start: the plain one, or, when a server runs, one that says so.
QString startQuestion(RunningServer running);

}   // namespace core
