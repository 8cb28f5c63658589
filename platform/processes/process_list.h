#pragma once
// Listing running processes by image name, asking them to close and ending them: Toolhelp and
// window messages on Windows, /proc and signals elsewhere.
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
// Asks the process to close as its user would, so that it can keep what it holds: a close request
// to each of its visible top-level windows on Windows, SIGTERM elsewhere. Does not wait. False when
// no request could be made (on Windows, a process without a visible window).
bool requestClose(std::uint32_t id);
// Whether a process of that id still runs (one that only waits to be reaped has ended).
bool processRunning(std::uint32_t id);
// Ends the process at once (exit code 0 on Windows, SIGKILL elsewhere); does not wait. The result
// is advisory.
bool terminateProcess(std::uint32_t id);

}   // namespace platform
