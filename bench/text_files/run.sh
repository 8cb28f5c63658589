#!/usr/bin/env bash
# Memory and time of reading text files the way Tolvane does, on files far larger than any it
# takes and on files at its limits. Memory is shown as the peak above the program's own footprint
# (the baseline mode, same run) and as a ratio to the limit that applies; time beside `wc -l` on
# the same file, same run, timed bare on the monotonic clock (its start and exit included), in turn
# with Tolvane's reading, medians of five. Usage: bench/text_files/run.sh [build dir]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$here/build}
cmake --build "$build" --target bench_text_files >/dev/null
bench=$build/bench/bench_text_files
source "$here/bench/common/measure.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs the benchmark five times; prints the median seconds, median peak KiB, and the result.
# With a file, `wc -l` runs after each, and its median seconds are in $work/wc.
run() {
    : >"$work/runs"; : >"$work/wc"
    for _ in 1 2 3 4 5; do
        "$bench" "$@" >>"$work/runs"
        [ -z "${file:-}" ] || bare_seconds -- wc -l "$file" >>"$work/wc"
    done
    printf '%s %s %s\n' "$(cut -d' ' -f1 "$work/runs" | median)" "$(cut -d' ' -f2 "$work/runs" | median)" \
        "$(cut -d' ' -f3 "$work/runs" | head -1)"
}

read -r _ base _ < <(file= run baseline)
echo "baseline footprint: $base KiB"
printf '%-34s %10s %12s %12s %10s %10s %7s\n' case limit "peak+ KiB" "peak/limit" "ms" "wc -l ms" ratio

bench_case() {   # name file limit mode
    local name=$1 file=$2 limit=$3 mode=$4 t peak result wc extra
    if [ "$mode" = init ]; then run init "$file" >"$work/result"
    else run "$mode" "$file" "$limit" >"$work/result"; fi
    read -r t peak result <"$work/result"
    wc=$(median <"$work/wc")
    extra=$((peak - base)); [ "$extra" -lt 0 ] && extra=0
    printf '%-34s %10s %12s %12s %10s %10s %7s   (result %s)\n' "$name" "$limit" "$extra" \
        "$(awk -v p="$extra" -v l="$limit" 'BEGIN { printf "%.1f", p * 1024 / l }')" "$(ms "$t")" "$(ms "$wc")" \
        "$(ratio "$t" "$wc")" "$result"
}

head -c $((1024 * 1024 * 1024)) /dev/zero | tr '\0' '\n' >"$work/lf-1g.txt"
head -c $((1024 * 1024)) /dev/zero | tr '\0' '\r' >"$work/cr-1m.txt"
head -c $((1024 * 1024 - 2)) /dev/zero | tr '\0' 'x' >"$work/line-1m.txt"; printf '\r\n' >>"$work/line-1m.txt"
: >"$work/keys.txt"
while [ "$(stat -c %s "$work/keys.txt")" -lt $((250 * 1024)) ]; do
    printf 'sv_name a\r\nsv_maxplayers 8\r\nsv_mapcycle_add bloodgulch "ctf"\r\nsv_tk_penalty 1s 2m 3h 4d\r\n' >>"$work/keys.txt"
done

bench_case "1 GiB of LF, first line (message)" "$work/lf-1g.txt" 4096 first
bench_case "1 GiB of LF, all lines (refused)" "$work/lf-1g.txt" 1048576 lines
bench_case "1 MiB of CR (most lines)" "$work/cr-1m.txt" 1048576 lines
bench_case "one 1 MiB line" "$work/line-1m.txt" 1048576 lines
bench_case "init.txt of 250 KiB of keys" "$work/keys.txt" 1048576 init
