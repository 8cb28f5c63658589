#!/usr/bin/env bash
# Runs the Windows release tests under Wine, each on a virtual display of its own, one after the
# other (they share nothing but the built releases), and closes with "N passed, N failed".
#
# Usage: run.sh RELEASE NEWER SECRET_KEY PUBLIC_KEY [TEST...]
#   RELEASE, NEWER  folders made by tools/windows/build: the current release and a newer one
#   SECRET_KEY, PUBLIC_KEY  the minisign key pair that the releases are signed and checked with
#   TEST            names of tests to run (release_tool, authenticode, hardening, install,
#                   installer_pages, installer_update, signatures, instance_lock, update, tampered,
#                   update_editor, running, uninstall, long_path, snapshot, elevation, keys);
#                   all by default
# The Authenticode settings (TOLVANE_AUTHENTICODE_*, see tools/windows/authenticode) reach the
# tests from the environment; the signatures test falls back on the certificate the build recorded.
set -u
(($# >= 4)) || { echo "usage: run.sh RELEASE NEWER SECRET_KEY PUBLIC_KEY [TEST...]" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
absolute() { (cd "$(dirname "$1")" && echo "$(pwd)/$(basename "$1")"); }
export RELEASE=$(absolute "$1") NEWER=$(absolute "$2") SECRET_KEY=$(absolute "$3") PUBLIC_KEY=$(absolute "$4")
export REPO=$(cd "$here/../.." && pwd)
shift 4
tests=("$@")
((${#tests[@]})) || tests=(release_tool authenticode hardening install installer_pages installer_update signatures
                           instance_lock update update_editor tampered running uninstall long_path file_chooser snapshot
                           elevation keys)

export HELPERS=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-release-helpers.XXXXXX")
trap 'rm -rf "$HELPERS"' EXIT
x86_64-w64-mingw32-g++-posix -std=c++20 -O1 -Wall -Wextra -municode -static \
    "$here/window_control.cpp" -o "$HELPERS/window_control.exe" -lgdi32 || { echo "cannot build window_control.exe" >&2; exit 1; }

passed=0 failed=0
for name in "${tests[@]}"; do
    start=$SECONDS
    if xvfb-run -a -s "-screen 0 1280x1024x24" bash "$here/$name.sh" </dev/null; then
        echo "PASS windows_release.$name ($((SECONDS - start)) s)"
        passed=$((passed + 1))
    else
        echo "FAIL windows_release.$name ($((SECONDS - start)) s)"
        failed=$((failed + 1))
    fi
done
echo "$passed passed, $failed failed"
((failed == 0))
