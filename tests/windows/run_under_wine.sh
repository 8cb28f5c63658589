#!/bin/sh
# Runs the Windows layer test program under Wine, in a Wine prefix and scratch folder of its own
# that are removed afterwards. A display is given through Xvfb: console windows need one.
# Usage: run_under_wine.sh FOLDER_OF_THE_WINDOWS_PROGRAMS
set -u
programs=$(cd "$1" && pwd)
wine=${TOLVANE_WINE:-wine}
xvfb_run=${TOLVANE_XVFB_RUN:-xvfb-run}

prefix=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-wine.XXXXXX")
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-wine-scratch.XXXXXX")
cleanup() {
    sh "$(dirname "$0")/remove_prefix.sh" "$prefix"
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# Wine's drive Z: is the root of the host's file system.
windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }

# No Mono or Gecko prompts, no desktop menu entries, and a home folder of the run's own.
mkdir -p "$scratch/home"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" \
       HOME="$scratch/home"
# Wine's own start-up chatter goes to stderr; the program's checks go to stdout.
"$xvfb_run" -a "$wine" "$programs/win32_layer.exe" "$(windows_path "$programs")" "$(windows_path "$scratch")" \
    2>"$scratch/wine.log" </dev/null
status=$?
if [ "$status" -ne 0 ]; then
    echo "win32_layer ended with status $status; Wine said:" >&2
    tail -n 20 "$scratch/wine.log" >&2
fi
exit "$status"
