#!/usr/bin/env bash
# Builds the release zip, with its SHA-256 sum beside it, from the shipped files only (no test tools).
# usage: scripts/release.sh --download-host https://host.example [--build-dir DIR]
#        (or set VELBROOK_DOWNLOAD_HOST)
# The host is where the engine-missing message sends users; a release never carries the placeholder.
# The version is the project's; its CHANGELOG.md entry must carry the release date, and every catalogue in
# po/ must be translated whole.
set -euo pipefail
cd "$(dirname "$0")/.."

refuse() {
    echo "release.sh: $*" >&2
    exit 2
}

host=${VELBROOK_DOWNLOAD_HOST:-}
build=$PWD/build/release
while (( $# )); do
    case $1 in
        --download-host | --build-dir)
            (( $# >= 2 )) || refuse "$1 needs a value"
            [[ $1 == --download-host ]] && host=$2 || build=$2
            shift 2 ;;
        *) refuse "unknown argument $1 (usage: scripts/release.sh --download-host https://host)" ;;
    esac
done

# Scheme and host only: the message adds the path itself.

while [[ $host == */ ]]; do host=${host%/}; done
[[ -n "$host" ]] || refuse "give the engine's real download host: scripts/release.sh --download-host https://host"
[[ "$host" =~ ^https?://(.*)$ ]] || refuse "the download host must start with https:// or http:// (got '$host')"
name=${BASH_REMATCH[1]}
[[ "$name" == *[/?#@:]* ]] \
    && refuse "the download host is a scheme and a host name only, with no path, query, user or port (got '$host')"
[[ "$name" =~ ^[A-Za-z0-9.-]+$ ]] || refuse "the download host name has characters a host name cannot have (got '$host')"
lower=${name,,}
[[ "$lower" =~ (^|\.)example\.(com|org|net)$ ]] \
    && refuse "give the engine's real download host, not an example domain (got '$host')"

version=$(sed -n 's/^project(velbrook VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[[ -n "$version" ]] || refuse "cannot read the project's version from CMakeLists.txt"
grep -qE "^## ${version//./\\.} \([0-9]{4}-[0-9]{2}-[0-9]{2}\)$" CHANGELOG.md \
    || refuse "CHANGELOG.md has no dated entry for $version: write '## $version (YYYY-MM-DD)' with the release date"

# Every language whole: an entry left in English would ship inside a report in another language.
if ! untranslated=$(scripts/po-status.sh); then
    echo "release.sh: the catalogues have entries still to translate (scripts/po-status.sh lists them):" >&2
    echo "$untranslated" >&2
    exit 2
fi

scripts/bootstrap.sh release
cmake --preset release -B "$build" --fresh -DVELBROOK_DOWNLOAD_HOST="$host" >/dev/null
cmake --build "$build" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" >/dev/null
cpack --config "$build/CPackConfig.cmake" -B "$build/package" >/dev/null

echo "Release package $version (download host $host):"
ls -1 "$build"/package/velbrook-*-win32.zip*
