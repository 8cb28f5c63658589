#pragma once
// Renaming over a name on Windows. Standard C++ only in this header.
#include <string>

namespace update::win {

// Moves the file from to the name to, replacing a file or link of that name (MoveFileExW with
// MOVEFILE_REPLACE_EXISTING). Gives 0, or the system's error number.
unsigned long moveReplacing(const std::wstring &from, const std::wstring &to);

}   // namespace update::win
