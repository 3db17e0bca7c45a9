#!/usr/bin/env bash
# The release script refuses to build without a real download host, in one line; given one, the zip's
# plugin carries that host and no other.
# usage: check_release.sh SOURCE_DIR SCRATCH_DIR
set -u
source=$1 scratch=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
rm -rf "$scratch"
mkdir -p "$scratch"

for host in "" "https://www.example.com"; do
    if VELBROOK_DOWNLOAD_HOST="$host" "$source/scripts/release.sh" --build-dir "$scratch/none" \
            >"$scratch/out" 2>"$scratch/err"; then
        fail "release.sh built a release with host '$host'"
    elif [[ $(wc -l <"$scratch/err") -ne 1 ]] || ! grep -q 'download host' "$scratch/err"; then
        fail "release.sh without a real host did not say so in one line:"; cat "$scratch/err"
    fi
    [[ -d "$scratch/none" ]] && fail "release.sh configured a build before refusing"
done

host=https://downloads.velbrook.test
"$source/scripts/release.sh" --download-host "$host" --build-dir "$scratch/build" >"$scratch/out" 2>&1 \
    || { cat "$scratch/out"; echo "FAIL: release.sh with a host failed"; exit 1; }
zip=$(ls "$scratch"/build/package/velbrook-*-win32.zip)
mkdir "$scratch/unpacked"
(cd "$scratch/unpacked" && cmake -E tar xf "$zip")
grep -qa "download latest version from $host/Files/tes/" "$scratch/unpacked/velbrook.asi" \
    || fail "the released plugin does not name $host"
grep -qa 'example\.com' "$scratch/unpacked/velbrook.asi" && fail "the released plugin still names the placeholder"
[[ -e "$scratch/build/standin" || -e "$scratch/build/tests" ]] && fail "the release build built test files"

rm -rf "$scratch"
(( failures == 0 )) && echo "ok: no release without a real host; the released plugin names $host"
exit $failures
