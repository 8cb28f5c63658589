#!/usr/bin/env bash
# Setup.exe never replaces a Tolvane.exe that is running: it waits a little for it to end, then
# stops and says why (silently: with a failing exit status), and the installed release stays whole.
source "$(dirname "$0")/lib.sh"
make_prefix
version=$(cat "$RELEASE/version")
install_silently "$RELEASE/Setup.exe"
start_tolvane_until_recorded "$(version_text "$version")"
before=$(sha256sum <"$install_dir/Tolvane.exe")

"$wine" "$NEWER/Setup.exe" /S >"$scratch/newer-setup.log" 2>&1
status=$?
[ "$status" -ne 0 ] || fail "Setup.exe of $(cat "$NEWER/version") reported success over a running Tolvane.exe"
[ "$(sha256sum <"$install_dir/Tolvane.exe")" = "$before" ] || fail "the running Tolvane.exe was replaced"
[ "$(file_version "$install_dir/Tolvane.exe")" = "$version.0" ] || fail "Tolvane.exe is no longer $version"
running Tolvane.exe || fail "Tolvane.exe no longer runs"
note "refused over the running Tolvane.exe (exit status $status), $version kept"

# Once Tolvane has ended, the same installer goes through.
"$wineserver" -k
"$wineserver" -w
install_silently "$NEWER/Setup.exe"
[ "$(file_version "$install_dir/Tolvane.exe")" = "$(cat "$NEWER/version").0" ] || fail "the newer release was not installed"
note "installed $(cat "$NEWER/version") once Tolvane had ended"
