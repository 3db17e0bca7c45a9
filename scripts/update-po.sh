#!/bin/sh
# Makes po/velbrook-check.pot from the code and merges it into each po/LANG.po. Run after changing a text
# the checker prints. What msgmerge marked new or fuzzy reads in English until a translator takes it
# (scripts/po-status.sh lists it; docs/TRANSLATING.md).
set -eu
cd "$(dirname "$0")/.."
scripts/make-pot.sh po/velbrook-check.pot
for po in po/*.po; do
    msgmerge --quiet --update --backup=none --no-wrap --sort-output "$po" po/velbrook-check.pot
    # A text the code no longer says goes: its translation stays in git's history.
    msgattrib --no-obsolete --no-wrap --sort-output -o "$po" "$po"
done
