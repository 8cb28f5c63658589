#!/usr/bin/env bash
# Setup.exe as a user clicks through it: the folder page takes another folder (with a non-ASCII
# name), Install installs there, and the finish page offers "Run Tolvane" ticked and a desktop
# shortcut unticked; ticking the shortcut and pressing Finish makes the shortcut and starts the
# Tolvane just installed. The uninstaller's own pages remove it all again, the shortcut included.
# A second install with both boxes unticked starts nothing and makes no shortcut.
source "$(dirname "$0")/lib.sh"
make_prefix
version=$(cat "$RELEASE/version")
setup="Tolvane $version Setup"
recorded=$(version_text "$version")

folder_windows='C:\Games\Tolvane José'
folder=$("$wine" winepath -u "$folder_windows" 2>/dev/null | tr -d '\r')
[ -n "$folder" ] || fail "no host path for $folder_windows"

"$wine" "$RELEASE/Setup.exe" >"$scratch/setup.log" 2>&1 &
fail_pages() { fail "$1; windows: $(window_log)"; }
window_control find "$setup" 60 || fail_pages "Setup.exe shows no window"
window_control type "$setup" "$folder_windows" 30 || fail_pages "the folder page has no folder box"
window_control press "$setup" "Install" 30 || fail_pages "the folder page has no Install button"
[ "$(window_control state "$setup" "Run Tolvane" 120)" = checked ] || fail_pages "the finish page has no ticked \"Run Tolvane\""
[ "$(window_control state "$setup" "Create a desktop shortcut" 10)" = unchecked ] ||
    fail_pages "the desktop shortcut box is not there, or ticked already"
[ -f "$folder/Tolvane.exe" ] || fail "nothing was installed into $folder"
not_running Tolvane.exe || fail "Tolvane started before Finish was pressed"
window_control press "$setup" "Create a desktop shortcut" 10 || fail_pages "cannot tick the desktop shortcut"
[ "$(window_control state "$setup" "Create a desktop shortcut" 10)" = checked ] || fail "the desktop shortcut box did not tick"
window_control press "$setup" "Finish" 10 || fail_pages "the finish page has no Finish button"

wait_for 60 version_recorded "$recorded" || fail "Finish with \"Run Tolvane\" ticked started no Tolvane that recorded $recorded"
running_from Tolvane.exe "$folder/Tolvane.exe" || fail "the Tolvane started is not the one in $folder: $(running_files Tolvane.exe)"
[ -f "$desktop/Tolvane.lnk" ] || fail "no desktop shortcut at $desktop/Tolvane.lnk"
[ "$(registry_value "$uninstall_key" InstallLocation)" = "$folder_windows" ] ||
    fail "the uninstall entry names $(registry_value "$uninstall_key" InstallLocation), not $folder_windows"
note "installed into $folder_windows through the pages; Finish started it and made the desktop shortcut"

# The uninstaller as Apps starts it, through its pages, once Tolvane is closed.
kill_program Tolvane.exe || fail "cannot end Tolvane"
uninstaller=$("$wine" winepath -u "$(registry_value "$uninstall_key" UninstallString | sed 's/^"\([^"]*\)".*/\1/')" 2>/dev/null |
    tr -d '\r')
"$wine" "$uninstaller" >/dev/null 2>&1 &
window_control press "Tolvane Uninstall" "Uninstall" 60 || fail_pages "the uninstaller shows no Uninstall button"
window_control press "Tolvane Uninstall" "Close" 120 || fail_pages "the uninstaller did not finish"
"$wineserver" -w
[ ! -e "$folder" ] || fail "left after uninstall: $(cd "$folder" && find . -mindepth 1)"
[ ! -e "$desktop/Tolvane.lnk" ] || fail "the desktop shortcut is left after uninstall"
[ -z "$(registry_value "$uninstall_key" DisplayName)" ] || fail "the uninstall entry is left"
note "its uninstaller's pages removed the folder and the shortcut"

# Both boxes unticked: Finish starts nothing and makes no shortcut.
"$wine" reg delete 'HKCU\Software\Tolvane\Settings' /v Version /f >/dev/null 2>&1
"$wine" "$RELEASE/Setup.exe" >"$scratch/setup2.log" 2>&1 &
window_control press "$setup" "Install" 60 || fail_pages "the second install shows no Install button"
[ "$(window_control state "$setup" "Run Tolvane" 120)" = checked ] || fail_pages "no finish page in the second install"
window_control press "$setup" "Run Tolvane" 10 || fail_pages "cannot untick \"Run Tolvane\""
[ "$(window_control state "$setup" "Run Tolvane" 10)" = unchecked ] || fail "\"Run Tolvane\" did not untick"
window_control press "$setup" "Finish" 10 || fail_pages "no Finish button in the second install"
wait_for 30 not_running Setup.exe || fail "Setup.exe did not end after Finish"
sleep 5
[ -f "$install_dir/Tolvane.exe" ] || fail "the second install put nothing into $install_dir"
! running Tolvane.exe || fail "Tolvane was started with \"Run Tolvane\" unticked"
[ ! -e "$desktop/Tolvane.lnk" ] || fail "a desktop shortcut was made with its box unticked"
note "with both boxes unticked, nothing started and no shortcut"
