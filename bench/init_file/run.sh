#!/usr/bin/env bash
# init.txt loaded and written as the user does it, through the real main window, beside awk on
# the same file; and the longest the window stops handling events at a long rotation.
# Usage: bench/init_file/run.sh [BUILD_DIR] [FOLDER] [REPETITIONS]
#
# Load: "Load File" from the click until the window is idle and painted, beside awk reading every
# line and taking its first word (awk '{ n[$1]++ }'), awk's start and exit included. Write: "Create
# Server List" into the game folder (written whole, flushed to disk and renamed), beside awk
# writing the same bytes with CR LF. Each repetition starts a fresh Tolvane: "first" is the first
# load (or write) in that process, as a user meets it; "warm" the median of four more in the same
# process. Each repetition runs Tolvane and awk once each, in turn, the order alternating, and the
# figures are medians of the repetitions (default 7). The files lie in FOLDER (default /dev/shm, a
# memory file system, so that the disk's flush does not hide the work; give a disk folder to see it).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$here/build}
folder=${2:-/dev/shm}
repetitions=${3:-7}
cmake --build "$build" --target bench_init_file >/dev/null
bench=$build/bench/bench_init_file
source "$here/bench/common/measure.sh"

work=$(mktemp -d "$folder/tolvane-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work   # the sandbox of the benchmark, where it writes init.txt

# A file of about $2 bytes of the many keys a hand-written file holds, repeated.
many_keys() {
    local file=$1 size=$2
    : >"$file"
    local block
    block=$(printf '%s\r\n' 'sv_name Friday LAN' 'sv_public 0' 'sv_maxplayers 12' 'sv_password join' \
        'sv_rcon_password admin' 'sv_tk_ban 3' 'sv_tk_cooldown 30' 'sv_tk_grace 2' 'sv_tk_penalty 1s 2m 3h 4d' \
        'sv_logfile_enabled 1' 'sv_log_enabled 1' '# sv_maxplayers 2' 'sv_mapcycle_add bloodgulch "ctf"' \
        'sv_mapcycle_add sidewinder "slayer"')
    while [ "$(stat -c %s "$file")" -lt "$size" ]; do printf '%s\r\n' "$block" >>"$file"; done
    truncate -s "$size" "$file"
}
# A rotation of rows as Add Game makes them, filling about $2 bytes.
rotation() {
    local file=$1 size=$2
    printf 'sv_name Lan\r\nsv_public 1\r\nsv_maxplayers 8\r\nsv_mapcycle_timeout 10\r\n' >"$file"
    awk -v size="$size" 'BEGIN { ORS = "\r\n"; n = 0
        while (total < size - 64) { line = "sv_mapcycle_add map" n++ " \"slayer\""; print line; total += length(line) + 2 } }' \
        >>"$file"
    printf 'sv_mapcycle_begin\r\n' >>"$file"
}
# The same text as Notepad's "Unicode" saves it: UTF-16 LE after its byte order mark.
utf16() { { printf '\xff\xfe'; iconv -f WINDOWS-1252 -t UTF-16LE "$1"; } >"$2"; }

limit=$((1024 * 1024))
files=()
for size in 16384 262144 $((limit - 4096)); do
    name=$((size / 1024))k; [ "$size" -gt 262144 ] && name=1m
    many_keys "$work/keys-$name.txt" "$size"
    rotation "$work/rotation-$name.txt" "$size"
    # Half the size, so that the Unicode file holds as many bytes.
    many_keys "$work/half-$name.txt" $((size / 2 - 1))
    utf16 "$work/half-$name.txt" "$work/utf16-keys-$name.txt"
    files+=("$work/keys-$name.txt" "$work/rotation-$name.txt" "$work/utf16-keys-$name.txt")
done

awk_load() { bare_seconds -- awk '{ n[$1]++ } END { for (k in n) c++; print c }' "$1"; }
# awk writes the bytes Tolvane wrote, line by line with CR LF.
awk_write() { bare_seconds --out "$work/awk-out.txt" -- awk 'BEGIN { ORS = "\r\n" } { sub(/\r$/, ""); print }' "$1"; }

printf 'repetitions: %s (medians); times in ms; ratios Tolvane / awk (lower is faster)\n' "$repetitions"
printf '%-22s %8s %7s | %8s %8s %6s %8s %6s | %8s %8s %6s %8s %6s\n' file bytes rows \
    "load 1st" "awk" ratio "warm" ratio "write 1st" "awk" ratio "warm" ratio
for file in "${files[@]}"; do
    : >"$work/load"; : >"$work/awk_load"; : >"$work/write"; : >"$work/awk_write"
    for rep in $(seq "$repetitions"); do
        # Alternating order, so that neither contestant always runs on a machine the other warmed.
        if ((rep % 2)); then
            "$bench" load "$file" >>"$work/load" 2>/dev/null
            awk_load "$file" >>"$work/awk_load"
        else
            awk_load "$file" >>"$work/awk_load"
            "$bench" load "$file" >>"$work/load" 2>/dev/null
        fi
        "$bench" write "$file" "$work/written.txt" >>"$work/write" 2>/dev/null
        awk_write "$work/written.txt" >>"$work/awk_write"
    done
    read -r _ _ rows kept < <(tail -1 "$work/load")
    load1=$(cut -d' ' -f1 "$work/load" | median); loadw=$(cut -d' ' -f2 "$work/load" | median)
    write1=$(cut -d' ' -f1 "$work/write" | median); writew=$(cut -d' ' -f2 "$work/write" | median)
    awkl=$(median <"$work/awk_load"); awkw=$(median <"$work/awk_write")
    printf '%-22s %8s %7s | %8s %8s %6s %8s %6s | %8s %8s %6s %8s %6s   (%s kept)\n' \
        "$(basename "$file" .txt)" "$(stat -c %s "$file")" "$rows" \
        "$(ms "$load1")" "$(ms "$awkl")" "$(ratio "$load1" "$awkl")" "$(ms "$loadw")" "$(ratio "$loadw" "$awkl")" \
        "$(ms "$write1")" "$(ms "$awkw")" "$(ratio "$write1" "$awkw")" "$(ms "$writew")" "$(ratio "$writew" "$awkw")" \
        "$kept"
done

echo
echo "The longest the main window stops handling events, ms (target: under 100):"
printf '%-22s %12s %12s %7s\n' action "28k rows" "measured" ratio
paste <("$bench" freeze 28000 2>/dev/null) <("$bench" freeze 28000 measured 2>/dev/null) |
    awk '{ printf "%-22s %12s %12s %7s\n", $1, $2, ($4 > 0 ? $4 : "-"), ($4 > 0 ? sprintf("%.1f", $4 / $2) : "-") }'
echo "(\"measured\": a plain list in the rotation list's place, laid out measuring every row's text as the"
echo " rotation list once was, given the same rows; same run)"
echo
echo "At 300,000 rows (a file of 10 MiB, more than the reader takes), ms:"
"$bench" freeze 300000 2>/dev/null | sed 's/^create-server-list/create-server-list (refused)/'
echo "(the bytes are made and measured, then refused before anything is written)"
