#pragma once
// The windows are laid out for Tahoma, which Windows always has. Elsewhere it is usually missing and
// the usual fallback is so much wider that captions are clipped, so the program brings its own.
#include <QStringList>

namespace platform {

// Wine's own Tahoma, where the fonts-wine package puts it (outside the folders fontconfig reads).
QStringList wineTahomaFiles();

// Off Windows, when the font database has no "Tahoma": adds fontFiles that exist as application
// fonts, and when none of them gives a Tahoma, lets a narrow family that is there stand in for it.
// Call it once, after the QApplication is made and before any window.
void loadWindowFonts(const QStringList &fontFiles = wineTahomaFiles());

}   // namespace platform
