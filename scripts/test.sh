#!/usr/bin/env bash
# Runs every test: the unit tests on the host, checks of the built 32-bit plugin, and the plugin under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/bootstrap.sh

jobs=$(nproc)
cmake --preset host -DVELBROOK_WERROR=ON
cmake --build --preset host -j "$jobs"
ctest --preset host -j "$jobs"

# The same unit tests under AddressSanitizer and UndefinedBehaviorSanitizer.
cmake --preset host-asan -DVELBROOK_WERROR=ON
cmake --build --preset host-asan -j "$jobs"
ctest --preset host-asan -j "$jobs"

cmake --preset windows -DVELBROOK_WERROR=ON
cmake --build --preset windows -j "$jobs"
ctest --preset windows

# The real plugin under Wine, with the stand-in engine, one test at a time.
ctest --preset e2e
