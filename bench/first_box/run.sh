#!/usr/bin/env bash
# The first message box of a run beside later ones, through the real boxes: from the call until
# the box has painted, in a fresh process each repetition, with and without the boxes made ready
# while the main window is idle (as Tolvane does once it is shown). Under X11 (a virtual display
# when none is set), where the style looks each icon up in the icon theme at its first use; and the
# longest turn of the event loop the preparation takes, which a click meanwhile waits for.
# Usage: bench/first_box/run.sh [BUILD_DIR] [REPETITIONS]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$here/build}
repetitions=${2:-7}
cmake --build "$build" --target bench_first_box >/dev/null
bench=$build/bench/bench_first_box
source "$here/bench/common/measure.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
display=()
[ -n "${DISPLAY:-}" ] || display=(xvfb-run -a)

printf 'repetitions: %s (medians); times in ms; ratio first / later (1 is no extra cost)\n' "$repetitions"
printf '%-12s %8s %8s %6s %14s\n' boxes first later ratio "longest turn"
for mode in unprepared prepared; do
    : >"$work/$mode"
    for _ in $(seq "$repetitions"); do "${display[@]}" "$bench" "$mode" >>"$work/$mode" 2>/dev/null; done
    first=$(cut -d' ' -f1 "$work/$mode" | median); later=$(cut -d' ' -f2 "$work/$mode" | median)
    turn=$(cut -d' ' -f3 "$work/$mode" | median)
    printf '%-12s %8s %8s %6s %14s\n' "$mode" "$(ms "$first")" "$(ms "$later")" "$(ratio "$first" "$later")" "$(ms "$turn")"
done
