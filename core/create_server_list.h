#pragma once
#include "main_controls.h"

namespace core {
// Click of Command3, "Create Server List": the checks, the question, then Create_File.
void Command3_Click(Main_Controls &controls);
} // namespace core
