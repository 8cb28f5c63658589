#!/usr/bin/env bash
# tools/release writes exactly what the updater reads: the five CR LF lines of the manifest with
# the installer's exact size, a byte-for-byte copy of the installer, and prehashed signatures by
# the given key whose trusted comments name the product, version (with its dotted numbers for the
# manifest) and size. Bad items, and a version not newer than the one it replaces, are refused
# before anything is written. Needs no Wine.
set -u
repo=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-release-tool.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
cd "$scratch"

minisign -G -W -p plain.pub -s plain.key >/dev/null
printf 'pass\npass\n' | minisign -G -p locked.pub -s locked.key >/dev/null 2>&1
head -c 70001 /dev/urandom >installer.bin

release() { "$repo/tools/release" "$@" >/dev/null 2>"$scratch/stderr"; }
good=(--version 114 --date "30/12/2026" --info "Bug fixes and a new map" --address "http://127.0.0.1:1/Setup.exe")

check_release() { # KEY_NAME OUT [TEXT DOTTED]
    local out=$2 text=${3:-114} dotted=${4:-1.1.4}
    printf '%s\r\n30/12/2026\r\n70001\r\nBug fixes and a new map\r\nhttp://127.0.0.1:1/Setup.exe\r\n' "$text" >expected.txt
    cmp -s "$out/haloupdatev2.txt" expected.txt || fail "$1: the manifest is not the five CR LF lines: $(od -c "$out/haloupdatev2.txt" | head -n 3)"
    cmp -s "$out/Setup.exe" installer.bin || fail "$1: Setup.exe is not a copy of the installer"
    local file
    for file in haloupdatev2.txt Setup.exe; do
        minisign -V -q -p "$1.pub" -m "$out/$file" || fail "$1: $file.minisig does not verify"
        [ "$(sed -n 2p "$out/$file.minisig" | base64 -d | head -c 2)" = "ED" ] || fail "$1: $file.minisig is not prehashed"
    done
    [ "$(sed -n 3p "$out/Setup.exe.minisig")" = "trusted comment: Tolvane $text 70001" ] ||
        fail "$1: the installer's trusted comment is '$(sed -n 3p "$out/Setup.exe.minisig")'"
    [ "$(sed -n 3p "$out/haloupdatev2.txt.minisig")" = "trusted comment: Tolvane manifest $text $dotted" ] ||
        fail "$1: the manifest's trusted comment is '$(sed -n 3p "$out/haloupdatev2.txt.minisig")'"
    ! minisign -V -q -p "$([ "$1" = plain ] && echo locked || echo plain).pub" -m "$out/Setup.exe" 2>/dev/null ||
        fail "$1: the signature verifies with another key"
}

release --key plain.key "${good[@]}" installer.bin out-plain || fail "a good release failed: $(cat stderr)"
check_release plain out-plain
TOLVANE_RELEASE_PASSWORD=pass release --key locked.key "${good[@]}" installer.bin out-locked ||
    fail "a release with a password key failed: $(cat stderr)"
check_release locked out-locked
! TOLVANE_RELEASE_PASSWORD=wrong release --key locked.key "${good[@]}" installer.bin out-wrong ||
    fail "a wrong password signed"

# The dotted form, for numbers of more than one digit; the one replaced must be older.
dotted_release() { # VERSION REPLACES OUT
    local args=(--version "$1" --date "30/12/2026" --info "Bug fixes and a new map"
        --address "http://127.0.0.1:1/Setup.exe")
    [ -z "$2" ] || args+=(--replaces "$2")
    release --key plain.key "${args[@]}" installer.bin "$3"
}
dotted_release 1.1.10 1.1.9 out-dotted || fail "1.1.10 replacing 1.1.9 failed: $(cat stderr)"
check_release plain out-dotted 1110 1.1.10
dotted_release 1.10.0 1.9.9 out-minor || fail "1.10.0 replacing 1.9.9 failed: $(cat stderr)"
dotted_release 2.0.0 1.10.0 out-major || fail "2.0.0 replacing 1.10.0 failed: $(cat stderr)"
dotted_release 1.1.4 113 out-digits || fail "1.1.4 replacing 113 failed: $(cat stderr)"
check_release plain out-digits 114 1.1.4
for pair in "1.1.9 1.1.10" "1.9.9 1.10.0" "1.10.0 2.0.0" "1.1.10 1.1.10" "113 1.1.3" "1.1.3 abc"; do
    read -r version replaced <<<"$pair"
    rm -rf out-refused
    ! dotted_release "$version" "$replaced" out-refused || fail "accepted $version replacing $replaced"
    [ ! -e out-refused ] || fail "$version replacing $replaced was refused but wrote $(ls out-refused)"
done

# Each refused release: one item changed from a good one. Nothing may be written.
refused_options=(--info --date --address --version --version --info --version --version --version --version)
refused_values=($'two\r\nlines' $'a\nb' "ftp://127.0.0.1/Setup.exe" "1 1 4" "" $'caf\xc3\xa9' "1110" "1.1"
    "1.01.0" "1.1.4 ")
for ((c = 0; c < ${#refused_options[@]}; c++)); do
    option=${refused_options[c]} value=${refused_values[c]}
    args=()
    for ((i = 0; i < ${#good[@]}; i += 2)); do
        if [ "${good[i]}" = "$option" ]; then args+=("$option" "$value"); else args+=("${good[i]}" "${good[i + 1]}"); fi
    done
    rm -rf out-refused
    ! release --key plain.key "${args[@]}" installer.bin out-refused || fail "accepted $option '$value'"
    [ ! -e out-refused ] || fail "$option '$value' was refused but wrote $(ls out-refused)"
done
# A changelog must name the release: the repository's names the current one, a file without the
# section is refused before anything is written.
current=$(sed -n 's/^set(TOLVANE_VERSION \([0-9.]*\))$/\1/p' "$repo/CMakeLists.txt")
dotted_release "$current" "" out-changelog-free || fail "release $current failed: $(cat stderr)"
rm -rf out-changelog-free
release --key plain.key --version "$current" --changelog "$repo/CHANGELOG.md" --date "30/12/2026" \
    --info "Bug fixes and a new map" --address "http://127.0.0.1:1/Setup.exe" installer.bin out-changelog ||
    fail "CHANGELOG.md has no section for the current release $current: $(cat stderr)"
printf '# Changes\n\n## 1.1.2\n\n- older\n' >CHANGELOG-old.md
! release --key plain.key "${good[@]}" --changelog CHANGELOG-old.md installer.bin out-unnamed ||
    fail "a release its changelog does not name was accepted"
[ ! -e out-unnamed ] || fail "a release its changelog does not name wrote $(ls out-unnamed)"
# An Unreleased section with changes becomes the new release's; an empty one names nothing.
printf '# Changes\n\n## Unreleased\n\n- a new map\n\n## 1.1.3\n\n- older\n' >CHANGELOG-next.md
release --key plain.key "${good[@]}" --changelog CHANGELOG-next.md installer.bin out-next ||
    fail "a release of the Unreleased changes failed: $(cat stderr)"
printf '# Changes\n\n## Unreleased\n\n## 1.1.4\n\n- a new map\n\n## 1.1.3\n\n- older\n' >CHANGELOG-expected.md
cmp -s CHANGELOG-next.md CHANGELOG-expected.md || fail "the Unreleased section did not become 1.1.4's: $(cat CHANGELOG-next.md)"
! release --key plain.key --version 1.1.5 --date "30/12/2026" --info "Bug fixes and a new map" \
    --address "http://127.0.0.1:1/Setup.exe" --changelog CHANGELOG-next.md installer.bin out-empty ||
    fail "a release of an empty Unreleased section was accepted"
[ ! -e out-empty ] || fail "a release of an empty Unreleased section wrote $(ls out-empty)"
! release --key missing.key "${good[@]}" installer.bin out-nokey || fail "a missing key was accepted"
! release --key plain.key "${good[@]}" missing.bin out-noinstaller || fail "a missing installer was accepted"
! release --key plain.key --version 114 installer.bin out-short || fail "missing options were accepted"
echo "  tools/release: manifest, copy, signatures, versions, changelog and refusals" >&2
