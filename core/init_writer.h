#pragma once
// The lines of init.txt, as a pure function of the settings, for each of the two writers.
#include "server_settings.h"

#include <QStringList>

namespace core {

// Create_File, into the game folder: "sv_public 1" only for the exact text "True"; password and
// message-of-the-day lines only when not empty.
QStringList defaultFolderLines(const Server_Settings &settings);
// Form6, into a chosen folder: "sv_public" with the text unchanged, both password lines always,
// never a message-of-the-day line.
QStringList chosenFolderLines(const Server_Settings &settings);

// What both writers show when writing the file, or starting the server after it, failed; the
// description is the system's.
QString writerFailureMessage(const QString &description);

} // namespace core
