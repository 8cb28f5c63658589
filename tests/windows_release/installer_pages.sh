#!/usr/bin/env bash
# Setup.exe as a user clicks through it: the folder page takes another folder (with a non-ASCII
# name), Install installs there, and the finish page offers "Run Tolvane" ticked and a desktop
# shortcut unticked, each with its access key, beside Tolvane's picture; ticking the shortcut and
# pressing Finish makes the shortcut and starts the Tolvane just installed. The pages carry
# Tolvane's own line, not the installer tool's. The uninstaller's own pages remove it all again,
# the shortcut included. Cancel, in Setup and in the uninstaller, asks before it quits: No goes
# on, Yes quits with nothing changed. A second install with both boxes unticked starts nothing and
# makes no shortcut.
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
# Under the pages, where the installer tool would name itself.
shows_branding() { # CAPTION
    local texts
    texts=$(window_control texts "$1" 10)
    grep -qx " *Tolvane $version *" <<<"$texts" && ! grep -qi nullsoft <<<"$texts" ||
        fail_pages "\"$1\" shows no line \"Tolvane $version\" of its own, or names the tool: $texts"
}
shows_branding "$setup"
window_control type "$setup" "$folder_windows" 30 || fail_pages "the folder page has no folder box"
window_control press "$setup" "Install" 30 || fail_pages "the folder page has no Install button"
[ "$(window_control state "$setup" "Run Tolvane" 120)" = checked ] || fail_pages "the finish page has no ticked \"Run Tolvane\""
[ "$(window_control state "$setup" "Create a desktop shortcut" 10)" = unchecked ] ||
    fail_pages "the desktop shortcut box is not there, or ticked already"
[ -f "$folder/Tolvane.exe" ] || fail "nothing was installed into $folder"
not_running Tolvane.exe || fail "Tolvane started before Finish was pressed"
finish_texts=$(window_control texts "$setup" 10)
for box in '&Run Tolvane' 'Create a &desktop shortcut'; do
    grep -qxF "$box" <<<"$finish_texts" || fail_pages "the finish page has no box \"$box\" (with its access key): $finish_texts"
done
# Tolvane's picture (its icon, drawn into the T's white stem at the centre, on a pale blue),
# not the tool's stock one.
picture=$(window_control picture "$setup" 10) || fail_pages "the finish page shows no picture"
read -r _ corner centre <<<"$picture"
near_colour() { # #rrggbb #rrggbb: each channel within 10
    local i a b
    [[ $1 =~ ^#[0-9a-f]{6}$ ]] || return 1
    for i in 1 3 5; do
        a=$((16#${1:i:2})) b=$((16#${2:i:2}))
        ((a - b <= 10 && b - a <= 10)) || return 1
    done
}
near_colour "$corner" '#edf7ff' && near_colour "$centre" '#ffffff' ||
    fail "the finish page's picture is not Tolvane's: $picture (corner, centre)"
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
window_control find "Tolvane Uninstall" 60 || fail_pages "the uninstaller shows no window"
shows_branding "Tolvane Uninstall"
# Cancel asks; No goes on.
asks_to_quit() { # CAPTION QUESTION
    window_control texts "$1" 2 | grep -qxF "$2"
}
cancel_and_answer_no() { # CAPTION QUESTION
    window_control press "$1" "Cancel" 10 || fail_pages "\"$1\" has no Cancel button"
    wait_for 20 asks_to_quit "$1" "$2" || fail_pages "Cancel in \"$1\" did not ask \"$2\""
    window_control press "$1" "No" 10 || fail_pages "the question has no No button"
    wait_for 10 not_asking "$1" "$2" || fail_pages "No did not close the question"
    sleep 1
    window_control find "$1" 5 || fail_pages "No to \"$2\" closed \"$1\""
}
not_asking() { ! asks_to_quit "$@"; }
cancel_and_answer_no "Tolvane Uninstall" "Are you sure you want to quit Tolvane $version Uninstall?"
window_control press "Tolvane Uninstall" "Uninstall" 60 || fail_pages "the uninstaller shows no Uninstall button"
window_control press "Tolvane Uninstall" "Close" 120 || fail_pages "the uninstaller did not finish"
"$wineserver" -w
[ ! -e "$folder" ] || fail "left after uninstall: $(cd "$folder" && find . -mindepth 1)"
[ ! -e "$desktop/Tolvane.lnk" ] || fail "the desktop shortcut is left after uninstall"
[ -z "$(registry_value "$uninstall_key" DisplayName)" ] || fail "the uninstall entry is left"
note "its uninstaller's pages removed the folder and the shortcut"

# Cancel on the folder page: No stays there, Yes quits with nothing installed.
setup_question="Are you sure you want to quit Tolvane $version Setup?"
"$wine" "$RELEASE/Setup.exe" >"$scratch/setup-cancel.log" 2>&1 &
window_control find "$setup" 60 || fail_pages "Setup.exe shows no window"
cancel_and_answer_no "$setup" "$setup_question"
window_control press "$setup" "Cancel" 10 || fail_pages "the folder page has no Cancel button after No"
wait_for 20 asks_to_quit "$setup" "$setup_question" || fail_pages "the second Cancel did not ask"
window_control press "$setup" "Yes" 10 || fail_pages "the question has no Yes button"
wait_for 30 not_running Setup.exe || fail "Yes to \"$setup_question\" did not end Setup"
[ ! -e "$install_dir" ] || fail "Setup quit with Cancel but left $install_dir"
note "Cancel asks, in Setup and in the uninstaller; No goes on, Yes quits with nothing installed"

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
