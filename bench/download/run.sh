#!/usr/bin/env bash
# Download and verification throughput of the updater beside curl and minisign, on files of
# 64 MiB, 256 MiB and 1 GiB served by a local HTTP server. Usage: bench/download/run.sh [build dir]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$here/build}
cmake --build "$build" --target bench_download >/dev/null
bench=$build/bench/bench_download
[ -x "$bench" ] || bench=$build/bench_download

work=$(mktemp -d)
server_pid=
cleanup() { [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

mkdir -p "$work/site" "$work/out"
minisign -G -W -p "$work/key.pub" -s "$work/key.sec" >/dev/null
python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$work/site" >"$work/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 50); do grep -q "port" "$work/server.log" 2>/dev/null && break; sleep 0.1; done
port=$(sed -n 's/.*port \([0-9]*\).*/\1/p' "$work/server.log" | head -1)

# Runs a command under /usr/bin/time; prints "seconds peak_kib".
measure() { /usr/bin/time -f "%e %M" -o "$work/time" "$@" >/dev/null 2>&1; cat "$work/time"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }

printf '%-8s %-28s %-28s %-8s %-8s\n' size "update MiB/s (peak KiB)" "curl MiB/s (peak KiB)" speed "memory"
for mib in 64 256 1024; do
    file=$work/site/Setup-$mib.exe
    head -c $((mib * 1024 * 1024)) /dev/urandom >"$file"
    url=http://127.0.0.1:$port/Setup-$mib.exe
    rm -f "$work/out/Setup.exe" "$work/curl.out"
    read -r t_ours m_ours < <(measure "$bench" fetch "$url" "$work/out")
    cmp -s "$file" "$work/out/Setup.exe" || { echo "download of $mib MiB differs" >&2; exit 1; }
    read -r t_curl m_curl < <(measure curl -s -o "$work/curl.out" "$url")
    s_ours=$(awk -v m=$mib -v t="$t_ours" 'BEGIN { printf "%.0f", m / (t > 0 ? t : 0.001) }')
    s_curl=$(awk -v m=$mib -v t="$t_curl" 'BEGIN { printf "%.0f", m / (t > 0 ? t : 0.001) }')
    printf '%-8s %-28s %-28s %-8s %-8s\n' "${mib}MiB" "$s_ours ($m_ours)" "$s_curl ($m_curl)" \
        "$(ratio "$s_ours" "$s_curl")" "$(ratio "$m_ours" "$m_curl")"
    rm -f "$work/curl.out"

    minisign -S -s "$work/key.sec" -m "$file" -x "$file.minisig" >/dev/null
    read -r v_ours vm_ours < <(measure "$bench" verify "$file" "$file.minisig" "$work/key.pub")
    read -r v_mini vm_mini < <(measure minisign -V -q -p "$work/key.pub" -m "$file" -x "$file.minisig")
    printf '%-8s verify: update %ss (peak %s KiB), minisign %ss (peak %s KiB), speed ratio %s\n' \
        "${mib}MiB" "$v_ours" "$vm_ours" "$v_mini" "$vm_mini" \
        "$(ratio "$(awk -v t="$v_mini" 'BEGIN{print t+0.001}')" "$(awk -v t="$v_ours" 'BEGIN{print t+0.001}')")"
    rm -f "$file" "$file.minisig" "$work/out/Setup.exe"
done
