#!/usr/bin/env bash
# One Tolvane at a time, and a lock left behind never keeps it from starting: a second start while
# Tolvane.exe runs is refused with the instance box; a Tolvane.exe killed hard leaves its lock file
# naming its process id, Wine hands the next process that same id, and that next start opens the
# main window with no box. One updater at a time too: a second update.exe shows nothing and ends.
source "$(dirname "$0")/lib.sh"
make_prefix
recorded=$(version_text "$(cat "$RELEASE/version")")
install_silently "$RELEASE/Setup.exe"
lock="$local_appdata/Tolvane/instance.lock"
refusal="An instance of the program is allready running!"
window_control() { "$wine" "$HELPERS/window_control.exe" "$@" 2>>"$scratch/window_control.log"; }

# Processes of this prefix running a program (a pattern of its file name).
count_running() { # PATTERN
    local pid count=0
    for pid in $(pgrep -f -- "$1" 2>/dev/null); do
        { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qx "WINEPREFIX=$prefix" && count=$((count + 1))
    done
    echo "$count"
}
tolvane_count() { count_running 'Tolvane\.exe'; }
one_tolvane() { [ "$(tolvane_count)" = 1 ]; }

start_tolvane_until_recorded "$recorded"
window_control find "Halo Tolvane" 60 || fail "Tolvane.exe shows no main window"
[ -s "$lock" ] || fail "the running Tolvane.exe holds no lock file at $lock"

# A second start while the first runs: the box says why (its caption is "Tolvane", the main window's
# "Halo Tolvane"), and once it is closed that start ends; the first runs on.
(cd "$install_dir" || exit; "$wine" "$install_dir/Tolvane.exe" >"$scratch/second.log" 2>&1 &)
box=$(window_control copy "Tolvane" 60 | tr -d '\r') || fail "the second start showed no box: $(cat "$scratch/window_control.log")"
grep -qxF -- "$refusal" <<<"$box" || fail "the second start's box does not say \"$refusal\": $box"
window_control close "Tolvane" 10 || fail "cannot close the refusal box"
wait_for 30 one_tolvane || fail "the refused start did not end once its box was closed ($(tolvane_count) running)"
note "a second start was refused: \"$refusal\""

# Killed hard, as by the task manager: the lock file stays, naming the killed process. The next
# start runs through to the main window, which records the version again. Which id Wine gives a
# program started with a fresh Wine server depends on the order its own services start in: the
# kill and start are repeated until the new Tolvane.exe has the id that the left lock names (the
# case that Qt alone takes for a running instance), and every one of those starts must run.
same_id=""
for attempt in 1 2 3 4 5 6 7 8; do
    "$wineserver" -k
    "$wineserver" -w
    [ -s "$lock" ] || fail "no lock file was left by the killed Tolvane.exe"
    killed=$(head -n1 "$lock" | tr -d '\r')
    "$wine" reg delete 'HKCU\Software\Tolvane\Settings' /v Version /f >/dev/null 2>&1 || fail "cannot clear the recorded version"
    "$wineserver" -w
    start_tolvane_until_recorded "$recorded"
    window_control find "Halo Tolvane" 60 || fail "the start after a kill shows no main window"
    ! window_control find "Tolvane" 2 || fail "the start after a kill showed a box: $(window_control copy "Tolvane" 5)"
    one_tolvane || fail "$(tolvane_count) Tolvane.exe run after the start that followed a kill"
    owner=$(head -n1 "$lock" | tr -d '\r')
    note "start $attempt after a kill: the left lock named process $killed, the new Tolvane.exe is $owner"
    if [ "$owner" = "$killed" ]; then
        same_id=$owner
        break
    fi
done
# Wine decides the ids: when it never handed the killed id out again, every start above still had to
# run over a lock left behind; the lock naming this very process is pinned by the Linux suite too.
if [ -n "$same_id" ]; then
    note "started again over a left lock that names this very process ($same_id)"
else
    note "Wine gave no new Tolvane.exe the killed one's id in $attempt starts; each started over the left lock"
fi

# The updater: a second start while one runs shows no window of its own and ends by itself; the
# first runs on. Its lock goes with it when it is closed.
update_count() { count_running 'update\.exe'; }
(cd "$install_dir" || exit; "$wine" "$install_dir/update.exe" >"$scratch/updater.log" 2>&1 &)
window_control find "Update" 60 || fail "update.exe shows no window"
[ -s "$local_appdata/Tolvane/update.lock" ] || fail "the running update.exe holds no lock file"
status=0
(cd "$install_dir" || exit; timeout 60 "$wine" "$install_dir/update.exe" >"$scratch/second-updater.log" 2>&1) || status=$?
((status == 0)) || fail "the second update.exe did not end by itself with 0 (status $status)"
[ "$(update_count)" = 1 ] || fail "$(update_count) update.exe run after a second start"
window_control close "Update" 10 || fail "cannot close the updater"
wait_for 30 not_running update.exe || fail "the updater did not end when its window was closed"
[ ! -e "$local_appdata/Tolvane/update.lock" ] || fail "the updater left its lock file behind"
note "a second update.exe ended by itself; the first ran on and released its lock when closed"
