#pragma once
// Reading init.txt back: the word scanner over the file's lines, and the outcome of a failed open.
// No window here: the scanner says what to set, in order, and the load window applies it.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace core {

// What one step of the scan sets. Check boxes take "0" or "1" (ticks are always "1").
enum class Init_Field {
    Server_Name,
    Public_Server,
    Max_Players,
    Server_Password,
    Rcon_Password,
    Motd_Name,
    Rotation_Entry,     // appended as the new last entry of the rotation
    Log_Enabled,
    Ban_Count,
    Ban_Enabled,
    Cooldown_Seconds,
    Cooldown_Enabled,
    Grace_Limit,
    Grace_Enabled,
    Penalty_Enabled,
    Penalty_1st,
    Penalty_2nd,
    Penalty_3rd,
    Penalty_4th,
    Advanced_Mode,      // not a field: the moment to switch advanced mode on (value empty)
};

struct Init_Assignment {
    Init_Field field;
    QString value;
    bool operator==(const Init_Assignment &) const = default;
};

struct Scan_Failure {
    qsizetype line = 0;   // 0-based index of the line that failed
};

struct Scan_Result {
    QList<Init_Assignment> assignments;   // in the order they take effect, up to any failure
    std::optional<Scan_Failure> failure;
};

// Scans the lines word by word for the known keys. A line is split at every single blank (two
// blanks make an empty word); keys match exactly, case included. Word keys take the word after
// them and the scan goes on with that word; "sv_name" and "sv_mapcycle_add" take characters 9-58
// and 17-66 of the line wherever they stand; "sv_tk_penalty" takes four words. A key missing its
// word(s), or a "sv_logfile_enabled" value other than the whole number 0 or 1, stops the scan.
Scan_Result scanInitLines(const QStringList &lines);

// Why a configuration file could not be opened or read.
enum class Load_Failure {
    File_Not_Found,   // its folder exists but holds no such file
    Other,            // no such folder or drive, a folder, no access, a read error, a bad line
};
enum class Load_Source { Halo_Dir, Specified_Path };

// Classifies a failed open of hostPath by looking at what is there now.
Load_Failure classifyOpenFailure(const QString &hostPath);

// The warning to show for a failure, or an empty text when none is shown. specifiedPath is the
// typed path as it stands; its first three characters name the drive.
QString loadFailureMessage(Load_Failure failure, Load_Source source, const QString &specifiedPath);

} // namespace core
