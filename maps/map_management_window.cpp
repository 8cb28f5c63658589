#include "map_management_window.h"

namespace maps {
void showForm8(QWidget *) {}
} // namespace maps
