#!/bin/sh
# Ends a Wine prefix made for a test: its server and every program of it, then the prefix folder
# and the server's socket folders. Debian's Wine names those folders in the prefix's file
# "wineserver" and makes one in /tmp and one in $TMPDIR; left alone, each run would leave them.
# Usage: remove_prefix.sh PREFIX
set -u
prefix=$1
wineserver=${TOLVANE_WINESERVER:-wineserver}
WINEPREFIX=$prefix "$wineserver" -k >/dev/null 2>&1
WINEPREFIX=$prefix "$wineserver" -w >/dev/null 2>&1
server_folder=$(cat "$prefix/wineserver" 2>/dev/null)
case $server_folder in
    wine-??????) rm -rf "/tmp/$server_folder" "${TMPDIR:-/tmp}/$server_folder" ;;
esac
rm -rf "$prefix"
