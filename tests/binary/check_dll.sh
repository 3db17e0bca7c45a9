#!/usr/bin/env bash
# Facts about the built plugin file itself: a 32-bit PE DLL, one export named main,
# only system DLLs imported, and our own DllMain linked in place of the runtime's default one.
# usage: check_dll.sh OBJDUMP DLL MAPFILE
set -u
objdump=$1 dll=$2 map=$3
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

headers=$("$objdump" -p "$dll") || { echo "FAIL: $objdump cannot read $dll"; exit 1; }

grep -q 'file format pei-i386' <<<"$headers" || fail "not a 32-bit x86 PE file"
grep -qE '^Magic[[:space:]]+010b' <<<"$headers" || fail "optional header is not PE32"
characteristics=$(awk '/^Characteristics/ {print $2; exit}' <<<"$headers")
(( characteristics & 0x2000 )) || fail "image is not a DLL (Characteristics $characteristics)"

exports=$(awk '/^\[Ordinal\/Name Pointer\] Table/ {on=1; next} on && /^\t\[/ {print $NF} on && !/^\t/ {on=0}' <<<"$headers")
[[ "$exports" == "main" ]] || fail "exports are not exactly 'main': $(tr '\n' ' ' <<<"$exports")"

imports=$(awk '/DLL Name:/ {print $3}' <<<"$headers")
[[ -n "$imports" ]] || fail "no imports found"
for name in $imports; do
    case "${name,,}" in
        kernel32.dll | user32.dll | msvcrt.dll) ;;
        *) fail "imports a DLL that is not part of Windows: $name" ;;
    esac
done

# The runtime's default DllMain is a dllmain.o member of a MinGW library; ours comes from dllmain.cpp.
grep -qE 'lib[a-z0-9]+\.a\([a-z0-9_-]*dllmain\.o\)' "$map" && fail "the runtime library's default DllMain was linked"
awk '/dllmain\.cpp\.obj\)$/ && /^ \.text/ {getline; print}' "$map" | grep -q 'DllMain@12' \
    || fail "DllMain@12 is not defined by our dllmain.cpp"

# Nothing in the plugin throws: no C++ exception runtime, unwinder or demangler is linked in.
grep -qE '\((eh_throw|eh_personality|cp-demangle|vterminate|unwind-dw2)\.o\)' "$map" \
    && fail "the C++ exception runtime was linked: $(grep -oE '\((eh_throw|eh_personality|cp-demangle|vterminate|unwind-dw2)\.o\)' "$map" | sort -u | tr '\n' ' ')"

if (( failures )); then
    echo "$failures check(s) failed for $dll"
    exit 1
fi
echo "ok: $dll is a 32-bit DLL exporting only main, importing only $(tr '\n' ' ' <<<"$imports")"
