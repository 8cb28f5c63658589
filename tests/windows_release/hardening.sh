#!/usr/bin/env bash
# The Windows programs of the release are linked for the loader's protections: address-space
# randomisation with 64-bit entropy and no executable data (DllCharacteristics of the PE header).
# No Wine needed.
set -u
objdump=${TOLVANE_OBJDUMP:-x86_64-w64-mingw32-objdump}
status=0
for program in build/Tolvane.exe build/update.exe Setup.exe; do
    path="$RELEASE/$program"
    [ -f "$path" ] || { echo "FAIL: no $path" >&2; status=1; continue; }
    flags=$("$objdump" -p "$path" | sed -n '/^DllCharacteristics/,/^[A-Z]/p')
    for flag in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
        grep -q "$flag" <<<"$flags" || { echo "FAIL: $program is not linked with $flag" >&2; status=1; }
    done
done
exit "$status"
