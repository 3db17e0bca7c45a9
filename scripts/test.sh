#!/usr/bin/env bash
# Runs every test: the unit tests on the host, checks of the built 32-bit files, and both programs under Wine.
# The ci-* presets treat warnings as errors and build in folders of their own.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/bootstrap.sh

export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}

cmake --workflow --preset ci-host
# The same unit tests under AddressSanitizer and UndefinedBehaviorSanitizer.
cmake --workflow --preset ci-host-asan
cmake --workflow --preset ci-windows
# The real plugin and checker under Wine, with the stand-in engine; each test in folders of its own,
# as many at once as there are cores.
ctest --preset ci-e2e -j "$CTEST_PARALLEL_LEVEL"
# Each reader of untrusted input, and the whole judge, fuzzed for a bounded time from the seed corpus.
scripts/fuzz.sh
# The Wine tests once more, from a copy of the tree at a longer path with a blank and an accented letter.
scripts/test-moved.sh
