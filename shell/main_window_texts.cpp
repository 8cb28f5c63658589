/*
 * Supplies the wording, link targets and window heights as plain functions that keep no changing
 * state: each result depends on the arguments alone. The two height functions are chained, the
 * client height being the outer height less a fixed allowance. The text functions only build and
 * return strings; showing a message or opening a link is left to the caller.
 */
#include "shell/main_window_texts.h"

namespace shell {
namespace {
constexpr int simpleOuterTwips = 7605;
constexpr int advancedOuterTwips = 8115;
constexpr int chromeTwips = 765;   // caption, menu bar and borders the layout was made for
const QString crlf = QStringLiteral("\r\n");
}   // namespace

// Only Simple is tested for, so a mode added to the enum would silently get the advanced height
// until it has a case here.
int outerHeightTwips(WindowMode mode) { return mode == WindowMode::Simple ? simpleOuterTwips : advancedOuterTwips; }

// Simple gives 7605 - 765 = 6840 twips and Advanced 8115 - 765 = 7350, so changing mode moves the
// bottom edge by 510 twips.
int clientHeightTwips(WindowMode mode) { return outerHeightTwips(mode) - chromeTwips; }

QString helpText(HelpTopic topic)
{
    // There is no default case, which lets a compiler that checks enum switches point out a topic
    // added without a text. A value outside the enum falls through to the empty string at the end.
    switch (topic) {
    case HelpTopic::PublicServer:
        return QStringLiteral("This will tell the halo master server whether to show your server in "
                              "the server list.") +
               crlf + crlf + QStringLiteral("True = Show my server so everyone can see it") + crlf +
               QStringLiteral("False = Don't show my server in the list");
    case HelpTopic::MaxPlayers:
        return QStringLiteral("Choose the maximum amount of players that can join your server. The "
                              "minimum is 2 players, and the maximum is 16 players.");
    case HelpTopic::ServerPassword:
        return QStringLiteral("If you want to make your server only available to your friends then "
                              "enter a password upto 8 charters long to be used");
    case HelpTopic::RconPassword:
        return QStringLiteral("If you know how to use the remote connection feature then you  can use "
                              "this feature to create a password so that you can control  your server "
                              "from anywhere in the world!");
    case HelpTopic::MotdName:
        return QStringLiteral("If you have created a message of the day text file that is used but "
                              "under a different name, such as 'my-message.txt' and it is in your halo "
                              "ce directory, then you can put it's filename here.") +
               crlf + crlf + QStringLiteral("Example: my-message.txt");
    }
    return QString();
}

QString aboutText(const QString &displayVersion, const QString &makerWebAddress)
{
    return QStringLiteral("This program was designed by {Qyt}Orrik") + crlf + crlf +
           QStringLiteral("With special thanks to all those who put forward any ideas towards the "
                          "program, too many names to list now, but you know you you guys are.") +
           crlf + crlf + QStringLiteral("Please visit ") + makerWebAddress +
           QStringLiteral(" for more information and updates!") + crlf + QStringLiteral("Version: ") + displayVersion;
}

QString spaceMessage() { return QStringLiteral("You cannot use spaces in this field!"); }

QString updaterMissingMessage() { return QStringLiteral("The update.exe file could not be located!"); }

QString updaterFileName(bool windows) { return windows ? QStringLiteral("update.exe") : QStringLiteral("update"); }

QString xfireQuestion()
{
    return QStringLiteral("This will add my xfire support user to your xfire. Do you want to "
                          "continue?") +
           crlf + QStringLiteral("Note: Please make sure xfire is open for this feature to work properly");
}

// The user name is appended exactly as given, with no escaping, so it must already be in a form a
// link can carry: "abc" gives "xfire:add_friend?user=abc".
QString xfireLink(const QString &supportUser) { return QStringLiteral("xfire:add_friend?user=") + supportUser; }

QString reportQuestion()
{
    return QStringLiteral("This will take you to my website. Are you sure you want to leave a message?");
}

}   // namespace shell
