#!/bin/sh
# Makes po/velbrook-check.pot from the code and merges it into each po/LANG.po. Run after changing a text
# the checker prints; then translate what msgmerge marked new or fuzzy (see docs/TRANSLATING.md).
set -eu
cd "$(dirname "$0")/.."
scripts/make-pot.sh po/velbrook-check.pot
for po in po/*.po; do
    msgmerge --quiet --update --backup=none --no-wrap --sort-output "$po" po/velbrook-check.pot
done
