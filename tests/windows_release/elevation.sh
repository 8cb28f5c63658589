#!/usr/bin/env bash
# Writing into a game folder that the user may not change: "Save MOTD" in the real message-of-the-day
# window is refused, Tolvane offers to do it with administrator rights (its Yes with the shield), Yes
# starts Tolvane.exe again through ShellExecuteEx "runas", and that elevated Tolvane takes the bytes
# from the asking Tolvane's pipe, writes motd.txt and ends; No at the consent
# prompt changes nothing, says so and keeps the window with its text; an elevated step that fails
# too is reported and keeps the window as well.
#
# Wine gives every program an administrator's token and one Unix user owns the whole prefix, so no
# folder here refuses one Tolvane and admits another: the test build's standard user
# (TOLVANE_ELEVATION_FOR_TESTS, tests/support/standard_user_runner.h) refuses the first try in the
# game folder as Windows refuses a standard user, and stands in for No at the consent prompt, which
# Wine does not show. Everything after the refusal is real: the offer, the "runas" start of the
# installed Tolvane.exe, the elevated step's checks and its write, and its exit code.
source "$(dirname "$0")/lib.sh"
make_prefix
install_silently "$RELEASE/Setup.exe"
# The test build in place of the installed program, beside the same Qt libraries.
cp "$RELEASE/build/Tolvane_for_tests.exe" "$install_dir/Tolvane.exe" || fail "no Tolvane_for_tests.exe in the release build"

x86_64-w64-mingw32-g++-posix -std=c++20 -O1 -Wall -Wextra -static -DUNICODE -I"$REPO" "$here/elevation_input.cpp" \
    "$REPO/platform/elevation/elevated_file_step_win.cpp" -lshell32 -o "$scratch/elevation_input.exe" ||
    fail "cannot build elevation_input.exe"
input() { "$wine" "$scratch/elevation_input.exe" "$@" 2>>"$scratch/input.log"; }

game="$prefix/drive_c/Program Files (x86)/Microsoft Games/Halo Custom Edition"
mkdir -p "$game/Maps"
printf 'MZ' >"$game/haloce.exe"
motd="$game/motd.txt"
offer="Tolvane cannot write motd.txt to the game folder because Windows needs administrator rights for it. Do it with administrator rights now?"

immutable=""
release_folder() { [ -z "$immutable" ] || chattr -i "$motd" "$game" 2>/dev/null; immutable=""; }
trap 'release_folder; cleanup' EXIT

# Starts the installed (test build) Tolvane as the standard user MODE with the box answers given,
# and opens the message-of-the-day window with its "Include MOTD" button.
open_motd() { # MODE ANSWER...
    local mode=$1
    shift
    printf '%s\r\n' "$@" >"$scratch/answers.txt"
    rm -f "$scratch/answers.txt.log"
    (cd "$install_dir" || exit
        TOLVANE_BOX_SCRIPT="$(windows_path "$scratch/answers.txt")" TOLVANE_ELEVATION_FOR_TESTS="$mode" \
        "$wine" "$install_dir/Tolvane.exe" >>"$scratch/tolvane.log" 2>&1 &)
    input find "Halo Tolvane" 60 || fail "Tolvane shows no main window: $(cat "$scratch/input.log"; box_log; tail -n 20 "$scratch/tolvane.log")"
    # "Include MOTD": 120, 6360 twips in the area under the menu bar (whatever its height).
    input click "Halo Tolvane" 60 455 10
    input find "MOTD" 20 || fail "the MOTD window did not open: $(box_log)"
}
type_message() { # TEXT
    input click "MOTD" 150 110 10   # into the message box (120, 1080 twips)
    input type "MOTD" "$1" 10
}
save_motd() { input click "MOTD" 80 204 10; }   # "Save MOTD" (120, 2880 twips)
box_logged_line() { box_log | grep -qxF -- "$1"; }
end_tolvane() {
    "$wineserver" -k
    "$wineserver" -w
}

# Yes: the elevated Tolvane writes the typed message; the window closes as after any save.
message="Welcome to José's server"
open_motd standard-user Yes
type_message "$message"
save_motd
wait_for 60 test -f "$motd" || fail "the elevated step wrote no motd.txt; boxes: $(box_log)"
input gone "MOTD" 20 || fail "the MOTD window stayed open after the elevated save: $(box_log)"
box_logged_line "message	question	yesno-rights	$offer" || fail "no offer of administrator rights: $(box_log)"
box_logged "Message of the day has been set!" || fail "no success after the elevated save: $(box_log)"
expected=$(printf '%s\r\n' "$message" | iconv -f UTF-8 -t CP1252 | od -An -tx1)
[ "$(od -An -tx1 <"$motd")" = "$expected" ] ||
    fail "motd.txt holds $(od -An -tx1 <"$motd"), not the typed message in code page 1252"
ls "$game"/Tolvane-step-* "$prefix"/drive_c/users/*/AppData/Local/Temp/Tolvane-step-* >/dev/null 2>&1 &&
    fail "the step left a file behind: $(ls "$game")"
note "Yes: the elevated Tolvane.exe wrote motd.txt from the asking Tolvane's pipe: \"$message\""
end_tolvane

# No at the consent prompt: motd.txt stays, the user is told, the window keeps its text.
printf 'old message\r\n' >"$motd"
open_motd standard-user-declines Yes
type_message " and more"
save_motd
wait_for 30 box_logged_line "message	information	ok	Nothing was changed." ||
    fail "No at the consent prompt was not told: $(box_log)"
box_logged_line "message	question	yesno-rights	$offer" || fail "no offer before the consent prompt: $(box_log)"
[ "$(cat "$motd")" = $'old message\r' ] || fail "motd.txt changed after No: $(od -c <"$motd" | head -n 3)"
input find "MOTD" 5 || fail "the MOTD window closed after No"
! box_logged "Message of the day has been set!" || fail "a success was shown after No"
note "No at the consent prompt: nothing changed, \"Nothing was changed.\" shown, the window kept"
end_tolvane

# Command lines a local user could hand the elevated Tolvane itself. No file named on them is read
# (the old form with a source file is no step's command line), bytes are taken only from a Tolvane
# that asks, and names are taken as the file system takes them: a short name standing for another
# file, a look-alike of the game folder and a port with a superscript digit are refused.
game_windows='C:\Program Files (x86)\Microsoft Games\Halo Custom Edition'
step_exit() { (cd "$install_dir" && "$wine" "$install_dir/Tolvane.exe" --elevated-file-step "$@" >>"$scratch/tolvane.log" 2>&1); echo $?; }
mkdir -p "$prefix/drive_c/outside"
printf 'an administrator'"'"'s secret' >"$prefix/drive_c/outside/Tolvane-step-abc123.bytes"
printf 'an administrator'"'"'s map' >"$prefix/drive_c/outside/secret.map"
printf 'keep' >"$game/Maps/foo.mapx"
printf 'keep' >"$game/notes.txtx"
rm -f "$game/init.txt"
[ "$(step_exit write "$game_windows\init.txt" 'C:\outside\Tolvane-step-abc123.bytes')" = 10 ] ||
    fail "a write from a file named on the command line was not refused as no step"
[ "$(step_exit copy "$game_windows\Maps\secret.map" 'C:\outside\secret.map')" = 10 ] ||
    fail "a copy from a file named on the command line was not refused as no step"
[ ! -e "$game/init.txt" ] && [ ! -e "$game/Maps/secret.map" ] || fail "a file named on the command line was read"
short_map=$(input short "$game_windows\Maps\foo.mapx" | tr -d '\r')
if [ -n "$short_map" ] && [ "$short_map" != foo.mapx ]; then
    [ "$(step_exit delete "$game_windows\Maps\\$short_map")" = 11 ] || fail "a delete of $short_map was not refused"
    [ -f "$game/Maps/foo.mapx" ] || fail "a delete of $short_map, the short name of foo.mapx, deleted it"
    note "a delete of $short_map, the short name of foo.mapx, refused"
fi
printf 'map' >"$game/Maps/keep.map"
[ "$(step_exit delete 'C:\Program Fileſ (x86)\Microsoft Games\Halo Custom Edition\Maps\keep.map')" = 11 ] ||
    fail "a game folder spelled with a long s was not refused"
[ -f "$game/Maps/keep.map" ] || fail "a delete in a game folder spelled with a long s deleted the map"
[ "$(step_exit delete "$game_windows\Maps\COM¹.map")" = 11 ] || fail "a port's name with a superscript one was not refused"
[ "$(input serve-step "$(windows_path "$install_dir/Tolvane.exe")" "$game_windows\notes.txt" | tr -d '\r')" = 12 ] ||
    fail "bytes served by another program than Tolvane were not refused"
[ ! -e "$game/notes.txt" ] && [ "$(cat "$game/notes.txtx")" = keep ] || fail "bytes of another program were written"
note "the elevated Tolvane refused files named on its command line, short and look-alike names, and bytes of another program"

# The elevated step refused by the file system itself (the folder and the file made immutable, which
# stops the root user too): its failure is the window's own failure message, and the window stays.
refused() { input refused "$1" "$game_windows\\$2" | tr -d '\r'; }
[ "$(refused write motd.txt)/$(refused write new.txt)/$(refused delete motd.txt)" = allowed/allowed/allowed ] ||
    fail "the rights probe refuses a folder that takes writes"
if chattr +i "$motd" "$game" 2>/dev/null; then
    immutable=1
    # The probe that decides whether to offer administrator rights sees a real refusal.
    [ "$(refused write motd.txt)" = refused ] || fail "the probe does not see writing motd.txt refused"
    [ "$(refused write new.txt)" = refused ] || fail "the probe does not see a new file refused"
    note "the rights probe sees the immutable folder refuse writes; a delete there is $(refused delete motd.txt)"
    open_motd standard-user Yes
    type_message "!"
    save_motd
    wait_for 60 box_logged "Error Description: The file could not be written, even with administrator rights" ||
        fail "the failed elevated step was not reported: $(box_log)"
    box_logged "Error Number13" || fail "the failure does not give the step's number: $(box_log)"
    input find "MOTD" 5 || fail "the MOTD window closed after the failed step"
    [ "$(cat "$motd")" = $'old message\r' ] || fail "motd.txt changed though the step failed"
    note "a failing elevated step: its failure shown, motd.txt unchanged, the window kept"
    end_tolvane
    release_folder
else
    note "this file system cannot make a folder immutable: the failing step is tested on Linux only"
fi
