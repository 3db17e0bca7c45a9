#!/usr/bin/env bash
# Builds the release zip, with its SHA-256 sum beside it, from the shipped files only (no test tools).
# usage: scripts/release.sh --download-host https://host.example [--build-dir DIR]
#        (or set VELBROOK_DOWNLOAD_HOST)
# The host is where the engine-missing message sends users; a release never carries the placeholder.
set -euo pipefail
cd "$(dirname "$0")/.."

host=${VELBROOK_DOWNLOAD_HOST:-}
build=$PWD/build/release
while (( $# )); do
    case $1 in
        --download-host | --build-dir)
            (( $# >= 2 )) || { echo "release.sh: $1 needs a value" >&2; exit 2; }
            [[ $1 == --download-host ]] && host=$2 || build=$2
            shift 2 ;;
        *) echo "release.sh: unknown argument $1 (usage: scripts/release.sh --download-host https://host)" >&2; exit 2 ;;
    esac
done
if [[ -z "$host" || "$host" =~ ^https?://([^/]*\.)?example\.(com|org|net)(:[0-9]+)?$ ]]; then
    echo "release.sh: give the engine's real download host: scripts/release.sh --download-host https://host" >&2
    exit 2
fi

scripts/bootstrap.sh release
cmake --preset release -B "$build" --fresh -DVELBROOK_DOWNLOAD_HOST="$host" >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
cpack --config "$build/CPackConfig.cmake" -B "$build/package" >/dev/null

echo "Release package (download host $host):"
ls -1 "$build"/package/velbrook-*-win32.zip*
