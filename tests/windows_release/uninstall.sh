#!/usr/bin/env bash
# The registered uninstaller, run as Apps runs it, removes what was installed and what the programs
# made beside themselves (the server's start-up script, the updater's update.ini and downloads),
# the Start menu entry, the uninstall entry and the programs' settings folder under %LOCALAPPDATA%
# once empty; it keeps a file of the user's own in the folder and leaves the settings store alone.
# Without such a file the folder goes too. While Tolvane runs, it removes nothing and says so.
source "$(dirname "$0")/lib.sh"
make_prefix
version=$(cat "$RELEASE/version")
settings_folder="$local_appdata/Tolvane"

# The folder as the programs leave it after use: Tolvane made its settings folder (and removed its
# lock when it ended), the updater and the server's start left their files.
install_silently "$RELEASE/Setup.exe"
start_tolvane_until_recorded "$(version_text "$version")"
[ -d "$settings_folder" ] || fail "Tolvane made no settings folder at $settings_folder"
program_made=(Start-Halo-Server.bat update.ini Setup.exe Setup.exe.part)
for file in "${program_made[@]}"; do printf 'made\r\n' >"$install_dir/$file"; done
printf 'mine\r\n' >"$install_dir/notes.txt"
"$wine" reg add 'HKCU\Software\Tolvane\Settings' /v Path /d 'C:\mine' /f >/dev/null 2>&1
[ -n "$(find "$prefix/drive_c" -name 'Tolvane.lnk' -print -quit)" ] || fail "no Start menu entry was made"

command=$(registry_value "$uninstall_key" QuietUninstallString)
[ -n "$command" ] || fail "no quiet uninstall command is registered"
uninstaller=$("$wine" winepath -u "$(echo "$command" | sed 's/^"\([^"]*\)".*/\1/')" 2>/dev/null | tr -d '\r')
# As Apps runs it: the uninstaller copies itself away and runs from there, so that it can remove
# itself; the Wine server's end is the end of that copy.
uninstall_quietly() { "$wine" "$uninstaller" /S >/dev/null 2>&1; }

# Tolvane still runs: the uninstaller removes nothing and fails (run in place with _?=, so that its
# exit status is seen).
"$wine" "$uninstaller" /S "_?=$("$wine" winepath -w "$install_dir" 2>/dev/null | tr -d '\r')" >/dev/null 2>&1
status=$?
[ "$status" -ne 0 ] || fail "the uninstaller reported success while Tolvane ran"
[ -f "$install_dir/Tolvane.exe" ] && [ -f "$install_dir/uninstall.exe" ] || fail "the uninstaller removed files while Tolvane ran"
[ -n "$(registry_value "$uninstall_key" DisplayName)" ] || fail "the uninstall entry went while Tolvane ran"
note "while Tolvane ran, nothing was removed (exit status $status)"

# Ended hard, Tolvane leaves its lock file in the settings folder, and so does an updater (its lock
# made here as one would leave it): the uninstaller takes both.
kill_program Tolvane.exe || fail "cannot end Tolvane"
: >"$settings_folder/update.lock"
uninstall_quietly
"$wineserver" -w
left=$(cd "$install_dir" && find . -mindepth 1 ! -name notes.txt | sort)
[ -z "$left" ] || fail "left after uninstall: $left"
[ -f "$install_dir/notes.txt" ] || fail "the user's own file was removed"
[ ! -e "$settings_folder" ] || fail "the empty settings folder $settings_folder is left"
[ -z "$(find "$prefix/drive_c" -name 'Tolvane.lnk' -print -quit)" ] || fail "the Start menu entry is left"
[ -z "$(registry_value "$uninstall_key" DisplayName)" ] || fail "the uninstall entry is left"
[ "$(registry_value 'HKCU\Software\Tolvane\Settings' Version)" = "$(version_text "$version")" ] &&
    [ "$(registry_value 'HKCU\Software\Tolvane\Settings' Path)" = 'C:\mine' ] || fail "the settings store was touched"
note "uninstalled: the user's notes.txt and settings kept, ${#program_made[@]} program-made files and the settings folder gone"

# Nothing of the user's in the folder, and a settings folder with the user's file in it.
rm "$install_dir/notes.txt"
install_silently "$RELEASE/Setup.exe"
mkdir -p "$settings_folder"
printf 'mine\r\n' >"$settings_folder/mine.txt"
uninstall_quietly
"$wineserver" -w
[ ! -e "$install_dir" ] || fail "the emptied folder $install_dir is left"
[ -f "$settings_folder/mine.txt" ] || fail "the settings folder went with a file of the user's in it"
note "the emptied folder went; a settings folder holding a file was kept"
