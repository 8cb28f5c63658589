// Renaming over a name. Win32 and the standard library only.
#include "update/folder_files_win.h"

#include <windows.h>

namespace update::win {

unsigned long moveReplacing(const std::wstring &from, const std::wstring &to)
{
    // No MOVEFILE_COPY_ALLOWED: both names are in one folder, and a copy would write through a
    // link at the target.
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    const DWORD error = GetLastError();
    return error != 0 ? error : ERROR_ACCESS_DENIED;
}

}   // namespace update::win
