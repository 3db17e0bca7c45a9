#!/usr/bin/env bash
# The tree is as its own .clang-format lays it out: every C++ file git tracks, or every one below the
# source folder where it is no git checkout. clang-format names each file that differs, and the lines.
# usage: format_check.sh SOURCE_DIR
set -euo pipefail
cd "$1"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
    mapfile -t files < <(find src tests test_support tools bench fuzz -name '*.cpp' -o -name '*.h' | sort)
fi
(( ${#files[@]} > 0 )) || { echo "no C++ file found"; exit 1; }
clang-format --dry-run --Werror "${files[@]}"
echo "ok: ${#files[@]} files as .clang-format lays them out"
