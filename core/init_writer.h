#pragma once
// The lines of init.txt, as a pure function of the settings, for each of the two writers, the
// bytes they make and the start script that runs the server on it.
#include "core/init_reader.h"
#include "core/server_settings.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <optional>

namespace core {

enum class Writer {
    DefaultFolder,   // writeInitFile, into the game folder
    ChosenFolder,   // the "Save File" window
};

// Each writer writes the rows of the settings table (initSettings) in their order, as the row's
// place for that writer says (InitSetting::defaultFolder, chosenFolder).
// writeInitFile, into the game folder: "sv_public 1" for a text that reads as public (readsAsPublic),
// "sv_public 0" otherwise; password and message-of-the-day lines only when not empty.
QStringList defaultFolderLines(const ServerSettings &settings);
// SaveFileDialog, into a chosen folder: "sv_public" with the text unchanged, both password lines always,
// never a message-of-the-day line.
QStringList chosenFolderLines(const ServerSettings &settings);
QStringList initFileLines(const ServerSettings &settings, Writer writer);
// Both writers end with the map cycle: its time-out, one "sv_mapcycle_add" line a rotation entry,
// the other commands as they stand, and "sv_mapcycle_begin". A value is written up to its first
// line break (a check refuses such a value before anything is written).

// A value a writer writes as it stands, with the field it comes from and, for a rotation entry or
// an other command, its 0-based row.
struct WrittenValue {
    InitField field;
    qsizetype row = -1;
    QString value;
};
// The values the writer writes from the settings, in file order; the texts the writer makes itself
// ("sv_public 1", the state of a check box) are not among them.
QList<WrittenValue> writtenValues(const ServerSettings &settings, Writer writer);

// The file's bytes: each line in the code page, followed by CR LF.
QByteArray initFileBytes(const QStringList &lines);
// The same for the lines the writer makes of the settings, made in one piece.
QByteArray initFileBytes(const ServerSettings &settings, Writer writer);
// Why a file of size bytes is not written: it is larger than the reader takes back. Nothing when
// it fits.
std::optional<QString> tooLargeToReadBack(qint64 size);

// What both writers show when writing the file, or starting the server after it, failed; the
// description is the system's, and the note, when there is one, says what became of the old file.
// On Windows it ends with the advice to run Tolvane as administrator.
QString writerFailureMessage(const QString &description, const QString &oldFileNote, bool windows);

// The "Save File" window's success box: "Server Setup File Created Successfully!", the file it wrote
// (as shown to the user) and, when there is a message-of-the-day name, that this file leaves it out.
QString savedMessage(const QString &shownPath, const QString &motdName);

// The game's dedicated server program in a game folder, both in Windows form.
QString serverProgram(const QString &haloDir);

// The line of Start-Halo-Server.bat for a game folder in Windows form. "start" takes its first
// quoted argument as a window title, hence the empty title; /D makes the game folder the server's
// current folder, where it reads init.txt.
QString startScriptLine(const QString &haloDir);

}   // namespace core
