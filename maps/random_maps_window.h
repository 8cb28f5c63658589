#pragma once
#include "core/main_controls.h"

namespace maps {
// Menu "Select Random Maps": opens Form4 modally over the main window.
void showForm4(core::Main_Controls &controls);
} // namespace maps
