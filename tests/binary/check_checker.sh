#!/usr/bin/env bash
# Facts about the built checker: a 32-bit console program with no exports, importing only system DLLs,
# and carrying a manifest that asks for no elevation.
# usage: check_checker.sh OBJDUMP WINDRES EXE VERSION MAPFILE
set -u
objdump=$1 windres=$2 exe=$3 version=$4 map=$5
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

headers=$("$objdump" -p "$exe") || { echo "FAIL: $objdump cannot read $exe"; exit 1; }
grep -q 'file format pei-i386' <<<"$headers" || fail "not a 32-bit x86 PE file"
grep -qE '^Magic[[:space:]]+010b' <<<"$headers" || fail "optional header is not PE32"
grep -qE '^Subsystem[[:space:]]+00000003' <<<"$headers" || fail "not a console program"
characteristics=$(awk '/^Characteristics/ {print $2; exit}' <<<"$headers")
(( characteristics & 0x2000 )) && fail "image is a DLL"
grep -q '^\[Ordinal/Name Pointer\] Table' <<<"$headers" && fail "it exports names"

imports=$(awk '/DLL Name:/ {print $3}' <<<"$headers")
for name in $imports; do
    case "${name,,}" in
        kernel32.dll | msvcrt.dll | user32.dll | version.dll | shell32.dll | ole32.dll) ;;
        *) fail "imports a DLL that is not part of Windows: $name" ;;
    esac
done

resources=$("$windres" -i "$exe" -O rc) || { echo "FAIL: no resources can be read from $exe"; exit 1; }
grep -q '1 24 /\* RT_MANIFEST \*/' <<<"$resources" || fail "no manifest"
grep -q 'requestedExecutionLevel level=""asInvoker""' <<<"$resources" || fail "the manifest does not ask for asInvoker"
grep -qF "version=\"\"$version.0\"\"" <<<"$resources" || fail "the manifest does not carry version $version.0"

# An exception nothing catches ends it with one line and status 3: its own terminate handler is linked.
grep -q 'terminate\.cpp\.obj' "$map" || fail "the checker's own terminate handler is not linked"

if (( failures )); then
    echo "$failures check(s) failed for $exe"
    exit 1
fi
echo "ok: $exe is a 32-bit console program, asInvoker, importing only $(tr '\n' ' ' <<<"$imports")"
