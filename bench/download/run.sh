#!/usr/bin/env bash
# The updater's download and verification beside curl, cp and minisign, in one run on the same
# files: a local server (serve.py, sendfile) serves signed releases of 64 MiB, 256 MiB and 1 GiB;
# each repetition runs every contestant once, in turn, so that the machine's drift touches them
# alike; the figures are medians of the repetitions.
#   fetch   the updater's download: signed haloupdatev2.txt fetched and checked, the installer
#           streamed into Setup.exe.part within the signed size, renamed to Setup.exe
#   curl    curl -o of the installer alone;  cp: cp of the served file to the same disk
#   loop    curl -o /dev/null of the installer: the loopback's own limit, what no download to a
#           file can beat
#   verify  the updater's verification of the installer (hashed off the window's thread);
#           minisign: minisign -V of the same file and signature
#   chain   the whole window, "Check Now" to the installer's start, beside curl + minisign -V
# Usage: bench/download/run.sh [BUILD_DIR] [REPETITIONS] [SIZES_MIB...]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$here/build}
repetitions=${2:-5}
shift $(( $# > 2 ? 2 : $# ))
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(64 256 1024)
cmake --build "$build" --target bench_download >/dev/null
bench=$build/bench/bench_download
source "$here/bench/common/measure.sh"

work=$(mktemp -d)
server_pid=
cleanup() { [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

mkdir -p "$work/site" "$work/out" "$work/config" "$work/bin"
# The window reads the recorded version from the settings store: a store of the run's own. It
# starts the installer through wine: a stand-in that does nothing.
export XDG_CONFIG_HOME=$work/config
printf '#!/bin/sh\nexit 0\n' >"$work/bin/wine"
chmod +x "$work/bin/wine"
minisign -G -W -p "$work/key.pub" -s "$work/key.sec" >/dev/null
python3 -u "$here/bench/download/serve.py" "$work/site" >"$work/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 50); do grep -q "port" "$work/server.log" 2>/dev/null && break; sleep 0.1; done
port=$(sed -n 's/^port \([0-9]*\).*/\1/p' "$work/server.log" | head -1)
site=http://127.0.0.1:$port/

# Runs a command; prints "seconds peak_kib inner_seconds": the wall time from outside (process
# start included, timed bare), the peak memory of that process, and the time the updater's code
# reports for its own work (the wall time again for the other programs).
measure() {
    sync
    local seconds peak inner
    bare_run --out "$work/out.txt" -- "$@" >"$work/time" 2>"$work/err" || { cat "$work/err" >&2; return 1; }
    read -r seconds peak <"$work/time"
    inner=$(sed -n 's/^seconds \([0-9.]*\).*/\1/p' "$work/out.txt")
    echo "$seconds $peak ${inner:-0}" | awk '{ printf "%.4f %d %.4f\n", $1, $2, ($3 > 0 ? $3 : $1) }'
}
rate() { awk -v m="$1" -v t="$2" 'BEGIN { printf "%.0f", m / (t > 0 ? t : 1e-9) }'; }

printf 'repetitions: %s (medians), server: serve.py (sendfile), output on the same disk as the served files\n' \
    "$repetitions"
printf 'ratios are speeds (a/b > 1: a is faster); the "in" ratios take the updater'"'"'s own timing,\n'
printf 'without its process start\n'
printf '%-7s | %-22s %-18s %-18s %-14s | %-5s %-5s %-6s %-6s | %-20s %-20s %-6s %-6s | %-7s %-9s\n' size \
    "fetch MiB/s (KiB)" "curl MiB/s (KiB)" "cp MiB/s (KiB)" "loop MiB/s" "f/cp" "in" "f/curl" "f/loop" \
    "verify s (peak KiB)" "minisign -V s (KiB)" "v/mini" "in" "chain s" "curl+mini"
for mib in "${sizes[@]}"; do
    bytes=$((mib * 1024 * 1024))
    head -c "$bytes" /dev/urandom >"$work/site/Setup.exe"
    printf '114\r\n2024-03-01\r\n%d\r\nBenchmark release\r\n%sSetup.exe\r\n' "$bytes" "$site" \
        >"$work/site/haloupdatev2.txt"
    minisign -S -s "$work/key.sec" -m "$work/site/haloupdatev2.txt" -t "Tolvane manifest 114 1.1.4" >/dev/null
    minisign -S -s "$work/key.sec" -m "$work/site/Setup.exe" -t "Tolvane 114 $bytes" >/dev/null
    : >"$work/fetch" ; : >"$work/curl" ; : >"$work/loop" ; : >"$work/cp" ; : >"$work/verify" ; : >"$work/mini" ; : >"$work/chain"
    for rep in $(seq "$repetitions"); do
        rm -f "$work/out/"*
        measure "$bench" fetch "$site" "$work/out" "$work/key.pub" >>"$work/fetch"
        [ "$rep" -gt 1 ] || cmp -s "$work/site/Setup.exe" "$work/out/Setup.exe" ||
            { echo "the download of $mib MiB differs" >&2; exit 1; }
        rm -f "$work/out/"*
        measure curl -s -o "$work/out/curl.bin" "${site}Setup.exe" >>"$work/curl"
        measure curl -s -o /dev/null "${site}Setup.exe" >>"$work/loop"
        rm -f "$work/out/"*
        measure cp "$work/site/Setup.exe" "$work/out/cp.bin" >>"$work/cp"
        rm -f "$work/out/"*
        measure "$bench" verify "$work/site/Setup.exe" "$work/site/Setup.exe.minisig" "$work/key.pub" \
            "Tolvane 114 $bytes" >>"$work/verify"
        measure minisign -V -q -p "$work/key.pub" -m "$work/site/Setup.exe" >>"$work/mini"
        PATH=$work/bin:$PATH measure "$bench" chain "$site" "$work/out" "$work/key.pub" >>"$work/chain"
        rm -f "$work/out/"*
    done
    t_fetch=$(cut -d' ' -f1 "$work/fetch" | median); m_fetch=$(cut -d' ' -f2 "$work/fetch" | median)
    i_fetch=$(cut -d' ' -f3 "$work/fetch" | median); i_verify=$(cut -d' ' -f3 "$work/verify" | median)
    t_curl=$(cut -d' ' -f1 "$work/curl" | median); m_curl=$(cut -d' ' -f2 "$work/curl" | median)
    t_loop=$(cut -d' ' -f1 "$work/loop" | median)
    t_cp=$(cut -d' ' -f1 "$work/cp" | median); m_cp=$(cut -d' ' -f2 "$work/cp" | median)
    t_verify=$(cut -d' ' -f1 "$work/verify" | median); m_verify=$(cut -d' ' -f2 "$work/verify" | median)
    t_mini=$(cut -d' ' -f1 "$work/mini" | median); m_mini=$(cut -d' ' -f2 "$work/mini" | median)
    t_chain=$(cut -d' ' -f1 "$work/chain" | median)
    t_both=$(awk -v a="$t_curl" -v b="$t_mini" 'BEGIN { printf "%.3f", a + b }')
    printf '%-7s | %-22s %-18s %-18s %-14s | %-5s %-5s %-6s %-6s | %-20s %-20s %-6s %-6s | %-7s %-9s\n' "${mib}MiB" \
        "$(rate "$mib" "$t_fetch") ($m_fetch)" "$(rate "$mib" "$t_curl") ($m_curl)" "$(rate "$mib" "$t_cp") ($m_cp)" \
        "$(rate "$mib" "$t_loop")" \
        "$(ratio "$t_cp" "$t_fetch")" "$(ratio "$t_cp" "$i_fetch")" "$(ratio "$t_curl" "$t_fetch")" \
        "$(ratio "$t_loop" "$t_fetch")" \
        "$t_verify ($m_verify)" "$t_mini ($m_mini)" "$(ratio "$t_mini" "$t_verify")" "$(ratio "$t_mini" "$i_verify")" \
        "$t_chain" "$t_both"
    rm -f "$work/site/Setup.exe" "$work/site/Setup.exe.minisig"
done
