// Holding a file against change. Win32 and the standard library only.
#include "update/held_file_win.h"

#include <windows.h>

namespace update::win {

void *openHeld(const std::wstring &path, unsigned long &error)
{
    // No FILE_SHARE_WRITE and no FILE_SHARE_DELETE: while this handle is open, no program opens the
    // file to write it, and none renames, replaces or deletes it, since each of those needs one.
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = GetLastError();
        return nullptr;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(handle, &information) ||
        (information.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
        CloseHandle(handle);
        error = ERROR_CANT_ACCESS_FILE;
        return nullptr;
    }
    error = 0;
    return handle;
}

std::int64_t readHeldAt(void *handle, std::int64_t offset, char *data, std::int64_t size)
{
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(offset) & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
    const DWORD wanted = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
    DWORD got = 0;
    if (ReadFile(static_cast<HANDLE>(handle), data, wanted, &got, &at))
        return got;
    return GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
}

void closeHeld(void *handle)
{
    if (handle)
        CloseHandle(static_cast<HANDLE>(handle));
}

}   // namespace update::win
