#pragma once
// What the shell's windows share in their looks: the program's icon, the font and centring.
#include <QFont>
#include <QIcon>

class QWidget;

namespace shell {

// The window icon, drawn here at the sizes a title bar and a task bar ask for.
QIcon appIcon();
// Tahoma at a point size with fractions (8.25), as the windows are designed.
QFont tahoma(qreal pointSize, bool bold = false);
// Places a top-level window in the middle of its screen's free area.
void centreOnScreen(QWidget *window);

} // namespace shell
