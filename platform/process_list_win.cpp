// Toolhelp listing and ending of processes. Win32 and the standard library only.
// The 8-bit record and functions are wanted even where the build selects the wide forms.
#undef UNICODE
#undef _UNICODE

#include "process_list_win.h"

#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>

namespace platform::win {

std::vector<ProcessRecord> snapshotProcesses()
{
    std::vector<ProcessRecord> records;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return records;

    PROCESSENTRY32 entry;
    // The size of the record as this build lays it out: 296 bytes in a 32-bit program, 304 in a
    // 64-bit one. Process32First refuses any other value.
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
        const char *name = entry.szExeFile;
        const char *end = std::find(name, name + MAX_PATH, '\0');
        records.push_back({static_cast<std::uint32_t>(entry.th32ProcessID),
                           std::string(name, end)});
    }
    CloseHandle(snapshot);
    return records;
}

// PROCESS_ALL_ACCESS as the older SDKs define it (1F0FFF): it holds the right to end a process on
// every Windows, where the newer value (1FFFFF) is refused by systems before Vista.
constexpr DWORD kAllAccess = 0x1F0FFF;

bool endProcess(std::uint32_t id)
{
    const HANDLE process = OpenProcess(kAllAccess, FALSE, id);
    if (process == nullptr)
        return false;
    const bool ended = TerminateProcess(process, 0) != FALSE;
    CloseHandle(process);
    return ended;
}

} // namespace platform::win
