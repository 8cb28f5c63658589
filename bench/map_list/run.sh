#!/usr/bin/env bash
# A maps folder of 500, 5,000 and 50,000 maps as the user meets it, through the real main window:
# "Update Map List" (the folder listed, maplist.txt rewritten and read back, the map box filled)
# beside `ls` listing the same folder in name order, and opening Map Management (its list filled
# and painted), each from the click until the window is idle and painted; and the longest time the
# window handled no events (the goal: under 100 ms). Each repetition starts a fresh Tolvane, whose
# first time is counted, and runs `ls` once, the order alternating; figures are medians of the
# repetitions (default 7). Usage: bench/map_list/run.sh [BUILD_DIR] [FOLDER] [REPETITIONS]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$here/build}
folder=${2:-/dev/shm}
repetitions=${3:-7}
cmake --build "$build" --target bench_map_list >/dev/null
bench=$build/bench/bench_map_list
source "$here/bench/common/measure.sh"

work=$(mktemp -d "$folder/tolvane-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work

# Map files named as downloaded maps are, letter case mixed, in no order.
make_maps() {
    mkdir -p "$2"
    awk -v n="$1" -v dir="$2" 'BEGIN { srand(7); split("Blood,gulch,SIDE,winder,Hang,em,[H3],Sand,trap,ctf_,Lost", w, ",")
        for (i = 0; i < n; i++) printf "%s/%s%s %d%s.map\n", dir, w[int(rand() * 11) + 1], w[int(rand() * 11) + 1],
            i, (i % 3 ? "" : "_v2") }' | tr '\n' '\0' | xargs -0 touch
}

printf 'repetitions: %s (medians); times in ms; ratio Tolvane / ls (lower is faster)\n' "$repetitions"
printf '%-7s | %10s %8s %6s %8s %8s | %10s %8s %8s\n' maps "update 1st" "ls" ratio warm "stall" "open 1st" warm stall
for count in 500 5000 50000; do
    maps=$work/maps-$count
    make_maps "$count" "$maps"
    [ "$(ls "$maps" | wc -l)" -eq "$count" ] || { echo "made a folder of the wrong size" >&2; exit 1; }
    : >"$work/update"; : >"$work/ls"; : >"$work/open"
    for rep in $(seq "$repetitions"); do
        if ((rep % 2)); then
            "$bench" update "$maps" >>"$work/update" 2>/dev/null
            bare_seconds -- ls "$maps" >>"$work/ls"
        else
            bare_seconds -- ls "$maps" >>"$work/ls"
            "$bench" update "$maps" >>"$work/update" 2>/dev/null
        fi
        "$bench" open "$maps" >>"$work/open" 2>/dev/null
    done
    update1=$(cut -d' ' -f1 "$work/update" | median); updatew=$(cut -d' ' -f2 "$work/update" | median)
    stall=$(cut -d' ' -f3 "$work/update" | median); ls_s=$(median <"$work/ls")
    open1=$(cut -d' ' -f1 "$work/open" | median); openw=$(cut -d' ' -f2 "$work/open" | median)
    open_stall=$(cut -d' ' -f3 "$work/open" | median)
    printf '%-7s | %10s %8s %6s %8s %8s | %10s %8s %8s\n' "$count" "$(ms "$update1")" "$(ms "$ls_s")" \
        "$(ratio "$update1" "$ls_s")" "$(ms "$updatew")" "$stall" "$(ms "$open1")" "$(ms "$openw")" "$open_stall"
    rm -rf "$maps"
done
echo "(stall: the longest the window handled no events, the first time, ms; Map Management lists the"
echo " folder after it is shown, so its stall is the listing's)"
