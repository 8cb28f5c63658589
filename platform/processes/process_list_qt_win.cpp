// The program's view of running processes on Windows, over the Toolhelp layer.
#include "platform/processes/process_list.h"
#include "platform/processes/process_list_win.h"

namespace platform {

QList<ProcessEntry> listProcesses()
{
    QList<ProcessEntry> processes;
    for (const win::ProcessRecord &record : win::snapshotProcesses()) {
        ProcessEntry entry;
        entry.id = record.id;
        // The snapshot's names are in the ANSI code page, which is Qt's local 8-bit encoding here.
        entry.imageName = QString::fromLocal8Bit(record.exeFile.data(), static_cast<qsizetype>(record.exeFile.size()));
        processes.append(entry);
    }
    return processes;
}

bool requestClose(std::uint32_t id) { return win::postCloseToWindows(id) > 0; }

bool processRunning(std::uint32_t id) { return win::isRunning(id); }

bool terminateProcess(std::uint32_t id) { return win::endProcess(id); }

}   // namespace platform
