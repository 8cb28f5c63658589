#pragma once
// The main window's map box, game type box and rotation: loading the lists, Add Game, Del Game
// and Update Map List.
#include "core/main_form.h"

namespace maps {
// At start-up: fills the map and game type boxes from maplist.txt and gametypes.txt in App_Dir,
// or shows the missing-files message and ends the program (then gives false).
bool loadNameLists(core::MainForm &form);
// Appends the chosen map and game type to the rotation; warns when either is empty.
void addGame(core::MainForm &form);
// Removes the selected rotation entry; warns when none is selected.
void deleteGame(core::MainForm &form);
// Asks for the maps folder, rewrites maplist.txt from it and refills the map box.
void updateMapList(core::MainForm &form);
}   // namespace maps
