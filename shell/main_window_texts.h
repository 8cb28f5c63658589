#pragma once
// The main window's fixed texts, link targets and mode heights. QtCore only.
#include <QString>

namespace shell {

enum class WindowMode { Simple, Advanced };

// The window's outer height (caption, menu bar and borders included), in twips.
int outerHeightTwips(WindowMode mode);
// The height of the area under the menu bar. The window is laid out for a caption, menu bar and
// borders of 765 twips together; here the platform draws the caption and the menu bar has its own
// height, so the window keeps that area and lets the rest fall where the platform puts it.
int clientHeightTwips(WindowMode mode);

// The fields that carry a "?" button beside them, each with its own help text.
enum class HelpTopic { PublicServer, MaxPlayers, ServerPassword, RconPassword, MotdName };

QString helpText(HelpTopic topic);
QString aboutText(const QString &displayVersion, const QString &makerWebAddress);

QString spaceMessage();
QString updaterMissingMessage();
// The updater's program file: "update.exe" on Windows, "update" where programs carry no extension.
QString updaterFileName(bool windows);

QString xfireQuestion();
QString xfireLink(const QString &supportUser);
QString reportQuestion();

}   // namespace shell
