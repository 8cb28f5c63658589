#!/usr/bin/env bash
# "Browse..." opens the system's own file chooser in the installed Tolvane, worked from the
# keyboard and the chooser's own controls as a user works them: in "Load A Configuration File" the
# file picked there is named in the path box, and "Load File" loads it; in "Add New Map" the map
# picked there is copied into the game's Maps folder.
source "$(dirname "$0")/lib.sh"
make_prefix
version=$(cat "$RELEASE/version")
install_silently "$RELEASE/Setup.exe"

mkdir -p "$prefix/drive_c/servers" "$prefix/drive_c/downloads"
printf 'sv_name Chosen\r\n' >"$prefix/drive_c/servers/chosen.txt"
printf 'a map' >"$prefix/drive_c/downloads/picked.map"
maps="$prefix/drive_c/Program Files (x86)/Microsoft Games/Halo Custom Edition/Maps"
mkdir -p "$maps"

start_tolvane_until_recorded "$(version_text "$version")"
window_control find "Halo Tolvane" 60 || fail "Tolvane shows no main window"
fail_windows() { fail "$1; windows: $(windows_shown) $(window_log)"; }
answer_box() { # EXPECTED_TEXT KEY
    local text
    text=$(window_control copy "Tolvane" 30) || fail_windows "no box \"$1\""
    grep -qxF -- "$1" <<<"$text" || fail "the box says, not \"$1\":"$'\n'"$text"
    window_control keys "Tolvane" 10 "$2" || fail_windows "cannot answer the box \"$1\""
    sleep 1
}
# Picks a file in the chooser captioned CAPTION by typing its path and pressing Open.
pick_file() { # CAPTION WINDOWS_PATH
    window_control type "$1" "$2" 30 || fail_windows "no file chooser \"$1\" with a file name box"
    window_control press "$1" "Open" 10 || fail_windows "the file chooser \"$1\" has no Open button"
}
closed() { ! window_control find "$1" 1; }

# Configuration, Load A Configuration File; past the list of sources and the path box to Browse...
window_control keys "Halo Tolvane" 10 alt+c l || fail_windows "cannot open the Configuration menu"
window_control find "Load Tolvane" 30 || fail_windows "no Load Tolvane window"
window_control keys "Load Tolvane" 10 tab tab space || fail_windows "cannot press Browse..."
pick_file "Load A Configuration File" 'C:\servers\chosen.txt'
# Load File has the focus now; its question, then the success that only the chosen file gives
# (the game folder has no init.txt).
window_control keys "Load Tolvane" 10 enter || fail_windows "cannot press Load File"
answer_box "If you have any information currently in the main server configuration window, it will be replaced with the loaded files information. Are you sure you want to do this?" enter
answer_box "Import Has Been Completed Successfully!" enter
wait_for 20 closed "Load Tolvane" || fail_windows "Load Tolvane stayed open after the load"
note "Browse... in Load A Configuration File: the file picked in the system's chooser was loaded"

# Tools, Map Management, Add Maps; in Add New Map past the drive, folder and file lists to Browse...
window_control keys "Halo Tolvane" 10 alt+t m || fail_windows "cannot open the Tools menu"
window_control find "Map Managment" 30 || fail_windows "no Map Managment window"
window_control keys "Map Managment" 10 tab space || fail_windows "cannot press Add Maps"
window_control find "Add New Map" 30 || fail_windows "no Add New Map window"
window_control keys "Add New Map" 10 tab tab tab space || fail_windows "cannot press Browse..."
pick_file "Add New Map" 'C:\downloads\picked.map'
wait_for 20 test -f "$maps/picked.map" || fail_windows "the map picked was not copied into $maps"
[ "$(cat "$maps/picked.map")" = "a map" ] || fail "the map copied is not the one picked"
[ -f "$prefix/drive_c/downloads/picked.map" ] || fail "the map picked was moved, not copied"
note "Browse... in Add New Map: the map picked in the system's chooser was copied into the Maps folder"
