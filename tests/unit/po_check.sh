#!/usr/bin/env bash
# The catalogue against the code and the translations against the catalogue: po/velbrook-check.pot is what
# scripts/make-pot.sh makes from the code now (no text said in the code is missing, none is left that no
# code says), and each po/LANG.po is sound: merged with the template (every entry of it there, none extra),
# its translations' placeholders those of the English (msgfmt --check). An entry may wait for its
# translator: it reads in English, and scripts/po-status.sh and the release name it.
# usage: po_check.sh SOURCE_DIR SCRATCH_DIR
set -euo pipefail
source=$1 scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch"
"$source/scripts/make-pot.sh" "$scratch/code.pot"
entries() { msgcat --no-location --no-wrap --sort-output "$1" | grep -v '^"POT-Creation-Date'; }
if ! diff <(entries "$source/po/velbrook-check.pot") <(entries "$scratch/code.pot") >"$scratch/diff"; then
    echo "po/velbrook-check.pot is not the code's: run scripts/update-po.sh (< in the file, > in the code)"
    head -40 "$scratch/diff"
    exit 1
fi
status=0
shopt -s nullglob
pos=("$source"/po/*.po)
(( ${#pos[@]} > 0 )) || { echo "no po/LANG.po"; exit 1; }
for po in "${pos[@]}"; do
    name=$(basename "$po")
    if ! stats=$(LC_ALL=C msgfmt --check --statistics -o /dev/null "$po" 2>&1); then
        echo "$name: msgfmt --check fails:"; echo "$stats"; status=1; continue
    fi
    if ! msgcmp --use-fuzzy --use-untranslated "$po" "$source/po/velbrook-check.pot" 2>"$scratch/$name.cmp"; then
        echo "$name: lacks entries of the template:"; head -10 "$scratch/$name.cmp"; status=1
    fi
    if grep -q '^#~' "$po"; then
        echo "$name: has obsolete entries (#~): remove them"; status=1
    fi
done
exit $status
