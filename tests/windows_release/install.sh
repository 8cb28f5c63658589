#!/usr/bin/env bash
# The current release installed as a user meets it: Setup.exe puts both programs with every
# library they load into the user's programs folder, each program carries its version record,
# the uninstaller is registered with the installed size, and the installed Tolvane starts on
# Windows 10 and records its version in the settings store (a silent install starts nothing); the
# installed updater starts too.
source "$(dirname "$0")/lib.sh"
make_prefix
# The versions are those that CMakeLists.txt sets.
version=$(sed -n 's/^set(TOLVANE_VERSION \([0-9.]*\))$/\1/p' "$REPO/CMakeLists.txt")
update_version=$(sed -n 's/^set(UPDATE_VERSION \([0-9.]*\))$/\1/p' "$REPO/CMakeLists.txt")
[ -n "$version" ] && [ -n "$update_version" ] || fail "CMakeLists.txt sets no TOLVANE_VERSION or UPDATE_VERSION"
[ "$(cat "$RELEASE/version")" = "$version" ] || fail "the release was built as $(cat "$RELEASE/version"), not $version"

install_silently "$RELEASE/Setup.exe"
for file in Tolvane.exe update.exe maplist.txt gametypes.txt uninstall.exe Qt6Core.dll Qt6Gui.dll \
            Qt6Widgets.dll Qt6Network.dll platforms/qwindows.dll styles/qwindowsvistastyle.dll; do
    [ -f "$install_dir/$file" ] || fail "not installed: $file"
done
# The test build of the updater is never shipped.
[ ! -e "$install_dir/update_for_tests.exe" ] || fail "update_for_tests.exe was installed"
cmp -s "$install_dir/maplist.txt" "$REPO/data/maplist.txt" || fail "maplist.txt is not the default list"

[ "$(file_version "$install_dir/Tolvane.exe")" = "$version.0" ] ||
    fail "Tolvane.exe has version $(file_version "$install_dir/Tolvane.exe"), not $version.0"
[ "$(file_version "$install_dir/update.exe")" = "$update_version.0" ] ||
    fail "update.exe has version $(file_version "$install_dir/update.exe"), not $update_version.0"
[ "$(file_version "$RELEASE/Setup.exe")" = "$version.0" ] || fail "Setup.exe carries another version"

[ "$(registry_value "$uninstall_key" DisplayVersion)" = "$version" ] || fail "the uninstaller is not registered as $version"
# The size that Apps shows is that of the installed files, in KiB.
estimated=$(registry_value "$uninstall_key" EstimatedSize)
bytes=$(find "$install_dir" -type f -printf '%s\n' | awk '{ sum += $1 } END { print sum }')
[[ "$estimated" == 0x* ]] && (($(printf '%d' "$estimated") == bytes / 1024)) ||
    fail "the uninstall entry's EstimatedSize is '$estimated', not $((bytes / 1024)) KiB"

# Nothing recorded before the first start; the main window records the version text.
[ -z "$(registry_value 'HKCU\Software\Tolvane\Settings' Version)" ] || fail "a version was recorded before Tolvane ran"
start_tolvane_until_recorded "$(version_text "$version")"
running Tolvane.exe || fail "Tolvane.exe is not running after it recorded its version"

# The shipped updater starts with what was installed, shows its window, and ends when it is closed.
(cd "$install_dir" || exit; "$wine" "$install_dir/update.exe" >"$scratch/update.log" 2>&1 &)
"$wine" "$HELPERS/window_control.exe" close "Update" 60 >"$scratch/close.log" 2>&1 ||
    fail "the installed update.exe showed no window: $(cat "$scratch/close.log")"
wait_for 30 not_running update.exe || fail "update.exe did not end when its window was closed"
note "installed $version ($((bytes / 1024)) KiB), Tolvane.exe recorded $(version_text "$version")"
