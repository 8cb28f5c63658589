#pragma once
// Close messages of the window procedure. Standard C++ only in this header, so that the Qt side and
// the Windows test program include it alike.
#include <cstdint>

namespace platform::win {

// The window a message (a MSG as the window procedure sees it) asks to close, when it is a close
// message (WM_CLOSE); 0 for any other message.
std::uintptr_t closeMessageTarget(const void *message);

}   // namespace platform::win
