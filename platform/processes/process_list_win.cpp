// Toolhelp listing and ending of processes. Win32 and the standard library only.
// The 8-bit record and functions are wanted even where the build selects the wide forms.
#undef UNICODE
#undef _UNICODE

#include "platform/processes/process_list_win.h"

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
        records.push_back({static_cast<std::uint32_t>(entry.th32ProcessID), std::string(name, end)});
    }
    CloseHandle(snapshot);
    return records;
}

// PROCESS_ALL_ACCESS as the older SDKs define it (1F0FFF): it holds the right to end a process on
// every Windows, where the newer value (1FFFFF) is refused by systems before Vista.
constexpr DWORD kAllAccess = 0x1F0FFF;

namespace {

struct CloseRequest {
    DWORD id;
    int asked;
};

BOOL CALLBACK askToClose(HWND window, LPARAM parameter)
{
    auto *request = reinterpret_cast<CloseRequest *>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // Hidden top-level windows are a program's own machinery; its user closes the ones shown.
    if (owner == request->id && IsWindowVisible(window) && PostMessageW(window, WM_CLOSE, 0, 0))
        ++request->asked;
    return TRUE;
}

}   // namespace

int postCloseToWindows(std::uint32_t id)
{
    if (id == 0)
        return 0;
    CloseRequest request{static_cast<DWORD>(id), 0};
    EnumWindows(askToClose, reinterpret_cast<LPARAM>(&request));
    return request.asked;
}

bool isRunning(std::uint32_t id)
{
    const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, id);
    if (process == nullptr)
        return GetLastError() == ERROR_ACCESS_DENIED;
    const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
}

bool endProcess(std::uint32_t id)
{
    const HANDLE process = OpenProcess(kAllAccess, FALSE, id);
    if (process == nullptr)
        return false;
    const bool ended = TerminateProcess(process, 0) != FALSE;
    CloseHandle(process);
    return ended;
}

}   // namespace platform::win
