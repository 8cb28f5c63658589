#pragma once
// Reading init.txt back: the word scanner over the file's lines, and the outcome of a failed open.
// No window here: the scanner says what to set, in order, and the load window applies it.
#include "core/server_settings.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace core {

// What one step of the scan sets. Check boxes take "0" or "1" (ticks are always "1").
enum class InitField {
    ServerName,
    PublicServer,
    MaxPlayers,
    ServerPassword,
    RconPassword,
    MotdName,
    RotationEntry,   // appended as the new last entry of the rotation
    LogEnabled,
    BanCount,
    BanEnabled,
    CooldownSeconds,
    CooldownEnabled,
    GraceLimit,
    GraceEnabled,
    PenaltyEnabled,
    FirstPenalty,
    SecondPenalty,
    ThirdPenalty,
    FourthPenalty,
    AdvancedMode,   // not a field: the moment to switch advanced mode on (value empty)
};

struct InitAssignment {
    InitField field;
    QString value;
    bool operator==(const InitAssignment &) const = default;
};

struct ScanFailure {
    qsizetype line = 0;   // 0-based index of the line that failed
};

struct ScanResult {
    QList<InitAssignment> assignments;   // in the order they take effect, up to any failure
    std::optional<ScanFailure> failure;
};

// The largest init.txt read back: a configuration file is a few kilobytes.
inline constexpr qint64 kInitFileLimit = 256 * 1024;

// Scans the lines word by word for the known keys. A line is split at every single blank (two
// blanks make an empty word); keys match exactly, case included. Word keys take the word after
// them and the scan goes on with that word; "sv_name" and "sv_mapcycle_add" take characters 9-58
// and 17-66 of the line wherever they stand; "sv_tk_penalty" takes four words. A key missing its
// word(s), or a "sv_logfile_enabled" value other than the whole number 0 or 1, stops the scan.
ScanResult scanInitLines(const QStringList &lines);

// Puts one assignment of the scan into settings, as the load puts it into the windows: check boxes
// are ticked by "1" and cleared by anything else, a rotation entry is appended. The moment to switch
// advanced mode on changes nothing here.
void assign(ServerSettings &settings, InitField field, const QString &value);
void assign(AdvancedOptions &options, InitField field, const QString &value);

// Why a configuration file could not be opened or read.
enum class LoadFailure {
    FileNotFound,   // its folder exists but holds no such file
    TooLarge,   // larger than any configuration file
    Other,   // no such folder or drive, a folder, no access, a read error, a bad line
};
enum class LoadSource { GameFolder, SpecifiedPath };

// Classifies a failed open of hostPath by looking at what is there now.
LoadFailure classifyOpenFailure(const QString &hostPath);

// The warning to show for a failure. specifiedPath is the typed path as it stands; its first three
// characters name the drive. description says what went wrong (the system's own words where it gave
// some); the warnings about the game folder and a too large file show it.
QString loadFailureMessage(LoadFailure failure, LoadSource source, const QString &specifiedPath,
                           const QString &description);
// What a scan failure says of the line it stopped at.
QString scanFailureDescription(const ScanFailure &failure);

}   // namespace core
