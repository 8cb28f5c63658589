# Shared by the Windows release tests (sourced). Each test runs in a Wine prefix of its own, set to
# Windows 10, on the virtual display that run.sh gives it, and removes everything when it ends.
#
# From run.sh: RELEASE (the folder of the current release's build: Setup.exe, version, build/),
# NEWER (the same for the newer release), SECRET_KEY and PUBLIC_KEY (the release key pair),
# HELPERS (the folder of window_control.exe), REPO (the repository root).
set -u

wine=${TOLVANE_WINE:-wine}
wineserver=${TOLVANE_WINESERVER:-wineserver}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

prefix=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-release-wine.XXXXXX")
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-release-scratch.XXXXXX")
server_pid=""
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
    sh "$here/../windows/remove_prefix.sh" "$prefix"
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

mkdir -p "$scratch/home"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" \
       HOME="$scratch/home" WINEARCH=win64

fail() { echo "FAIL: $*" >&2; exit 1; }
note() { echo "  $*" >&2; }

# Wine's drive Z: is the root of the host's file system.
windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }

# The prefix, made once per test, with the Windows version at 10 (Tolvane refuses 6.x).
# Wine has, rarely and only on the CI machine, failed one of these first steps before any of
# Tolvane ran (wineboot at once with an empty log; reg.exe once). Such a prefix is removed with its
# server and made afresh, three tries in all; Wine's own error lines are kept for the failure's note.
make_prefix() {
    local attempt
    for attempt in 1 2 3; do
        prefix_failure=""
        try_make_prefix && break
        note "making the Wine prefix failed (try $attempt): $prefix_failure"
        sh "$here/../windows/remove_prefix.sh" "$prefix"
        mkdir -m 700 "$prefix"
    done
    [ -z "$prefix_failure" ] || fail "Wine could not make a prefix in three tries"
    # Windows keeps Tahoma, the font the windows are designed in, in its fonts folder. Debian's
    # Wine has it only in its own data folder (fonts-wine), which it does not load fonts from.
    local font
    for font in /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf; do
        [ -f "$font" ] || fail "no $font (Debian package fonts-wine)"
        cp "$font" "$prefix/drive_c/windows/Fonts/"
    done
    local_appdata=$(wine_folder 'LOCALAPPDATA')
    install_dir="$local_appdata/Programs/Tolvane"
    desktop="$(wine_folder 'USERPROFILE')/Desktop"
}

# One try at the prefix; sets prefix_failure to what went wrong.
try_make_prefix() {
    local log="$scratch/prefix.log" status=0
    WINEDEBUG=err+all "$wine" wineboot --init >"$log" 2>&1 || status=$?
    "$wineserver" -w
    if ((status != 0)); then
        prefix_failure="wineboot --init ended with status $status: $(tail -n 5 "$log")"
        return 1
    fi
    WINEDEBUG=err+all "$wine" reg add 'HKCU\Software\Wine' /v Version /d win10 /f >"$log" 2>&1 || status=$?
    if ((status != 0)); then
        prefix_failure="setting the Windows version ended with status $status: $(tail -n 5 "$log")"
        return 1
    fi
    local version
    version=$(registry_value 'HKCU\Software\Wine' Version)
    if [ "$version" != win10 ]; then
        prefix_failure="the Windows version set reads back as '$version'"
        return 1
    fi
}

# The host folder of a Windows folder variable (%LOCALAPPDATA%, %APPDATA%...).
wine_folder() {
    local windows
    windows=$("$wine" cmd /c echo "%$1%" 2>/dev/null | tr -d '\r')
    [ -n "$windows" ] || fail "Wine has no %$1%"
    "$wine" winepath -u "$windows" 2>/dev/null | tr -d '\r'
}

# A registry value as reg.exe prints it, in UTF-8; empty when absent. reg.exe writes the console's
# OEM code page, which the prefix names.
registry_value() { # KEY NAME
    [ -n "${oem_code_page:-}" ] || oem_code_page=$("$wine" reg query 'HKLM\System\CurrentControlSet\Control\Nls\CodePage' \
        /v OEMCP 2>/dev/null | tr -d '\r' | awk '$1 == "OEMCP" { print $3 }')
    "$wine" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | iconv -f "CP${oem_code_page:-437}" -t UTF-8 |
        awk -v name="$2" '$1 == name { sub(/^[ \t]*[^ \t]+[ \t]+[^ \t]+[ \t]+/, ""); print; exit }'
}

# Waits until a command succeeds, SECONDS at most.
wait_for() { # SECONDS COMMAND...
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.5
    done
}

# Processes of this prefix whose command line names the program file.
running() { # IMAGE_NAME
    local pid
    for pid in $(pgrep -f -- "$1" 2>/dev/null); do
        { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qx "WINEPREFIX=$prefix" && return 0
    done
    return 1
}
not_running() { ! running "$1"; }

# The host paths of the program files that this prefix's processes of IMAGE_NAME run, one a line.
running_files() { # IMAGE_NAME
    local pid file
    for pid in $(pgrep -f -- "$1" 2>/dev/null); do
        { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qx "WINEPREFIX=$prefix" || continue
        # Wine names the program by its host path when started from here, by its Windows path
        # when a Windows program started it.
        file=$(tr '\0' '\n' <"/proc/$pid/cmdline" 2>/dev/null | head -n1)
        case "$file" in
        /*/"$1") realpath -m -- "$file" ;;
        [A-Za-z]:*\\"$1") realpath -m -- "$("$wine" winepath -u "$file" 2>/dev/null | tr -d '\r')" ;;
        esac
    done
}
# Whether a process of this prefix runs the program file at HOST_PATH.
running_from() { # IMAGE_NAME HOST_PATH
    running_files "$1" | grep -qxF -- "$(realpath -m -- "$2")"
}

# Ends this prefix's processes of IMAGE_NAME at once, as the task manager does, and waits for
# Wine to see them gone.
kill_program() { # IMAGE_NAME
    local pid
    for pid in $(pgrep -f -- "$1" 2>/dev/null); do
        { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qx "WINEPREFIX=$prefix" && kill -9 "$pid" 2>/dev/null
    done
    wait_for 20 not_running "$1"
}

# window_control.exe (see window_control.cpp), its complaints kept in the test's log, its
# output without Wine's carriage returns.
window_control() {
    "$wine" "$HELPERS/window_control.exe" "$@" 2>>"$scratch/window_control.log" | tr -d '\r'
    return "${PIPESTATUS[0]}"
}
window_log() { tr -d '\r' <"$scratch/window_control.log" 2>/dev/null | tail -n 20; }
# Every window shown now, with its buttons, for a failure's message.
windows_shown() { "$wine" "$HELPERS/window_control.exe" list 2>&1 | tr -d '\r'; }

uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tolvane'

# Installs a release silently, as an administrator would for a user.
install_silently() { # SETUP_EXE
    "$wine" "$1" /S >"$scratch/setup.log" 2>&1 || fail "Setup.exe /S ended with $?"
    "$wineserver" -w
    [ -f "$install_dir/Tolvane.exe" ] || fail "Setup.exe installed no Tolvane.exe into $install_dir"
}

# Starts the installed Tolvane and waits until it has recorded its version.
start_tolvane_until_recorded() { # EXPECTED_VERSION_TEXT
    (cd "$install_dir" || exit; "$wine" "$install_dir/Tolvane.exe" >"$scratch/tolvane.log" 2>&1 &)
    wait_for 60 version_recorded "$1" ||
        fail "Tolvane did not record version $1 (recorded: '$(registry_value 'HKCU\Software\Tolvane\Settings' Version)')"
}
version_recorded() { [ "$(registry_value 'HKCU\Software\Tolvane\Settings' Version)" = "$1" ]; }

file_version() { python3 "$REPO/tools/windows/file_version.py" "$1"; }

# "1.1.3" -> "113": the version text that Tolvane records and the manifest carries.
version_text() { echo "${1//./}"; }

# Serves a folder over HTTP on 127.0.0.1 on a free port; sets server_port.
serve() { # FOLDER
    python3 "$here/serve.py" "$1" "$scratch/port" >"$scratch/server.log" 2>&1 &
    server_pid=$!
    wait_for 10 test -s "$scratch/port" || fail "the local server did not start: $(cat "$scratch/server.log")"
    server_port=$(cat "$scratch/port")
}

# Runs the test build of the updater from the installed folder against the local server, with the
# release key and the answers given, and pressing "Check Now" at start. Returns at once.
start_updater() { # ANSWER...
    cp "$RELEASE/build/update_for_tests.exe" "$install_dir/update_for_tests.exe"
    printf '%s\r\n' "$@" >"$scratch/answers.txt"
    rm -f "$scratch/answers.txt.log"
    (cd "$install_dir" || exit
        UPDATE_TEST_MANIFEST_ADDRESS="http://127.0.0.1:$server_port/" \
        UPDATE_TEST_PUBLIC_KEY="$(grep -v '^untrusted comment:' "$PUBLIC_KEY" | head -n1)" \
        UPDATE_TEST_MAIN_PROGRAM="Tolvane.exe" UPDATE_TEST_PRESS_CHECK=1 \
        TOLVANE_BOX_SCRIPT="$(windows_path "$scratch/answers.txt")" \
        "$wine" "$install_dir/update_for_tests.exe" >"$scratch/updater.log" 2>&1 &)
}
box_log() { cat "$scratch/answers.txt.log" 2>/dev/null | tr -d '\r'; }
box_logged() { box_log | grep -qF -- "$1"; }

# Writes a signed release of an installer into FOLDER with tools/release, offered at this server.
make_release() { # SETUP_EXE VERSION_TEXT FOLDER
    "$REPO/tools/release" --key "$SECRET_KEY" --version "$2" --date "$(date -u +%d/%m/%Y)" \
        --info "Tolvane $2" --address "http://127.0.0.1:$server_port/Setup.exe" "$1" "$3" >/dev/null ||
        fail "tools/release failed"
}
