#include "rotation_controls.h"

namespace maps {
bool Form1_Load(core::Main_Controls &) { return true; }
void Command1_Click(core::Main_Controls &) {}
void Command2_Click(core::Main_Controls &) {}
void Command6_Click(core::Main_Controls &) {}
} // namespace maps
