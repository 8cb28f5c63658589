#pragma once
// Which running processes count as the main program. QtCore only.
#include "platform/processes/process_list.h"

#include <QList>
#include <QString>
#include <cstdint>

namespace update {

// Whether the file name of the image (a bare name or a full path) is name, letter case ignored.
// An empty name matches nothing.
bool imageNameMatches(const QString &imageName, const QString &name);

// Whether the image is Wine's loader ("wine", "wine64", "wine-preloader", "wine64-preloader"),
// which runs every Windows program under Wine and shows the Windows program's path as its first
// command-line word.
bool isWineLoader(const QString &imageName);

// The ids of the processes that are the main program, each once, in the order listed: those whose
// executable's image file name is name, and those run by Wine's loader whose Windows image (their
// other names) is. The other names of any other program count for nothing: a program started under
// another name ("exec -a Tolvane") is not the main program.
QList<std::uint32_t> matchingProcesses(const QList<platform::ProcessEntry> &processes, const QString &name);

}   // namespace update
