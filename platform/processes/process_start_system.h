#pragma once
// The system's part in starting a program detached.
#include "platform/processes/process_start.h"

class QProcess;

namespace platform {

// Gives the program that process starts the window state, where the system has one.
void setWindowState(QProcess &process, WindowState state);

}   // namespace platform
