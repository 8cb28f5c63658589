#!/usr/bin/env bash
# init.txt loaded and written as the user does it, through the real main window, beside awk on
# the same file in the same run; and the longest the window stops handling events at a long
# rotation. Usage: bench/init_file/run.sh [build dir] [folder for the files]
#
# Load: "Load File" until the window is idle and painted, beside awk reading every line and
# taking its first word (awk '{ n[$1]++ }'). Write: "Create Server List" into the game folder
# (written whole, flushed to disk and renamed), beside awk writing the same bytes with CR LF.
# awk's times include its start (about a millisecond); Tolvane's are taken inside the program,
# median of five each. The files lie in the folder given (default /dev/shm, a memory file
# system, so that the disk's flush does not hide the work; give a disk folder to see it).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$here/build}
folder=${2:-/dev/shm}
cmake --build "$build" --target bench_init_file >/dev/null
bench=$build/bench/bench_init_file

work=$(mktemp -d "$folder/tolvane-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work   # the sandbox of the benchmark, where it writes init.txt

median5() { sort -n | sed -n 3p; }
# Seconds of a shell command, the median of five runs.
seconds() {
    for _ in 1 2 3 4 5; do
        local start end
        start=$(date +%s%N)
        bash -c "$1" >/dev/null
        end=$(date +%s%N)
        echo "$(((end - start) / 1000))e-6"
    done | awk '{ printf "%.6f\n", $1 }' | median5
}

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

limit=$((1024 * 1024))
for size in 16384 65536 262144 $((limit - 4096)); do
    many_keys "$work/keys-$size.txt" "$size"
done
rotation "$work/rotation-1m.txt" $((limit - 128))

printf '%-30s %9s %10s %10s %7s %10s %10s %7s\n' file bytes "load s" "awk s" ratio "write s" "awk s" ratio
for file in $(ls -Sr "$work"/keys-*.txt) "$work/rotation-1m.txt"; do
    read -r load rows kept < <("$bench" load "$file" 2>/dev/null)
    read -r write written < <("$bench" write "$file" "$work/written.txt" 2>/dev/null)
    awk_load=$(seconds "awk '{ n[\$1]++ } END { for (k in n) c++; print c }' '$file'")
    # awk writes the bytes Tolvane wrote, line by line with CR LF.
    awk_write=$(seconds "awk 'BEGIN { ORS = \"\\r\\n\" } { sub(/\\r\$/, \"\"); print }' '$work/written.txt' >'$work/awk-out.txt'")
    printf '%-30s %9s %10s %10s %7s %10s %10s %7s   (%s rows, %s kept, %s bytes written)\n' \
        "$(basename "$file")" "$(stat -c %s "$file")" "$load" "$awk_load" \
        "$(awk -v a="$load" -v b="$awk_load" 'BEGIN { printf "%.2f", a / b }')" "$write" "$awk_write" \
        "$(awk -v a="$write" -v b="$awk_write" 'BEGIN { printf "%.2f", a / b }')" "$rows" "$kept" "$written"
done

echo
echo "The longest the main window stops handling events, ms (target: under 100):"
printf '%-22s %12s %12s %7s\n' action "28k rows" "measured" ratio
paste <("$bench" freeze 28000 2>/dev/null) <("$bench" freeze 28000 measured 2>/dev/null) |
    awk '{ printf "%-22s %12s %12s %7s\n", $1, $2, ($4 > 0 ? $4 : "-"), ($4 > 0 ? sprintf("%.1f", $4 / $2) : "-") }'
echo "(\"measured\": a plain list in the rotation list's place, laid out measuring every row's text as the"
echo " rotation list was before, given the same rows; same run)"
echo
echo "At 300,000 rows (a file of 10 MiB, more than the reader takes), ms:"
"$bench" freeze 300000 2>/dev/null | sed 's/^create-server-list/create-server-list (refused)/'
echo "(the bytes are made and measured, then refused before anything is written)"
