#pragma once
// The game's folders are Windows paths. These functions give them in Windows form (for scripts
// run by the game's command interpreter and for what the user reads) and map them to the host.
#include <QString>

namespace platform {

// The game's install folder in Windows form. "Program Files" is the folder of 32-bit programs:
// "C:\Program Files (x86)" where the system has one, since the game is a 32-bit program.
QString haloDir();
// Halo_Dir + "\Maps".
QString mapsDir();
// The folder of the running program (host form); tests may point it elsewhere.
QString appDir();
void setAppDir(const QString &hostFolder);   // empty restores the real one

// Joins a folder and a name with the Windows separator, as the game's paths are written.
QString joinWindows(const QString &folder, const QString &name);
// The file called name in a host folder, joined on the host: the name is never read as a path of its
// own, so that ":x.map" (which Qt would take for a resource) or "C:x" names a file of the folder.
QString hostFileIn(const QString &hostFolder, const QString &name);

// A path as the user typed or pasted it: the double quotes around it, which Explorer's "Copy as
// path" adds, are dropped, with any blanks outside them. No Windows name holds a double quote, so
// no path that could name a file changes; any other text is returned unchanged.
QString typedPath(const QString &text);

// Maps a path to the host. On Windows it is unchanged. Elsewhere a drive path ("C:\..." or
// "c:/...") goes to the Wine prefix ($WINEPREFIX, default ~/.wine): drive C to its drive_c, other
// drives through its dosdevices links, with "." and ".." taken as Windows takes them (".." at the
// drive's root stays there). Backslashes become slashes in every path, so that a host folder joined
// with a file name by a backslash names that file.
QString hostPath(const QString &path);
// The Windows form of a host path, as a Windows program started through Wine sees it: the prefix's
// drive_c is C:, the rest of the host Z: (Wine's drive for the root). Unchanged on Windows.
QString windowsPath(const QString &hostPath);

// The Wine prefix folder off Windows ($WINEPREFIX or ~/.wine); empty on Windows.
QString winePrefix();

}   // namespace platform
