#pragma once
// The lines of init.txt, as a pure function of the settings, for each of the two writers, and the
// start script that runs the server on it.
#include "core/server_settings.h"

#include <QStringList>

namespace core {

// writeInitFile, into the game folder: "sv_public 1" only for the exact text "True"; password and
// message-of-the-day lines only when not empty.
QStringList defaultFolderLines(const ServerSettings &settings);
// SaveFileDialog, into a chosen folder: "sv_public" with the text unchanged, both password lines always,
// never a message-of-the-day line.
QStringList chosenFolderLines(const ServerSettings &settings);

// What both writers show when writing the file, or starting the server after it, failed; the
// description is the system's.
QString writerFailureMessage(const QString &description);

// The game's dedicated server program in a game folder, both in Windows form.
QString serverProgram(const QString &haloDir);

// The line of Start-Halo-Server.bat for a game folder in Windows form. "start" takes its first
// quoted argument as a window title, hence the empty title; /D makes the game folder the server's
// current folder, where it reads init.txt.
QString startScriptLine(const QString &haloDir);

}   // namespace core
