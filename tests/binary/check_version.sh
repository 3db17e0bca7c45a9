#!/usr/bin/env bash
# Reads the version resource back from a built file.
# usage: check_version.sh WINDRES FILE VERSION DESCRIPTION
set -euo pipefail
windres=$1 dll=$2 version=$3 description=$4
name=$(basename "$dll")
IFS=. read -r major minor patch <<<"$version"

rc=$("$windres" -i "$dll" -O rc) || { echo "FAIL: no resources can be read from $dll"; exit 1; }
failures=0
expect() {
    grep -qF -- "$1" <<<"$rc" || { echo "FAIL: the version resource lacks: $1"; failures=$((failures + 1)); }
}
expect "FILEVERSION $major, $minor, $patch, 0"
expect "PRODUCTVERSION $major, $minor, $patch, 0"
expect "VALUE \"FileVersion\", \"$version\""
expect "VALUE \"ProductVersion\", \"$version\""
expect "VALUE \"FileDescription\", \"$description\""
expect "VALUE \"ProductName\", \"velbrook\""
expect "VALUE \"CompanyName\", \"the velbrook authors\""
expect "VALUE \"LegalCopyright\", \"Copyright (c) 2026 the velbrook authors, MIT License\""
expect "VALUE \"OriginalFilename\", \"$name\""
(( failures == 0 )) || { echo "$rc"; exit 1; }
echo "ok: $dll carries version $version"
