#include "motd_window.h"

namespace shell {
void showForm2(QWidget *) {}
} // namespace shell
