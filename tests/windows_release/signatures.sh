#!/usr/bin/env bash
# Every program file a user gets carries a valid Authenticode signature by the release's
# certificate (osslsigncode verify): Setup.exe of both releases, and what it installs, Tolvane.exe,
# update.exe and the uninstaller that the installer writes out, which was signed before it was
# packed. The certificate is TOLVANE_AUTHENTICODE_CERT, else the one the build recorded.
source "$(dirname "$0")/lib.sh"
make_prefix
cert=${TOLVANE_AUTHENTICODE_CERT:-$RELEASE/signing-certificate.pem}
[ -f "$cert" ] || fail "the release is not Authenticode-signed: no TOLVANE_AUTHENTICODE_CERT and no $RELEASE/signing-certificate.pem"
export TOLVANE_AUTHENTICODE_CERT=$cert
verify() { "$REPO/tools/windows/authenticode" verify "$@" 2>>"$scratch/verify.log" || fail "$(tail -n 12 "$scratch/verify.log")"; }

verify "$RELEASE/Setup.exe" "$NEWER/Setup.exe"
install_silently "$RELEASE/Setup.exe"
verify "$install_dir/Tolvane.exe" "$install_dir/update.exe" "$install_dir/uninstall.exe"
# An unsigned program file does not pass: the check is real.
cp "$RELEASE/build/update_for_tests.exe" "$scratch/unsigned.exe"
! "$REPO/tools/windows/authenticode" verify "$scratch/unsigned.exe" 2>/dev/null || fail "an unsigned program passed verification"
note "Setup.exe of both releases and the installed Tolvane.exe, update.exe and uninstall.exe verified"
