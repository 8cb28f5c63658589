#!/usr/bin/env bash
# A newer release whose Setup.exe was changed after it was signed, or signed by another key, is
# offered and downloaded but never started: the updater reports that the installer failed
# verification and the installed release stays as it was.
source "$(dirname "$0")/lib.sh"
make_prefix
old=$(cat "$RELEASE/version")
new=$(cat "$NEWER/version")
install_silently "$RELEASE/Setup.exe"
serve "$scratch/site"

check_refused() { # WHAT
    start_updater Yes
    wait_for 60 box_logged "failed verification" || fail "$1: no verification failure; boxes: $(box_log)"
    box_logged "Version: $(version_text "$new")" || fail "$1: the newer release was not offered; boxes: $(box_log)"
    sleep 3
    running "Setup.exe" && fail "$1: the installer was started"
    [ "$(file_version "$install_dir/Tolvane.exe")" = "$old.0" ] || fail "$1: the installed Tolvane changed"
    "$wineserver" -k; "$wineserver" -w
    note "$1: refused"
}

# One byte of the installer changed after signing; the size and the manifest are as signed.
make_release "$NEWER/Setup.exe" "$(version_text "$new")" "$scratch/site"
python3 - "$scratch/site/Setup.exe" <<'PY'
import sys
path = sys.argv[1]
with open(path, "r+b") as f:
    f.seek(-100, 2)
    byte = f.read(1)
    f.seek(-100, 2)
    f.write(bytes([byte[0] ^ 0x01]))
PY
check_refused "changed after signing"

# The installer signed, with the same trusted comment, by a key that the updater does not trust;
# the manifest stays signed by the release key.
make_release "$NEWER/Setup.exe" "$(version_text "$new")" "$scratch/site"
minisign -G -W -p "$scratch/other.pub" -s "$scratch/other.key" >/dev/null
comment=$(sed -n 's/^trusted comment: //p' "$scratch/site/Setup.exe.minisig")
rm "$scratch/site/Setup.exe.minisig"
minisign -S -s "$scratch/other.key" -m "$scratch/site/Setup.exe" -t "$comment" >/dev/null
check_refused "signed by another key"
