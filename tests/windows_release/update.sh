#!/usr/bin/env bash
# The update chain as a user meets it: the current release is installed and Tolvane runs; the
# updater (test build, pointed at a local server with the release key) finds the newer signed
# release and the user says Yes; it downloads and verifies Setup.exe, asks whether to close Tolvane
# now and the user says Yes again; it closes Tolvane and starts the installer with /UPDATE, which
# installs into the same folder without asking for it and starts Tolvane again. Afterwards the
# programs are the newer release, the user's own map list is kept, and the Tolvane started again
# from that folder records its newer version in both forms. The next check finds nothing newer and
# removes the installer left in the program folder.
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
# Two answers: the offer, then closing Tolvane (a question with no answer left gets No).
start_updater Yes Yes

wait_for 60 box_logged "Version: $(version_text "$new")" || fail "no update offer; boxes: $(box_log)"
wait_for 60 not_running Tolvane.exe || fail "the updater did not close Tolvane.exe; boxes: $(box_log)"
questions=$(box_log | grep -c $'^message\t[a-z]*\tyesno[-a-z]*\t')
((questions == 2)) || fail "the updater asked $questions questions, not 2 (the offer, then closing Tolvane): $(box_log)"
box_logged $'message\tquestion\tyesno-default-no\tThe update has been downloaded' ||
    fail "closing Tolvane was not asked with No as the button Enter presses: $(box_log)"
cmp -s "$install_dir/Setup.exe" "$NEWER/Setup.exe" || fail "the downloaded Setup.exe is not the served one"
# The installer shows no folder page: nothing here presses a button.
installed_version_is() { [ "$(file_version "$install_dir/Tolvane.exe" 2>/dev/null)" = "$1" ]; }
if ! wait_for 120 installed_version_is "$new.0"; then
    if window_control find "Tolvane $new Setup" 1 && window_control state "Tolvane $new Setup" "Install" 1 >/dev/null; then
        fail "the installer showed its folder page: the updater did not start it with /UPDATE"
    fi
    fail "Tolvane.exe is still version $(file_version "$install_dir/Tolvane.exe") after the update; windows: $(windows_shown)"
fi
wait_for 90 version_recorded "$(version_text "$new")" ||
    fail "no Tolvane $new was started again after the update; windows: $(windows_shown); boxes: $(box_log)"
running_from Tolvane.exe "$install_dir/Tolvane.exe" ||
    fail "the Tolvane started again is not the installed one: $(running_files Tolvane.exe)"
wait_for 30 not_running Setup.exe || fail "the installer did not end by itself"
[ ! -e "$install_dir/update.ini" ] || fail "update.ini was left behind"
! box_log | grep -q '^message.*critical' || fail "the updater showed an error: $(box_log)"
[ "$(registry_value "$uninstall_key" DisplayVersion)" = "$new" ] || fail "the uninstaller is not registered as $new"
cmp -s "$install_dir/maplist.txt" "$scratch/user-maplist.txt" || fail "the update replaced the user's maplist.txt"
[ "$(registry_value 'HKCU\Software\Tolvane\Settings' Release)" = "$new" ] ||
    fail "Tolvane $new did not record its release as $new: '$(registry_value 'HKCU\Software\Tolvane\Settings' Release)'"

# The installer that has installed stays beside the programs until a check finds nothing newer.
[ -f "$install_dir/Setup.exe" ] || fail "no Setup.exe was left after the update"
start_updater
wait_for 60 box_logged $'message\tinformation\tok\tNo update is available' ||
    fail "the check after the update did not find the release installed; boxes: $(box_log)"
wait_for 10 test ! -e "$install_dir/Setup.exe" || fail "the check that found nothing newer left Setup.exe behind"
[ ! -e "$install_dir/Setup.exe.part" ] || fail "Setup.exe.part was left behind"
kill_program update_for_tests.exe || fail "the updater could not be ended"
note "updated $old -> $new through the updater, asked twice; Tolvane.exe started again from $install_dir and recorded $(version_text "$new")"
