#pragma once
// Reading init.txt back: the word scanner over the file's lines, and the outcome of a failed open.
// No window here: the scanner says what to set, in order, and the load window applies it.
#include "core/init_settings_table.h"
#include "core/server_settings.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <optional>

namespace core {

// How a file's value was cut to fit its box.
enum class Cut {
    None,
    ToLength,   // longer than the box: cut to the box's length
    AtLineBreak,   // held a line break (platform::isLineBreak), which no box holds: cut before it
};

struct InitAssignment {
    InitField field;
    QString value;
    Cut cut = Cut::None;
    bool operator==(const InitAssignment &) const = default;
};

struct ScanFailure {
    qsizetype line = 0;   // 0-based index of the line that failed
};

struct ScanResult {
    QList<InitAssignment> assignments;   // in the order they take effect, up to any failure
    std::optional<ScanFailure> failure;
};

// The largest init.txt read back, and so the largest the writers write: every file Tolvane writes
// reads back. A rotation of some 28,000 rows fits.
inline constexpr qint64 kInitFileLimit = qint64(1024) * 1024;

// The most characters the box of a field holds, as the table gives it: 8 for the passwords, 2, 4
// and 2 for the team-kill boxes, kTextBoxLength for the other boxes; -1 for the rotation, the
// time-out and the other commands, which have no limit.
qsizetype boxLength(InitField field);
// The field as the user knows it, for messages: its caption ("Rcon Password", "Ban Count").
QString fieldName(InitField field);

// Reads the lines as the server does. A line's first word, after any leading blanks and tabs, is
// its command; blanks and tabs separate words. A line whose command is a key sets that key's field:
// the value starts right after the blank or tab that follows the key and runs to the end of the
// line ("sv_name  Two" gives " Two"), cut to what the field's box holds (before its first line
// break, to the box's length); "sv_public" turns "1" and "true" into "True", "0" and "false" into
// "False" (readsAsPublic); "sv_log_enabled" takes a whole number 0 or 1 (blanks around it aside);
// "sv_ban_penalty" takes four values split at single blanks or tabs, the fourth running to the end
// of the line. The older names "sv_logfile_enabled" and "sv_tk_penalty" read as those two. A key
// word anywhere else in a line sets nothing. A line whose command is no key is kept whole as an
// other command; so is a key in another letter case. Lines of blanks and tabs only are neither.
// "sv_mapcycle_begin" is the writers' own last line and is taken by neither. A key without the
// blank or tab that starts its value stops the scan, but for "sv_name" and "sv_mapcycle_add", which
// then take an empty value (as they always have); so do a penalty with fewer than four values, a
// logging value that is no state of a check box and a public listing that is none of its words.
ScanResult scanInitLines(const QStringList &lines);

// The same scan, one step at a time, without copying a value: each is a view into its line (or a
// fixed text) and lives as long as lines. Gives the failure, if any.
struct ScanStep {
    InitField field;
    QStringView value;
    Cut cut = Cut::None;
    const QString *line = nullptr;   // the line it comes from (an other command is the whole line)
};
std::optional<ScanFailure> scanInitLines(const QStringList &lines, const std::function<void(const ScanStep &)> &take);

// A line's command: its first word, after any leading blanks and tabs (empty for a blank line).
QStringView commandOf(QStringView line);
// Whether the writers write lines of this command themselves: a key of the scan, or
// "sv_mapcycle_begin".
bool writersOwn(QStringView command);

// Puts one assignment of the scan into settings, as the load puts it into the windows: check boxes
// are ticked by "1" and cleared by anything else, a rotation entry and an other command are
// appended. The moment to switch advanced mode on changes nothing here.
void assign(ServerSettings &settings, InitField field, const QString &value);
void assign(AdvancedOptions &options, InitField field, const QString &value);

// Why a configuration file could not be opened or read.
enum class LoadFailure {
    FileNotFound,   // its folder exists but holds no such file
    TooLarge,   // larger than any configuration file
    Refused,   // read whole, but its content is no text file (the reader says why)
    Other,   // no such folder or drive, a folder, no access, a read error, a bad line
};
enum class LoadSource { GameFolder, SpecifiedPath };

// Classifies a failed open of hostPath by looking at what is there now.
LoadFailure classifyOpenFailure(const QString &hostPath);
// Classifies a failed read of hostPath: too large by its number (EFBIG), refused when the file
// itself reads whole without an error (so its content was refused), otherwise as a failed open.
LoadFailure classifyReadFailure(const QString &hostPath, int number);

// The warning to show for a failure. specifiedPath is the typed path as it stands; its first three
// characters name the drive. description says what went wrong (the system's own words where it gave
// some); the warnings about the game folder, a too large file and a refused one show it.
QString loadFailureMessage(LoadFailure failure, LoadSource source, const QString &specifiedPath,
                           const QString &description);
// What a scan failure says of the line it stopped at.
QString scanFailureDescription(const ScanFailure &failure);

}   // namespace core
