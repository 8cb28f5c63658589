#!/bin/sh
# The built programs as they ship: hardened (position-independent, read-only relocations bound at
# start, stack protection, every project file compiled with fortified calls) and free of test code
# (no symbol that the test libraries define). The test builds of the programs, which do carry the
# box answerer, show that the symbol check can see test code.
#   test_binaries.sh BUILD_DIR BUILD_TYPE
# Fortified calls need optimisation, so a Debug build is not fortified by design; every other build
# type is.
set -u
build=$1
build_type=${2:-}
passed=0
failed=0
check() { # NAME COMMAND...
    name=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
    else
        echo "FAIL: $name"
        failed=$((failed + 1))
    fi
}

pie() { readelf -h "$1" | grep -q 'Type:.*DYN'; }
relro() { readelf -lW "$1" | grep -q GNU_RELRO; }
bind_now() { readelf -d "$1" | grep -Eq 'FLAGS.*(BIND_NOW|NOW)'; }
stack_protected() { nm -D "$1" | grep -q ' U __stack_chk_fail'; }

for program in Tolvane update; do
    check "$program is position-independent" pie "$build/$program"
    check "$program has read-only relocations" relro "$build/$program"
    check "$program binds its symbols at start" bind_now "$build/$program"
    check "$program is stack-protected" stack_protected "$build/$program"
done

# Every project source compiled with _FORTIFY_SOURCE=2 (no call of this code base is fortifiable
# today, so the binaries cannot show it).
if [ "$build_type" != Debug ]; then
unfortified=$(python3 - "$build/compile_commands.json" <<'PY'
import json, sys
for entry in json.load(open(sys.argv[1])):
    if "-D_FORTIFY_SOURCE=2" not in entry["command"] and "_autogen" not in entry["file"]:
        print(entry["file"])
PY
)
check "every project file fortified ${unfortified:+(not: $unfortified)}" test -z "$unfortified"
fi

# The libraries and programs convert text only where the code says how (no implicit ASCII casts).
casting=$(python3 - "$build/compile_commands.json" <<'PY'
import json, re, sys
for entry in json.load(open(sys.argv[1])):
    if re.search(r"/(platform|core|maps|shell|update)/", entry["file"]) and "_autogen" not in entry["file"] \
            and "/tests/" not in entry["file"] and "windows_adapters" not in entry["command"]:
        if "-DQT_NO_CAST_FROM_ASCII" not in entry["command"] or "-DQT_NO_CAST_TO_ASCII" not in entry["command"]:
            print(entry["file"])
PY
)
check "no implicit text casts in the libraries ${casting:+(allowed in: $casting)}" test -z "$casting"

test_symbols=$(mktemp)
trap 'rm -f "$test_symbols"' EXIT
for library in "$build"/tests/support/libtest_*.a; do
    nm -C --defined-only "$library" 2>/dev/null | awk '$2 ~ /^[TDBR]$/ { $1 = ""; $2 = ""; sub(/^  /, ""); print }'
done | sort -u >"$test_symbols"
check "the test libraries define symbols" test -s "$test_symbols"
carries() { # PROGRAM: whether it defines any test library symbol
    nm -C --defined-only "$1" | awk '{ $1 = ""; $2 = ""; sub(/^  /, ""); print }' | sort -u |
        comm -12 - "$test_symbols" | grep -q .
}
carries_none() { ! carries "$1"; }
for program in Tolvane update; do
    check "$program carries no test code" carries_none "$build/$program"
done
for program in Tolvane_for_tests update_for_tests; do
    check "$program carries the box answerer" carries "$build/$program"
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
