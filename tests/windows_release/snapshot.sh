#!/usr/bin/env bash
# Every window as the Windows build draws it under Wine on Windows 10, in the Tahoma the windows are
# designed in: the snapshot tool (tools/snapshot, gathered by tools/windows/build) renders each into
# build/snapshots/wine/NAME.png, beside the Linux ones in build/snapshots. Each window is there, and
# none has a shown label narrower than its text (which would cut its end).
source "$(dirname "$0")/lib.sh"
make_prefix
tool_dir=$RELEASE/snapshot
out=${TOLVANE_WINE_SNAPSHOTS:-$REPO/build/snapshots/wine}
[ -f "$tool_dir/snapshot.exe" ] || fail "no $tool_dir/snapshot.exe (tools/windows/build gathers it)"
mkdir -p "$out" || fail "cannot make $out"
rm -f "$out"/*.png

# On Windows the tool draws on the native platform, as the installed programs do, here on
# run.sh's virtual display.
snapshot() { (cd "$tool_dir" && "$wine" "$tool_dir/snapshot.exe" "$@"); }
names=$(snapshot --list 2>/dev/null | tr -d '\r')
for name in MainWindow-simple MainWindow-advanced; do
    grep -qx -- "$name" <<<"$names" || fail "the snapshot tool has no window $name"
done
snapshot "$(windows_path "$out")" >"$scratch/snapshot.out" 2>"$scratch/snapshot.err" ||
    fail "snapshot.exe failed: $(tail -n 5 "$scratch/snapshot.err")"

for name in $names; do
    # A PNG file begins with these eight bytes.
    [ "$(head -c 8 "$out/$name.png" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
        fail "no picture of $name in $out"
done
cut=$(tr -d '\r' <"$scratch/snapshot.err" | grep ': label .* is cut')
[ -z "$cut" ] || fail "labels cut under Wine:"$'\n'"$cut"
note "$(wc -w <<<"$names") windows in $out"
