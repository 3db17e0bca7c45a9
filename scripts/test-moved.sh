#!/usr/bin/env bash
# Runs the Wine tests again from a copy of the tree at a longer path, with a blank and an accented
# letter in it, as users and developers keep their folders: no test may depend on where the project is.
# usage: scripts/test-moved.sh   (scripts/test.sh runs it as its last stage)
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD
# As many jobs as asked for, or every core.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}

# 49 characters longer than this checkout, below its own build folder (which git ignores).
moved="$source/build/elsewhere/a longer folder with été in it/p"
echo "Wine tests from a copy of the tree at: $moved"

# The files of the tree as they are now, committed or not; the copy's build folders are kept, so that a
# second run builds only what changed (times are kept too).
mkdir -p "$moved"
find "$moved" -mindepth 1 -maxdepth 1 ! -name build -exec rm -rf {} +
if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    # Files deleted but not yet committed are passed over.
    (cd "$source" && git ls-files -z --cached --others --exclude-standard \
        | while IFS= read -r -d '' file; do [[ -e "$file" ]] && printf '%s\0' "$file"; done \
        | xargs -0 cp -p --parents -t "$moved")
else
    tar -C "$source" --exclude=./build -cf - . | tar -C "$moved" -xf -
fi
[[ -f "$moved/CMakePresets.json" ]] || { echo "the copy at $moved is incomplete"; exit 1; }

cd "$moved"
cmake --preset ci-windows >/dev/null
cmake --build --preset ci-windows
cmake --preset ci-host >/dev/null
cmake --build --preset ci-host
ctest --preset ci-e2e -j "$CTEST_PARALLEL_LEVEL"
