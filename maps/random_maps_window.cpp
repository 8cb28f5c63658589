#include "random_maps_window.h"

namespace maps {
void showForm4(core::Main_Controls &) {}
} // namespace maps
