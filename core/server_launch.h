#pragma once
// Starting the game's dedicated server once init.txt has been written: through the one-line start
// script in App_Dir (the main window's way), or directly (the "Save File" window's way).
#include "platform/failure.h"

#include <QString>

class QWidget;

namespace core {

// Whether the game is installed: haloce.exe in Halo_Dir.
bool gameInstalled();

// Both ways ask "Would you like to start the Halo CE dedicated server now?", or, when a
// haloceded.exe of the game folder already runs (running_server.h), say so and ask whether to
// start another one, No being the default.

// The main window's way: nothing when the game is not installed; otherwise asks, and on
// Yes writes App_Dir\Start-Halo-Server.bat and starts it minimised. Gives the failure of writing
// or starting, for the calling writer to report; number 0 otherwise.
platform::Failure startServerThroughScript(QWidget *parent);

// The "Save File" window's way, less the closing of that window: asks, and on Yes starts
// Halo_Dir\haloceded.exe minimised with the game folder as its working folder, told to run the
// file just saved (initFileHost, "-exec"). Gives the failure of starting; number 0 when it started
// or the answer was No. started, when given, tells whether the server was started.
platform::Failure startServerDirectly(QWidget *parent, const QString &initFileHost, bool *started = nullptr);

// How both writers report a failure of writing or of the start that follows: the failure message
// with the system's description and, for a failed write of the file of that name, what became of
// the old one. Gives whether there was a failure to report.
bool reportedWriterFailure(const platform::Failure &failure, QWidget *parent, const QString &fileName = QString());

}   // namespace core
