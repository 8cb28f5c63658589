#pragma once
// The program's icon, shared by its windows.
#include <QIcon>

namespace shell {

// The window icon, drawn here at the sizes a title bar and a task bar ask for.
QIcon appIcon();

} // namespace shell
