#pragma once
// A file held open on Windows so that no other program may change it: opened with read sharing
// only, so that nobody may open it for writing, renaming or deleting while the handle is open.
// Standard C++ only in this header.
#include <cstdint>
#include <string>

namespace update::win {

// Opens the plain file at path for reading, sharing it for reading alone; a link or junction at
// the name is not followed but refused. Gives the handle, or null with the system's error number.
void *openHeld(const std::wstring &path, unsigned long &error);
// Reads up to size bytes at offset through the handle; gives the count read (0 at the end), or -1.
std::int64_t readHeldAt(void *handle, std::int64_t offset, char *data, std::int64_t size);
void closeHeld(void *handle);

}   // namespace update::win
