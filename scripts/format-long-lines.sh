#!/usr/bin/env bash
# Re-formats, with the project's .clang-format, only the statements that run past 120 columns.
# usage: scripts/format-long-lines.sh [FILE...]   (default: every C++ file in git)
set -euo pipefail
cd "$(dirname "$0")/.."
files=("$@")
(( ${#files[@]} )) || mapfile -t files < <(git ls-files '*.cpp' '*.h')
for file in "${files[@]}"; do
    mapfile -t long < <(awk 'length > 120 {print NR}' "$file")
    (( ${#long[@]} )) || continue
    clang-format -i $(printf -- '--lines=%s:%s ' $(for n in "${long[@]}"; do echo "$n $n"; done)) "$file"
done
