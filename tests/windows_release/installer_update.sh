#!/usr/bin/env bash
# Setup.exe /UPDATE, as the updater starts it from the installed folder: it installs into the
# folder Tolvane is installed in (here one the user chose), shows no folder page (nothing is
# pressed), and starts Tolvane again from that folder when it is done. Silently (/S /UPDATE) the
# same, and it waits the few seconds a closing Tolvane takes. With no folder registered it
# installs into the folder it lies in.
source "$(dirname "$0")/lib.sh"
make_prefix
old=$(cat "$RELEASE/version")
new=$(cat "$NEWER/version")
folder_windows='C:\Games\Tolvane'
folder=$("$wine" winepath -u "$folder_windows" 2>/dev/null | tr -d '\r')
"$wine" "$RELEASE/Setup.exe" /S "/D=$folder_windows" >"$scratch/setup.log" 2>&1 || fail "Setup.exe /S /D= failed"
"$wineserver" -w
[ -f "$folder/Tolvane.exe" ] || fail "Setup.exe /D= installed nothing into $folder"
installed_version_is() { [ "$(file_version "$folder/Tolvane.exe" 2>/dev/null)" = "$1.0" ]; }
started_again() { # VERSION
    wait_for 90 version_recorded "$(version_text "$1")" ||
        fail "no Tolvane $1 was started again (recorded: $(registry_value 'HKCU\Software\Tolvane\Settings' Version)); windows: $(windows_shown)"
    running_from Tolvane.exe "$folder/Tolvane.exe" || fail "the Tolvane started is not the one in $folder: $(running_files Tolvane.exe)"
}

# With its window: the updater has closed Tolvane and started the installer beside the programs.
cp "$NEWER/Setup.exe" "$folder/Setup.exe"
(cd "$folder" && "$wine" "$folder/Setup.exe" /UPDATE >"$scratch/update-setup.log" 2>&1 &)
started_again "$new"
installed_version_is "$new" || fail "Setup.exe /UPDATE did not install $new into $folder"
[ ! -e "$install_dir/Tolvane.exe" ] || fail "Setup.exe /UPDATE installed into the default folder"
wait_for 30 not_running Setup.exe || fail "Setup.exe /UPDATE did not end by itself; windows: $(windows_shown)"
note "/UPDATE installed $new into $folder_windows with no page pressed and started Tolvane again"

# Silently, over a Tolvane that takes three seconds to close; the registered folder unknown, so the
# one that Setup.exe lies in.
"$wine" reg delete "$uninstall_key" /v InstallLocation /f >/dev/null 2>&1 || fail "cannot clear InstallLocation"
cp "$RELEASE/Setup.exe" "$folder/Setup.exe"
"$wine" reg delete 'HKCU\Software\Tolvane\Settings' /v Version /f >/dev/null 2>&1
(sleep 3; kill_program Tolvane.exe) &
"$wine" "$folder/Setup.exe" /S /UPDATE >"$scratch/update-setup2.log" 2>&1 ||
    fail "Setup.exe /S /UPDATE failed over a Tolvane that closed within its wait"
wait
installed_version_is "$old" || fail "Setup.exe /S /UPDATE did not install $old into the folder it lies in"
started_again "$old"
[ "$(registry_value "$uninstall_key" InstallLocation)" = "$folder_windows" ] || fail "the uninstall entry does not name $folder_windows"
note "/S /UPDATE waited for Tolvane to close, installed $old into the folder it lies in and started Tolvane again"
