#pragma once
// The controls of the main window that hold the server settings and the rotation. The windows and
// handlers of the other subsystems act on these directly; tests build them from bare widgets.
#include "server_settings.h"

#include <functional>

class QWidget;
class QLineEdit;
class QComboBox;
class QListWidget;
namespace platform { class File_List; }

namespace core {

class Form7_Host;

struct Main_Controls {
    QWidget *Form1 = nullptr;          // parent of the boxes and windows opened from here
    QLineEdit *Text1 = nullptr;        // Server_Name
    QComboBox *Combo1 = nullptr;       // Public_Server
    QLineEdit *Text2 = nullptr;        // Max_Players
    QLineEdit *Text3 = nullptr;        // Server_Password
    QLineEdit *Text4 = nullptr;        // Rcon_Password
    QLineEdit *Text5 = nullptr;        // Motd_Name
    QComboBox *Combo2 = nullptr;       // the map box
    QComboBox *Combo3 = nullptr;       // the game type box
    QListWidget *List1 = nullptr;      // the rotation
    platform::File_List *File1 = nullptr;  // the hidden "*.map" listing
    Form7_Host *form7 = nullptr;       // the advanced options window and its three states
    std::function<void()> activateAdvancedMode;   // the main window's switch to advanced mode
};

} // namespace core
