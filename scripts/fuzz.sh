#!/usr/bin/env bash
# Builds the fuzz targets (clang's libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer) and runs
# each for a bounded time from the seed corpus in fuzz/corpus/. New inputs go to a scratch copy, so the
# tree is never changed; an input that breaks a target is kept in build/fuzz/findings/ and the run fails.
# usage: scripts/fuzz.sh [SECONDS]
# Without SECONDS (as scripts/test.sh runs it) each target runs a fixed number of inputs from one seed,
# about 20 s each: the same inputs on every machine, so that a run passes or fails alike everywhere.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-}
declare -A runs=([ini_text]=250000 [pe_image]=600000 [console_keys]=80000 [judge]=30000)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

findings=$PWD/build/fuzz/findings
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$findings"
failed=0
for target in ini_text pe_image console_keys judge; do
    cp -r "fuzz/corpus/$target" "$scratch/$target"
    limit=(-runs="${runs[$target]}")
    [[ -n "$seconds" ]] && limit=(-max_total_time="$seconds")
    echo "fuzz_$target: ${limit[*]}"
    # One seed, so that a run is repeatable; a timeout and a memory limit so that none can hang or grow.
    if ! build/fuzz/fuzz/fuzz_$target -seed=1 "${limit[@]}" -timeout=10 -rss_limit_mb=2048 \
            -artifact_prefix="$findings/${target}-" "$scratch/$target" >"$scratch/$target.log" 2>&1; then
        tail -n 40 "$scratch/$target.log"
        echo "fuzz_$target failed: the input is in $findings"
        failed=1
    else
        grep -E '^Done|^#[0-9]+ *DONE' "$scratch/$target.log" | tail -n 1 || true
    fi
done
exit $failed
