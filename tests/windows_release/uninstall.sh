#!/usr/bin/env bash
# The registered uninstaller removes what was installed, its Start menu entry and its registry
# entry, keeps a file of the user's own in the folder, and leaves the settings store alone.
source "$(dirname "$0")/lib.sh"
make_prefix
install_silently "$RELEASE/Setup.exe"
"$wine" reg add 'HKCU\Software\Tolvane\Settings' /v Version /d kept /f >/dev/null 2>&1
printf 'mine\r\n' >"$install_dir/notes.txt"
[ -n "$(find "$prefix/drive_c" -name 'Tolvane.lnk' -print -quit)" ] || fail "no Start menu entry was made"

uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tolvane'
command=$(registry_value "$uninstall_key" QuietUninstallString)
[ -n "$command" ] || fail "no quiet uninstall command is registered"
uninstaller=$("$wine" winepath -u "$(echo "$command" | sed 's/^"\([^"]*\)".*/\1/')" 2>/dev/null | tr -d '\r')
# _?= keeps the uninstaller in place, so that it is waited for.
"$wine" "$uninstaller" /S "_?=$("$wine" winepath -w "$install_dir" 2>/dev/null | tr -d '\r')" >/dev/null 2>&1
"$wineserver" -w
rm -f "$install_dir/uninstall.exe"    # left by _?=, as the uninstaller cannot remove itself

left=$(cd "$install_dir" && find . -mindepth 1 ! -name notes.txt | sort)
[ -z "$left" ] || fail "left after uninstall: $left"
[ -f "$install_dir/notes.txt" ] || fail "the user's own file was removed"
[ -z "$(find "$prefix/drive_c" -name 'Tolvane.lnk' -print -quit)" ] || fail "the Start menu entry is left"
[ -z "$(registry_value "$uninstall_key" DisplayName)" ] || fail "the uninstall entry is left"
[ "$(registry_value 'HKCU\Software\Tolvane\Settings' Version)" = "kept" ] || fail "the settings store was touched"
note "uninstalled"
