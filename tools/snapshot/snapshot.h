#pragma once
// The windows that the snapshot command renders. Adding a window is one line in
// snapshot_windows.cpp: a file name and how to construct the window ready to show.
#include "shell/ui/main_window.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace snapshot {

// What a window may need from its surroundings: the main window (created on first use) and a sandbox with the game
// folder and the default lists in App_Dir.
class Context {
public:
    shell::MainWindow &mainWindow();
    ~Context();

private:
    std::unique_ptr<shell::MainWindow> host;
};

struct Entry {
    QString name;   // the PNG's file name, without ".png"
    std::function<std::unique_ptr<QWidget>(Context &)> make;
};

std::vector<Entry> windows();

}   // namespace snapshot
