#!/usr/bin/env bash
# Builds the release zip of the plugin, with its SHA-256 sum beside it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/bootstrap.sh
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)" >/dev/null
(cd build/windows && cpack >/dev/null)

echo "Release package:"
ls -1 "$PWD"/build/windows/package/velbrook-*-win32.zip*
