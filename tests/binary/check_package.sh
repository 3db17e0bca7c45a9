#!/usr/bin/env bash
# Builds the release zip and checks what a user gets: exactly the plugin, its settings and the
# install text, the plugin as built, and a SHA-256 sum that matches the zip.
# usage: check_package.sh BUILD_DIR DLL
set -euo pipefail
build=$1 dll=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$out" >/dev/null
zips=("$out"/*.zip)
[[ ${#zips[@]} -eq 1 && -f "${zips[0]}" ]] || { echo "FAIL: expected one zip in $out"; ls "$out"; exit 1; }
zip=${zips[0]}

contents=$(cmake -E tar tf "$zip" | sort | tr '\n' ' ')
[[ "$contents" == "INSTALL.txt velbrook.asi velbrook.ini " ]] || { echo "FAIL: the zip holds: $contents"; exit 1; }

(cd "$out" && sha256sum --check --quiet "$(basename "$zip").sha256") || { echo "FAIL: the SHA-256 sum does not match"; exit 1; }

mkdir "$out/unpacked"
(cd "$out/unpacked" && cmake -E tar xf "$zip")
cmp -s "$out/unpacked/velbrook.asi" "$dll" || { echo "FAIL: the packaged plugin is not the built one"; exit 1; }
grep -q '^\[main\]' "$out/unpacked/velbrook.ini" || { echo "FAIL: velbrook.ini has no [main] section"; exit 1; }

echo "ok: $(basename "$zip") holds $contents"
