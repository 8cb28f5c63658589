// Close messages. Win32 and the standard library only.
#include "platform/instance/close_request_win.h"

#include <windows.h>

namespace platform::win {

std::uintptr_t closeMessageTarget(const void *message)
{
    const auto *msg = static_cast<const MSG *>(message);
    if (msg == nullptr || msg->message != WM_CLOSE)
        return 0;
    return reinterpret_cast<std::uintptr_t>(msg->hwnd);
}

}   // namespace platform::win
