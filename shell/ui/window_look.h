#pragma once
// The program's icon and the rest of the look its windows share.
#include <QIcon>

namespace shell {

// The window icon, drawn here at the sizes a title bar and a task bar ask for.
QIcon appIcon();

// Run once, right after the QApplication is made: the icon, the boxes' title "Tolvane" and the
// fonts the windows are laid out in. Windows keep their own captions exactly; nothing is added.
void prepareApplication();

}   // namespace shell
