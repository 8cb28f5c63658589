#pragma once
// Which running processes count as the main program. QtCore only.
#include "platform/process_list.h"

#include <QList>
#include <QString>
#include <cstdint>

namespace update {

// Whether the file name of the image (a bare name or a full path) is name, letter case ignored.
// An empty name matches nothing.
bool imageNameMatches(const QString &imageName, const QString &name);

// The ids of the processes whose image name, or one of their other names, matches name; each id
// once, in the order listed.
QList<std::uint32_t> matchingProcesses(const QList<platform::ProcessEntry> &processes, const QString &name);

}   // namespace update
