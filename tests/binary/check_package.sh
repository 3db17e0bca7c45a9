#!/usr/bin/env bash
# Builds the release zip and checks what a user gets: exactly the files the README lists, the plugin and
# checker as built, Windows line ends in every text file, and a SHA-256 sum that matches the zip.
# usage: check_package.sh BUILD_DIR DLL CHECKER README
set -euo pipefail
build=$1 dll=$2 checker=$3 readme=$4
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$out" >/dev/null
zips=("$out"/*.zip)
[[ ${#zips[@]} -eq 1 && -f "${zips[0]}" ]] || { echo "FAIL: expected one zip in $out"; ls "$out"; exit 1; }
zip=${zips[0]}

contents=$(cmake -E tar tf "$zip" | sort | tr '\n' ' ')
listed=$(awk '/^The zip holds exactly:/ {on=1; next} on && /^- `/ {split($0, p, "`"); print p[2]; next} on && !/^$/ {exit}' \
    "$readme" | sort | tr '\n' ' ')
[[ "$contents" == "$listed" ]] || { echo "FAIL: the zip holds: $contents; the README lists: $listed"; exit 1; }

(cd "$out" && sha256sum --check --quiet "$(basename "$zip").sha256") || { echo "FAIL: the SHA-256 sum does not match"; exit 1; }

mkdir "$out/unpacked"
(cd "$out/unpacked" && cmake -E tar xf "$zip")
cmp -s "$out/unpacked/velbrook.asi" "$dll" || { echo "FAIL: the packaged plugin is not the built one"; exit 1; }
cmp -s "$out/unpacked/velbrook-check.exe" "$checker" || { echo "FAIL: the packaged checker is not the built one"; exit 1; }
grep -q '^\[main\]' "$out/unpacked/velbrook.ini" || { echo "FAIL: velbrook.ini has no [main] section"; exit 1; }
for text in velbrook.ini INSTALL.txt LICENSE.txt; do
    file="$out/unpacked/$text"
    lines=$(wc -l <"$file")
    crlf=$(grep -c $'\r$' "$file" || true)
    (( lines > 0 && lines == crlf )) || { echo "FAIL: $text has $((lines - crlf)) of $lines lines without CRLF"; exit 1; }
    [[ "$(tail -c 2 "$file" | od -An -c | tr -d ' ')" == '\r\n' ]] || { echo "FAIL: $text does not end with CRLF"; exit 1; }
    grep -q '@[A-Z_]*@' "$file" && { echo "FAIL: $text holds an unfilled @VARIABLE@"; exit 1; }
    # Notepad's default window shows about 80 columns.
    wide=$(tr -d '\r' <"$file" | awk 'length > 78 {print FNR": "$0}')
    [[ -z "$wide" ]] || { echo "FAIL: $text has lines over 78 columns:"; echo "$wide"; exit 1; }
done

echo "ok: $(basename "$zip") holds $contents, text files with CRLF line ends within 78 columns"
