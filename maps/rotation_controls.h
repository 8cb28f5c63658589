#pragma once
// The main window's map box, game type box and rotation: loading the lists, Add Game, Del Game
// and Update Map List.
#include "core/main_form.h"

namespace maps {
// Load of Form1: fills Combo2 and Combo3 from App_Dir, or shows the missing-files message and
// ends the program (then gives false).
bool loadNameLists(core::MainForm &form);
void addGame(core::MainForm &form);   // Add Game
void deleteGame(core::MainForm &form);   // Del Game
void updateMapList(core::MainForm &form);   // Update Map List
} // namespace maps
