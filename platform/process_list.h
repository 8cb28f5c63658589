#pragma once
// Listing running processes by image name and ending them: Toolhelp on Windows, /proc elsewhere.
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace platform {

struct ProcessEntry {
    std::uint32_t id = 0;
    QString imageName;   // the image file name as the system reports it (a name or a full path)
    // Other names the same process goes by. Under Wine a Windows program's image is the Wine
    // loader, and its Windows image path is the first word of its command line.
    QStringList otherNames;
};

QList<ProcessEntry> listProcesses();
// Asks the process to end (exit code 0 on Windows); does not wait. The result is advisory.
bool terminateProcess(std::uint32_t id);

} // namespace platform
