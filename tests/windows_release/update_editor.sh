#!/usr/bin/env bash
# The update while Tolvane's user is busy in the message-of-the-day editor (a modal window over the
# main window). The updater (test build, pointed at a local server with the release key) offers the
# newer release and the user says Yes, then No to closing Tolvane: Tolvane runs on with the editor
# and its text, nothing is installed, the verified Setup.exe stays beside the updater and the
# updater's box tells how to finish later. A second check, Yes and Yes: the close request closes the
# editor and ends Tolvane by itself, before the updater's 5 s would have it ended by force (which
# would leave the instance lock file behind), and the newer release is installed into the same
# folder and Tolvane started again from there.
source "$(dirname "$0")/lib.sh"
make_prefix
old=$(cat "$RELEASE/version")
new=$(cat "$NEWER/version")
lock="$local_appdata/Tolvane/instance.lock"
fail_windows() { fail "$1; windows: $(windows_shown) $(window_log); boxes: $(box_log)"; }

install_silently "$RELEASE/Setup.exe"
start_tolvane_until_recorded "$(version_text "$old")"
window_control find "Halo Tolvane" 60 || fail_windows "Tolvane shows no main window"
[ -s "$lock" ] || fail "the running Tolvane.exe holds no lock file at $lock"

# Eighteen tabs from Server Name: "Include MOTD"; Space opens the editor, whose message box has the
# focus. What is typed there is read back through the clipboard.
message="Unsaved message of the day"
window_control keys "Halo Tolvane" 10 tab tab tab tab tab tab tab tab tab tab tab tab tab tab tab tab tab tab \
    wait:300 space || fail_windows "cannot type into the main window"
window_control find "MOTD" 30 || fail_windows "Include MOTD opened no editor"
editor_holds_message() {
    window_control set-clipboard "-" &&
        window_control keys "MOTD" 10 ctrl+a ctrl+c wait:500 end &&
        [ "$(window_control clipboard)" = "$message" ]
}
window_control keys "MOTD" 10 "text:$message" || fail_windows "cannot type into the editor"
editor_holds_message || fail_windows "the editor does not hold the typed text: '$(window_control clipboard)'"

serve "$scratch/site"
make_release "$NEWER/Setup.exe" "$(version_text "$new")" "$scratch/site"
installed_version_is() { [ "$(file_version "$install_dir/Tolvane.exe" 2>/dev/null)" = "$1" ]; }
kept_text="Tolvane was left running, so the update has not been installed. The verified installer is kept beside the updater.\r\n\r\nTo install it, close Tolvane, then press \"Check Now\" again: the installer is verified once more and started."

# Yes to the offer, No to closing Tolvane.
start_updater Yes No
wait_for 60 box_logged "Version: $(version_text "$new")" || fail_windows "no update offer"
wait_for 120 box_logged $'message\tinformation\tok\t'"$kept_text" || fail_windows "no box telling how to finish the update later"
questions=$(box_log | grep -c $'^message\t[a-z]*\tyesno[-a-z]*\t')
((questions == 2)) || fail "the updater asked $questions questions, not 2 (the offer, then closing Tolvane): $(box_log)"
! box_log | grep -q '^message.*critical' || fail "the updater showed an error: $(box_log)"
sleep 6   # longer than the updater would have waited for Tolvane to close
running Tolvane.exe || fail_windows "Tolvane did not run on after No"
window_control find "MOTD" 5 || fail_windows "the editor did not stay open after No"
editor_holds_message || fail_windows "the editor lost its text after No: '$(window_control clipboard)'"
! running Setup.exe || fail "an installer was started after No"
installed_version_is "$old.0" || fail "Tolvane.exe is version $(file_version "$install_dir/Tolvane.exe") after No, not $old.0"
cmp -s "$install_dir/Setup.exe" "$NEWER/Setup.exe" || fail "the verified Setup.exe was not kept beside the updater"
note "Yes, then No: Tolvane ran on with the editor and its text, $old kept, the verified Setup.exe kept beside the updater"
window_control close "Update" 10 || fail_windows "cannot close the updater"
wait_for 30 not_running update_for_tests.exe || fail_windows "the updater did not end once its window was closed"

# Check again, Yes and Yes: the kept installer is verified again and used.
start_updater Yes Yes
close_question="Close Tolvane and install the update now?"
wait_for 60 box_logged "$close_question" || fail_windows "the second check did not ask to close Tolvane"
asked=$(date +%s.%N)
# Tolvane's end, then before the installer starts Tolvane again: its lock file must be gone.
ended=""
deadline=$((SECONDS + 30))
while ((SECONDS < deadline)); do
    if not_running Tolvane.exe; then
        ended=$(date +%s.%N)
        lock_left=$([ -e "$lock" ] && echo yes || echo no)
        break
    fi
    sleep 0.1
done
[ -n "$ended" ] || fail_windows "Tolvane did not end after Yes to closing it"
took=$(awk -v a="$asked" -v e="$ended" 'BEGIN { printf "%.1f", e - a }')
[ "$lock_left" = no ] || fail "Tolvane was ended by force after $took s (its lock file stayed behind): the editor kept it open"
awk -v t="$took" 'BEGIN { exit !(t < 5) }' || fail "Tolvane took $took s to end, not less than the updater's 5 s"
note "Yes, then Yes: Tolvane closed its editor and ended by itself $took s after the question, its lock file gone"
[ -z "$(find "$prefix/drive_c" -iname motd.txt 2>/dev/null)" ] || fail "the unsaved message of the day was written"

if ! wait_for 120 installed_version_is "$new.0"; then
    fail_windows "Tolvane.exe is still version $(file_version "$install_dir/Tolvane.exe") after the update"
fi
wait_for 90 version_recorded "$(version_text "$new")" || fail_windows "no Tolvane $new was started again after the update"
running_from Tolvane.exe "$install_dir/Tolvane.exe" ||
    fail "the Tolvane started again is not the installed one: $(running_files Tolvane.exe)"
! box_log | grep -q '^message.*critical' || fail "the updater showed an error: $(box_log)"
[ "$(registry_value "$uninstall_key" DisplayVersion)" = "$new" ] || fail "the uninstaller is not registered as $new"
note "updated $old -> $new into $install_dir; Tolvane started again from there and recorded $(version_text "$new")"
