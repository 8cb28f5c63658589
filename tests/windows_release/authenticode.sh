#!/usr/bin/env bash
# tools/windows/authenticode signs a Windows program so that osslsigncode verifies it by the given
# certificate, with an RFC 3161 timestamp from the server it is given (here a local one), with a
# key that has a password; and its verification refuses an unsigned file, a file changed after
# signing, one signed by another certificate and, when a timestamp is asked for, one without.
# tools/release --authenticode-cert refuses an installer not signed by that certificate before it
# writes anything. Needs no Wine.
set -u
repo=$(cd "$(dirname "$0")/../.." && pwd)
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-authenticode.XXXXXX")
server_pid=""
trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
note() { echo "  $*" >&2; }
cd "$scratch"
authenticode() { "$repo/tools/windows/authenticode" "$@" 2>>"$scratch/log"; }
unset TOLVANE_AUTHENTICODE_CA TOLVANE_AUTHENTICODE_TSA_CA TOLVANE_AUTHENTICODE_TIMESTAMP TOLVANE_AUTHENTICODE_PASSWORD

authenticode make-test-certificate ours || fail "no test certificate: $(cat log)"
authenticode make-test-certificate theirs || fail "no second test certificate"
export TOLVANE_AUTHENTICODE_CERT=$scratch/ours/cert.pem TOLVANE_AUTHENTICODE_KEY=$scratch/ours/key.pem
# A real program of the release, never signed (the test build of the updater is not shipped).
program=$RELEASE/build/update_for_tests.exe
[ -f "$program" ] || fail "no $program"
cp "$program" plain.exe
refused() { ! authenticode verify "$@"; }

refused plain.exe || fail "an unsigned program passed verification"
cp plain.exe signed.exe
authenticode sign --description "Tolvane" --url "https://www.tolvane.example/" signed.exe || fail "cannot sign: $(tail log)"
authenticode verify signed.exe || fail "a signed program failed verification: $(tail log)"
# Signing again replaces the signature (it does not nest a second one beside it).
authenticode sign signed.exe || fail "cannot sign a signed program again"
[ "$(osslsigncode verify -in signed.exe -CAfile ours/cert.pem 2>&1 | sed -n 's/^Number of verified signatures: //p')" = 1 ] ||
    fail "signing again left more than one signature"
note "signed, verified, signed again in place"

# Changed after signing: a byte in the middle of the program.
cp signed.exe changed.exe
python3 - changed.exe <<'PY'
import sys
with open(sys.argv[1], "r+b") as f:
    f.seek(40000)
    byte = f.read(1)
    f.seek(40000)
    f.write(bytes([byte[0] ^ 0x01]))
PY
refused changed.exe || fail "a program changed after signing passed verification"
# Signed by another certificate: valid, but not ours.
cp plain.exe foreign.exe
TOLVANE_AUTHENTICODE_CERT=theirs/cert.pem TOLVANE_AUTHENTICODE_KEY=theirs/key.pem authenticode sign foreign.exe ||
    fail "cannot sign with the other certificate"
TOLVANE_AUTHENTICODE_CERT=theirs/cert.pem authenticode verify foreign.exe || fail "the other certificate's signature is not valid"
refused foreign.exe || fail "a program signed by another certificate passed as ours"
note "refused: unsigned, changed after signing, signed by another certificate"

# A key with a password, given through TOLVANE_AUTHENTICODE_PASSWORD.
openssl pkey -in ours/key.pem -aes256 -passout pass:'se cret' -out locked.pem 2>/dev/null || fail "cannot lock the key"
cp plain.exe locked.exe
TOLVANE_AUTHENTICODE_KEY=locked.pem TOLVANE_AUTHENTICODE_PASSWORD='se cret' authenticode sign locked.exe ||
    fail "cannot sign with a key that has a password: $(tail log)"
cp plain.exe wrong.exe
! TOLVANE_AUTHENTICODE_KEY=locked.pem TOLVANE_AUTHENTICODE_PASSWORD='wrong' authenticode sign wrong.exe ||
    fail "signed with a wrong password"
cmp -s wrong.exe plain.exe || fail "a failed signing changed the program"
note "a key with a password signs with it, and a wrong one changes nothing"

# Timestamps from a server of our own.
mkdir tsa
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -keyout tsa/key.pem -out tsa/cert.pem \
    -subj "/CN=Tolvane test timestamps" -addext "keyUsage=critical,digitalSignature" \
    -addext "extendedKeyUsage=critical,timeStamping" >/dev/null 2>&1 || fail "cannot make the timestamp certificate"
python3 "$here/timestamp_server.py" tsa/cert.pem tsa/key.pem tsa port 2>server.log &
server_pid=$!
for _ in $(seq 50); do [ -s port ] && break; sleep 0.2; done
[ -s port ] || fail "the timestamp server did not start: $(cat server.log)"
export TOLVANE_AUTHENTICODE_TIMESTAMP="http://127.0.0.1:$(cat port)/" TOLVANE_AUTHENTICODE_TSA_CA=$scratch/tsa/cert.pem
refused signed.exe || fail "a program without a timestamp passed when one is asked for"
cp plain.exe stamped.exe
authenticode sign stamped.exe || fail "cannot sign with a timestamp: $(tail log) $(cat server.log)"
grep -q '"POST / HTTP' server.log || fail "the timestamp server was never asked"
authenticode verify stamped.exe || fail "a timestamped program failed verification"
osslsigncode verify -in stamped.exe -CAfile ours/cert.pem -TSA-CAfile tsa/cert.pem 2>&1 | grep -q 'Timestamp time:' ||
    fail "the signature carries no timestamp"
note "timestamped by the server given, and verified with it"
unset TOLVANE_AUTHENTICODE_TIMESTAMP TOLVANE_AUTHENTICODE_TSA_CA

# tools/release with a certificate: an unsigned installer is refused before anything is written.
release() { # INSTALLER OUT
    "$repo/tools/release" --key "$SECRET_KEY" --version 114 --date 30/12/2026 --info "Tolvane 114" \
        --address "http://127.0.0.1:1/Setup.exe" --authenticode-cert ours/cert.pem "$1" "$2" >/dev/null 2>>"$scratch/log"
}
! release plain.exe unsigned-upload || fail "tools/release took an unsigned installer with --authenticode-cert"
[ ! -e unsigned-upload ] || fail "tools/release wrote into its folder before refusing"
! release foreign.exe foreign-upload || fail "tools/release took an installer signed by another certificate"
release signed.exe upload || fail "tools/release refused a signed installer: $(tail log)"
cmp -s upload/Setup.exe signed.exe || fail "tools/release did not copy the signed installer"
note "tools/release refused the unsigned and the foreign installer, and took the signed one"
