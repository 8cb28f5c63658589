#pragma once
// Every value that goes into init.txt, held as text exactly as typed or loaded.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace core {

struct AdvancedOptions {
    // Check boxes hold their state: 0 unticked, 1 ticked.
    int includeAdvanced = 0;
    int logEnabled = 0;
    int banEnabled = 0;
    QString banCount;
    int cooldownEnabled = 0;
    QString cooldownSeconds;
    int graceEnabled = 0;
    QString graceLimit;
    int penaltyEnabled = 0;
    QString firstPenalty;
    QString secondPenalty;
    QString thirdPenalty;
    QString fourthPenalty;

    bool operator==(const AdvancedOptions &) const = default;
};

struct ServerSettings {
    QString serverName;
    QString publicServer = QStringLiteral("True");
    QString maxPlayers;
    QString serverPassword;
    QString rconPassword;
    QString motdName;
    QStringList rotation;   // the rotation entries' texts, in display order
    AdvancedOptions advanced;
    // What a loaded init.txt held that no box shows: the map cycle's time-out as the file gave it,
    // and its other commands, one a line in file order, written back before the map cycle begins.
    QString mapcycleTimeout = QStringLiteral("10");
    QStringList otherCommands;

    bool operator==(const ServerSettings &) const = default;
};

// Whether a text reads as a number: blanks (spaces, tabs) before and after it aside, an optional
// sign, digits, and an optional decimal part after decimalPoint, the separator of the user's number
// format (callers pass QLocale().decimalPoint()). At least one digit. No thousands separators,
// exponents or currency signs: "1,000", "1e3" and "$5" do not read as numbers. Gives the number,
// or nothing.
std::optional<double> readsAsNumber(const QString &text, QStringView decimalPoint);

// Whether the public listing's text lists the server, as the server reads its "sv_public": "1" or
// "true" is public, "0" or "false" private, letter case and blanks (spaces, tabs) around the word
// aside. Nothing for any other text.
std::optional<bool> readsAsPublic(QStringView text);

}   // namespace core
