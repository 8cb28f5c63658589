#pragma once
#include "core/main_form.h"

namespace core {
// The main window's "Create Server List" button: the checks, the question, then writeInitFile.
void createServerList(MainForm &form);
// Writes init.txt into the game folder, or through the "Save File" window into a chosen one, and
// then offers to start the server.
void writeInitFile(MainForm &form);
}   // namespace core
