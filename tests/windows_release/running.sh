#!/usr/bin/env bash
# Setup.exe never replaces a Tolvane.exe that is running, and never leaves the user waiting on a
# frozen window: Install over a running Tolvane at once asks to close it, Retry or Cancel. Retry
# while it still runs asks again; Cancel ends Setup with the installed release whole. Retry once
# Tolvane has ended goes through to the finish page. Silently (/S) the answer is Cancel: a failing
# exit status, the release whole.
source "$(dirname "$0")/lib.sh"
make_prefix
old=$(cat "$RELEASE/version")
new=$(cat "$NEWER/version")
setup="Tolvane $new Setup"
install_silently "$RELEASE/Setup.exe"
start_tolvane_until_recorded "$(version_text "$old")"
before=$(sha256sum <"$install_dir/Tolvane.exe")
release_whole() { # WHEN
    [ "$(sha256sum <"$install_dir/Tolvane.exe")" = "$before" ] || fail "$1: the running Tolvane.exe was replaced"
    [ "$(file_version "$install_dir/Tolvane.exe")" = "$old.0" ] || fail "$1: Tolvane.exe is no longer $old"
    running Tolvane.exe || fail "$1: Tolvane.exe no longer runs"
}
fail_windows() { fail "$1; windows: $(window_log)"; }
question="Please close Tolvane and its updater, then press Retry. Cancel stops here and changes nothing."
# Reads the Retry/Cancel box (the installer's window is disabled behind it).
box_asks() { # WHEN
    local texts
    texts=$(window_control texts "$setup" 15) || fail_windows "$1: no box"
    grep -qxF -- "$question" <<<"$texts" && grep -q 'Tolvane\.exe is running\.$' <<<"$texts" ||
        fail_windows "$1: the box does not ask to close Tolvane: $texts"
}

"$wine" "$NEWER/Setup.exe" >"$scratch/setup.log" 2>&1 &
window_control press "$setup" "Install" 60 || fail_windows "the folder page has no Install button"
asked=$SECONDS
window_control state "$setup" "Retry" 15 >/dev/null || fail_windows "Install over a running Tolvane shows no Retry"
note "Install over the running Tolvane asked within $((SECONDS - asked)) s"
box_asks "after Install"
window_control press "$setup" "Retry" 10 || fail_windows "cannot press Retry"
sleep 1
window_control state "$setup" "Retry" 15 >/dev/null || fail_windows "Retry while Tolvane runs did not ask again"
window_control press "$setup" "Cancel" 10 || fail_windows "cannot press Cancel"
wait_for 30 not_running Setup.exe || fail_windows "Setup.exe did not end on Cancel"
release_whole "after Cancel"
note "Retry while it ran asked again; Cancel ended Setup and kept $old"

"$wine" "$NEWER/Setup.exe" /S >"$scratch/newer-setup.log" 2>&1
status=$?
[ "$status" -ne 0 ] || fail "Setup.exe /S of $new reported success over a running Tolvane.exe"
release_whole "after /S"
note "/S refused over the running Tolvane.exe (exit status $status)"

# Retry once Tolvane has ended: the installation goes through.
"$wine" "$NEWER/Setup.exe" >"$scratch/setup2.log" 2>&1 &
window_control press "$setup" "Install" 60 || fail_windows "the second folder page has no Install button"
window_control state "$setup" "Retry" 15 >/dev/null || fail_windows "the second Install shows no Retry"
kill_program Tolvane.exe || fail "cannot end Tolvane"
window_control press "$setup" "Retry" 10 || fail_windows "cannot press Retry"
window_control press "$setup" "Run Tolvane" 120 || fail_windows "no finish page after Retry"
window_control press "$setup" "Finish" 10 || fail_windows "no Finish button"
wait_for 30 not_running Setup.exe || fail "Setup.exe did not end after Finish"
[ "$(file_version "$install_dir/Tolvane.exe")" = "$new.0" ] || fail "Retry after Tolvane ended did not install $new"
note "Retry once Tolvane had ended installed $new"
