#pragma once
// The main window's fixed texts, link targets and mode heights. QtCore only.
#include <QString>

namespace shell {

enum class WindowMode { Simple, Advanced };

// The window's outer height (caption, menu bar and borders included), in twips.
int outerHeightTwips(WindowMode mode);
// The height of the area under the menu bar. The design's caption, menu bar and borders take
// 765 twips; here the platform draws the caption and the menu bar has its own height, so the
// window keeps the design's area and lets the rest fall where the platform puts it.
int clientHeightTwips(WindowMode mode);

// The help text of one of the "?" buttons, Command8 to Command12; empty for any other number.
QString helpText(int commandNumber);
QString aboutText(const QString &displayVersion, const QString &makerWebAddress);

QString spaceMessage();
QString updaterMissingMessage();
// The updater's program file: "update.exe" on Windows, "update" where programs carry no extension.
QString updaterFileName(bool windows);

QString xfireQuestion();
QString xfireLink(const QString &supportUser);
QString reportQuestion();

} // namespace shell
