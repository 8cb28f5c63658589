#pragma once
#include "main_controls.h"

namespace core {
// Menu "Load A Configuration File": opens Form5 modally over the main window.
void showForm5(Main_Controls &controls);
} // namespace core
