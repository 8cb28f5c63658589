#pragma once
// The controls of the main window that hold the server settings and the rotation. The windows and
// handlers of the other subsystems act on these directly; tests build them from bare widgets.
#include "server_settings.h"

#include <functional>

class QWidget;
class QLineEdit;
class QComboBox;
class QListWidget;
namespace platform { class FileList; }

namespace core {

class AdvancedOptionsHost;

struct Main_Controls {
    QWidget *window = nullptr;         // parent of the boxes and windows opened from here
    QLineEdit *Text1 = nullptr;        // serverName
    QComboBox *Combo1 = nullptr;       // publicServer
    QLineEdit *Text2 = nullptr;        // maxPlayers
    QLineEdit *Text3 = nullptr;        // serverPassword
    QLineEdit *Text4 = nullptr;        // rconPassword
    QLineEdit *Text5 = nullptr;        // motdName
    QComboBox *Combo2 = nullptr;       // the map box
    QComboBox *Combo3 = nullptr;       // the game type box
    QListWidget *List1 = nullptr;      // the rotation
    platform::FileList *File1 = nullptr;  // the hidden "*.map" listing
    AdvancedOptionsHost *form7 = nullptr;       // the advanced options window and its three states
    std::function<void()> activateAdvancedMode;   // the main window's switch to advanced mode
};

} // namespace core
