#!/usr/bin/env bash
# A French translation typed with ordinary blanks: in a copy of the tree, four sentences of po/fr.po lose the
# no-break space before a mark (an ordinary blank before ':', ';' and '!', none before '?'), and a fifth entry
# gains text whose marks are no sentence's (C:\, https://, ::, a time). The catalogue test fails, naming the
# four lines and no other.
# usage: po_typography_check.sh SOURCE_DIR SCRATCH_DIR
set -uo pipefail
source=$1 scratch=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
rm -rf "$scratch"
mkdir -p "$scratch/tree"
(cd "$source" && tar --exclude=./build --exclude=./.git -cf - .) | tar -xf - -C "$scratch/tree"
po=$scratch/tree/po/fr.po
nb=$'\xc2\xa0'

# Text of one msgstr line | what it becomes | what the catalogue test says of that line, or nothing.
plants=(
    "msgstr \"Dossier$nb:\"|msgstr \"Dossier :\"|U+0020 before ':'"
    "l'indiquent$nb; c'est|l'indiquent ; c'est|U+0020 before ';'"
    "{path}$nb? ({yes}|{path}? ({yes}|no space before '?'"
    "de 0 à 255.\"|de 0 à 255 !\"|U+0020 before '!'"
    "msgstr \"Ligne\"|msgstr \"Ligne (C:\\\\Jeux, https://example.com/, a::b, 00:00)\"|"
)
refused=()
for plant in "${plants[@]}"; do
    IFS='|' read -r from to says <<<"$plant"
    lines=$(grep -n -F -- "$from" "$po" | cut -d: -f1)
    [[ $(wc -w <<<"$lines") -eq 1 ]] || { echo "FAIL: not one line of po/fr.po holds $from"; exit 1; }
    text=$(sed -n "${lines}p" "$po")
    { head -n $((lines - 1)) "$po"; printf '%s\n' "${text/"$from"/"$to"}"; tail -n +$((lines + 1)) "$po"; } >"$po.new"
    mv "$po.new" "$po"
    if [[ -n "$says" ]]; then
        refused+=("fr.po:$lines: $says")
    else
        kept=$lines
    fi
done

bash "$source/tests/unit/po_check.sh" "$scratch/tree" "$scratch/po-check" >"$scratch/check" 2>&1 \
    && fail "the catalogue test passes French marks without their no-break space"
for line in "${refused[@]}"; do
    grep -q -F "$line" "$scratch/check" || fail "not refused: $line"
done
grep -q "^fr.po:$kept: " "$scratch/check" && fail "line $kept is refused, whose marks are no sentence's"
[[ $(grep -c '^fr.po:[0-9]*: ' "$scratch/check") -eq ${#refused[@]} ]] || fail "other lines are refused"
(( failures == 0 )) || cat "$scratch/check"

rm -rf "$scratch"
(( failures == 0 )) && echo "ok: French marks without their no-break space fail the catalogue test"
exit $failures
