#!/usr/bin/env bash
# The update chain as a user meets it: the current release is installed and Tolvane runs; the
# updater (test build, pointed at a local server with the release key) finds the newer signed
# release, the user says Yes, the updater stops Tolvane, downloads and verifies Setup.exe and
# starts it; the user presses Install. Afterwards the programs are the newer release, the user's
# own map list is kept, and the newer Tolvane records its newer version.
source "$(dirname "$0")/lib.sh"
make_prefix
old=$(cat "$RELEASE/version")
new=$(cat "$NEWER/version")

install_silently "$RELEASE/Setup.exe"
printf 'usermap\r\n' >>"$install_dir/maplist.txt"
cp "$install_dir/maplist.txt" "$scratch/user-maplist.txt"
start_tolvane_until_recorded "$(version_text "$old")"

serve "$scratch/site"
make_release "$NEWER/Setup.exe" "$(version_text "$new")" "$scratch/site"
start_updater Yes

wait_for 60 box_logged "Version: $(version_text "$new")" || fail "no update offer; boxes: $(box_log)"
wait_for 30 not_running Tolvane.exe || fail "the updater did not stop Tolvane.exe"
# The installer that the updater started shows its window; the user presses Install.
"$wine" "$HELPERS/window_control.exe" press "Tolvane $new Setup" "Install" 90 >"$scratch/press.log" 2>&1 ||
    fail "the newer installer's window did not appear ($(cat "$scratch/press.log")); boxes: $(box_log)"
cmp -s "$install_dir/Setup.exe" "$NEWER/Setup.exe" || fail "the downloaded Setup.exe is not the served one"
installed_version_is() { [ "$(file_version "$install_dir/Tolvane.exe" 2>/dev/null)" = "$1" ]; }
wait_for 60 installed_version_is "$new.0" ||
    fail "Tolvane.exe is still version $(file_version "$install_dir/Tolvane.exe") after the update"
"$wineserver" -w
[ ! -e "$install_dir/update.ini" ] || fail "update.ini was left behind"
! box_log | grep -q '^message.*critical' || fail "the updater showed an error: $(box_log)"
[ "$(registry_value 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tolvane' DisplayVersion)" = "$new" ] ||
    fail "the uninstaller is not registered as $new"
cmp -s "$install_dir/maplist.txt" "$scratch/user-maplist.txt" || fail "the update replaced the user's maplist.txt"

start_tolvane_until_recorded "$(version_text "$new")"
note "updated $old -> $new through the updater, Tolvane.exe recorded $(version_text "$new")"
