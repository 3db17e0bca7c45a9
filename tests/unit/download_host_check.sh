#!/usr/bin/env bash
# The download host is a build setting: a value that could be read as a format, or that would make
# the engine-missing message overflow its buffer, must stop the build.
# usage: download_host_check.sh SOURCE_DIR SCRATCH_DIR
set -u
source=$1 scratch=$2
failures=0

rm -rf "$scratch"
if cmake -S "$source" -B "$scratch/percent" -DBUILD_TESTING=OFF -DVELBROOK_DOWNLOAD_HOST='https://x%s.example.com' \
        >"$scratch.log" 2>&1; then
    echo "FAIL: a host with a % sign was accepted"; failures=$((failures + 1))
elif ! grep -q 'VELBROOK_DOWNLOAD_HOST must look like https://host.example' "$scratch.log"; then
    echo "FAIL: configuring failed for another reason:"; tail -20 "$scratch.log"; failures=$((failures + 1))
fi

long="https://$(printf 'a%.0s' {1..1000}).example.com"
cmake -S "$source" -B "$scratch/long" -DBUILD_TESTING=OFF -DVELBROOK_DOWNLOAD_HOST="$long" >"$scratch.log" 2>&1 \
    || { echo "FAIL: configuring with a long host failed"; cat "$scratch.log"; exit 1; }
if cmake --build "$scratch/long" --target velbrook_core >"$scratch.log" 2>&1; then
    echo "FAIL: a host that overflows the message buffer built"; failures=$((failures + 1))
elif ! grep -q 'download address makes the engine-missing message too long' "$scratch.log"; then
    echo "FAIL: the build failed for another reason:"; tail -20 "$scratch.log"; failures=$((failures + 1))
fi

rm -rf "$scratch" "$scratch.log"
(( failures == 0 )) && echo "ok: unsafe or over-long download hosts stop the build"
exit $failures
