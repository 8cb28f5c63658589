#!/usr/bin/env bash
# The keys a Windows user expects, pressed as a keyboard sends them: in a text box Ctrl+A, Ctrl+C,
# Ctrl+X and Ctrl+V edit the box and the clipboard and start nothing; outside a text box Ctrl+C is
# the menu's "Check For Updates", which starts the updater; the menus open by their access keys
# (Alt+H, A shows the About box); Alt+P, Q ends Tolvane at once with no box and frees its lock.
source "$(dirname "$0")/lib.sh"
make_prefix
install_silently "$RELEASE/Setup.exe"
lock="$local_appdata/Tolvane/instance.lock"
start_tolvane_until_recorded "$(version_text "$(cat "$RELEASE/version")")"
window_control find "Halo Tolvane" 60 || fail "Tolvane shows no main window"
sleep 2   # the window shown is not yet taking keys at once under Wine
fail_windows() { fail "$1; windows: $(windows_shown) $(window_log)"; }
keys() { window_control keys "Halo Tolvane" 10 "$@" || fail_windows "cannot type into the main window"; }
clipboard() { window_control clipboard; }
clipboard_is() { [ "$(clipboard)" = "$1" ]; }
no_box() { ! window_control find "Tolvane" 1; }
# Nothing that a menu shortcut would have started: no box of Tolvane's, no updater.
nothing_started() { # AFTER
    ! window_control find "Tolvane" 2 || fail "$1 showed a box: $(window_control copy "Tolvane" 5)"
    ! running update.exe || fail "$1 started the updater"
}

# The focus is in Server Name when the main window opens: whatever it holds is typed over.
text="KeysTest"
keys ctrl+a "text:$text" ctrl+a ctrl+c wait:500
wait_for 5 clipboard_is "$text" || fail "Ctrl+A, Ctrl+C in Server Name put '$(clipboard)' on the clipboard, not '$text'"
nothing_started "Ctrl+C in Server Name"
note "Ctrl+A, Ctrl+C in Server Name copied '$text'"

window_control set-clipboard "something else" || fail "cannot put text on the clipboard"
keys ctrl+a ctrl+x wait:500
wait_for 5 clipboard_is "$text" || fail "Ctrl+A, Ctrl+X in Server Name put '$(clipboard)' on the clipboard, not '$text'"
keys ctrl+v ctrl+v ctrl+a ctrl+c wait:500
wait_for 5 clipboard_is "$text$text" ||
    fail "Ctrl+V twice after Ctrl+X left '$(clipboard)' in Server Name, not '$text$text' (cut, then pasted twice)"
nothing_started "Ctrl+X and Ctrl+V in Server Name"
note "Ctrl+X cut '$text', Ctrl+V twice pasted '$text$text'"

# Fifteen tabs from Server Name: the rotation list, no text box. Ctrl+C there is "Check For Updates".
window_control set-clipboard "left alone" || fail "cannot put text on the clipboard"
keys tab tab tab tab tab tab tab tab tab tab tab tab tab tab tab wait:300 ctrl+c
wait_for 60 running update.exe || fail_windows "Ctrl+C in the rotation list started no updater"
window_control find "Update" 60 || fail_windows "the updater shows no window \"Update\""
clipboard_is "left alone" || fail "Ctrl+C in the rotation list changed the clipboard to '$(clipboard)'"
window_control close "Update" 10 || fail_windows "cannot close the updater"
wait_for 30 not_running update.exe || fail_windows "the updater did not end once its window was closed"
note "Ctrl+C in the rotation list started update.exe (window \"Update\"), the clipboard left alone"

# The Help menu by its access key, then About by its own.
keys alt+h wait:500 a
about=$(window_control copy "Tolvane" 30) || fail_windows "Alt+H, A showed no box"
grep -qF "This program was designed by {Qyt}Orrik" <<<"$about" || fail "Alt+H, A showed, not the About box:"$'\n'"$about"
window_control keys "Tolvane" 10 enter || fail_windows "cannot close the About box"
wait_for 10 no_box || fail_windows "Enter did not close the About box"
note "Alt+H, A showed the About box"

# Program > Quit by the access keys: the end at once, with no box, the lock released.
keys alt+p wait:500 q
wait_for 10 not_running Tolvane.exe || fail_windows "Alt+P, Q did not end Tolvane"
[ ! -e "$lock" ] || fail "Tolvane ended by Alt+P, Q left its lock file behind"
note "Alt+P, Q ended Tolvane with no box, its lock file gone"
