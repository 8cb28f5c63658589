#pragma once
// Running processes through Toolhelp and their windows. Standard C++ only in this header, so that the Qt side and
// the Windows test program include it alike.
#include <cstdint>
#include <string>
#include <vector>

namespace platform::win {

struct ProcessRecord {
    std::uint32_t id = 0;
    std::string exeFile;   // the image file name in the ANSI code page, as the snapshot gives it
};

// Every process of a fresh snapshot, in snapshot order; empty when no snapshot can be taken or it
// yields no first record.
std::vector<ProcessRecord> snapshotProcesses();

// Posts a close request (WM_CLOSE) to every visible top-level window of the process, as the user
// closing them would; gives how many were asked. Does not wait.
int postCloseToWindows(std::uint32_t id);

// Whether the process still runs. One that cannot be opened for lack of rights counts as running.
bool isRunning(std::uint32_t id);

// Opens the process with all access, ends it with exit code 0 and closes the handle, without
// waiting for it to finish ending. False when it could not be opened or ended.
bool endProcess(std::uint32_t id);

}   // namespace platform::win
