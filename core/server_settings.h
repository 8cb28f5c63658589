#pragma once
// Every value that goes into init.txt, held as text exactly as typed or loaded.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace core {

struct Advanced_Options {
    // Check boxes hold their state: 0 unticked, 1 ticked.
    int Include_Advanced = 0;
    int Log_Enabled = 0;
    int Ban_Enabled = 0;
    QString Ban_Count;
    int Cooldown_Enabled = 0;
    QString Cooldown_Seconds;
    int Grace_Enabled = 0;
    QString Grace_Limit;
    int Penalty_Enabled = 0;
    QString Penalty_1st;
    QString Penalty_2nd;
    QString Penalty_3rd;
    QString Penalty_4th;

    bool operator==(const Advanced_Options &) const = default;
};

struct Server_Settings {
    QString Server_Name;
    QString Public_Server = QStringLiteral("True");
    QString Max_Players;
    QString Server_Password;
    QString Rcon_Password;
    QString Motd_Name;
    QStringList Rotation;   // Rotation_Entry texts, in display order
    Advanced_Options Advanced;

    bool operator==(const Server_Settings &) const = default;
};

// Whether a text reads as a number: blanks (spaces, tabs) before and after it aside, an optional
// sign, digits, and an optional decimal part after decimalPoint, the separator of the user's number
// format (callers pass QLocale().decimalPoint()). At least one digit. No thousands separators,
// exponents or currency signs: "1,000", "1e3" and "$5" do not read as numbers. Gives the number,
// or nothing.
std::optional<double> readsAsNumber(const QString &text, QStringView decimalPoint);

} // namespace core
