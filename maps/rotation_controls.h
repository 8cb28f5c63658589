#pragma once
// The main window's map box, game type box and rotation: loading the lists, Add Game, Del Game
// and Update Map List.
#include "core/main_controls.h"

namespace maps {
// Load of Form1: fills Combo2 and Combo3 from App_Dir, or shows the missing-files message and
// ends the program (then gives false).
bool loadNameLists(core::Main_Controls &controls);
void addGame(core::Main_Controls &controls);   // Add Game
void deleteGame(core::Main_Controls &controls);   // Del Game
void updateMapList(core::Main_Controls &controls);   // Update Map List
} // namespace maps
