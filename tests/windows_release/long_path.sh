#!/usr/bin/env bash
# Paths longer than 260 characters: both programs' manifests declare long-path awareness, and the
# installed Tolvane writes init.txt through its "Save File" window into a folder whose path is over
# 260 characters long. The windows are worked from the keyboard as a user would: the main window's
# fields in their tab order, "Create Server List", the boxes answered with Enter and Escape.
source "$(dirname "$0")/lib.sh"
make_prefix
version=$(cat "$RELEASE/version")

# The manifest travels in each program's resources as the text of app.manifest.
for program in Tolvane.exe update.exe; do
    python3 - "$RELEASE/stage/$program" <<'PY' || fail "$program declares no long-path awareness in its manifest"
import re, sys
data = open(sys.argv[1], "rb").read()
sys.exit(0 if re.search(rb"<longPathAware[^>]*>\s*true\s*</longPathAware>", data) else 1)
PY
done

install_silently "$RELEASE/Setup.exe"
# C:\Tolvane long paths\ and five folders of 55 characters each.
segment='a folder whose name is fifty-five characters long, no. '
folder_windows='C:\Tolvane long paths'
for i in 1 2 3 4 5; do folder_windows+="\\${segment}$i"; done
((${#folder_windows} > 260)) || fail "the folder's path is only ${#folder_windows} characters long"
folder="$prefix/drive_c/${folder_windows#C:\\}"
folder=${folder//\\//}
mkdir -p "$folder" || fail "cannot make $folder"

start_tolvane_until_recorded "$(version_text "$version")"
window_control find "Halo Tolvane" 60 || fail "Tolvane shows no main window"
fail_windows() { fail "$1; windows: $(windows_shown) $(window_log)"; }
# A box of Tolvane's: its text (Ctrl+C copies it), then the key that answers it.
answer_box() { # EXPECTED_TEXT KEY
    local text
    text=$(window_control copy "Tolvane" 30) || fail_windows "no box \"$1\""
    grep -qxF -- "$1" <<<"$text" || fail "the box says, not \"$1\":"$'\n'"$text"
    window_control keys "Tolvane" 10 "$2" || fail_windows "cannot answer the box \"$1\""
    sleep 1
}

# Server Name, then (Tab past Public Server? and its help button) Max. Players, then past the
# passwords, the MOTD name and their help buttons to the map and game type boxes; Add Game twice;
# past Del Game and the rotation to Create Server List.
window_control keys "Halo Tolvane" 10 text:LongPath tab tab tab text:16 tab tab tab tab tab tab tab tab \
    text:bloodgulch tab text:ctf tab space wait:300 space wait:300 tab tab tab space ||
    fail_windows "cannot type into the main window"
answer_box "Please note your old server configuration should it exist will be overwritten, are you sure you want to do this?" enter
answer_box "Would you like to put the init.txt in the default HaloCE directory?" escape

# "Save File": past the drive and folder lists to the folder box, the long folder typed over what
# it shows; the file name stays init.txt; Enter presses "Save Here".
window_control find "Save File" 30 || fail_windows "no Save File window"
window_control keys "Save File" 10 tab tab ctrl+a "text:$folder_windows" tab enter ||
    fail_windows "cannot type into the Save File window"
answer_box "Server Setup File Created Successfully!" enter
# The Save File window's offer to start the server: No (the main window makes none here, as the
# game is not installed). Then the main window is the user's again.
answer_box "Would you like to start the Halo CE dedicated server now?" escape
window_control find "Halo Tolvane" 30 || fail_windows "the main window did not come back"

[ -f "$folder/init.txt" ] || fail "no init.txt in the long folder; boxes and windows: $(windows_shown)"
grep -q $'^sv_name LongPath\r$' "$folder/init.txt" || fail "the init.txt written is not the one typed: $(head -n 3 "$folder/init.txt")"
note "init.txt written through Save File into a folder of ${#folder_windows} characters"
