#!/usr/bin/env bash
# Every row of the findings table as --json: written by the unit tests, then checked against the schema and
# against the printed report and the judgement beside it.
# usage: json_check.sh UNIT_TESTS SOURCE_DIR SCRATCH_DIR
set -euo pipefail
tests=$1 source=$2 scratch=$3
rm -rf "$scratch"
mkdir -p "$scratch"
VELBROOK_JSON_OUT=$scratch "$tests" --gtest_filter='Json.*' >"$scratch/run.log" 2>&1 || { tail -30 "$scratch/run.log"; exit 1; }
shopt -s nullglob
documents=("$scratch"/*.json)
(( ${#documents[@]} > 0 )) || { echo "the unit tests wrote no document"; exit 1; }
/usr/bin/python3 "$source/tests/check_json.py" "$source/docs/report.schema.json" "${documents[@]}"
