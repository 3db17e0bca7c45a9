#!/usr/bin/env bash
# The catalogue against the code and the translations against the catalogue: po/velbrook-check.pot is what
# scripts/make-pot.sh makes from the code now (no text said in the code is missing, none is left that no
# code says), and each po/LANG.po is sound: merged with the template (every entry of it there, none extra),
# its translations' placeholders those of the English (msgfmt --check), and French sets its no-break space
# before : ; ? and !. An entry may wait for its translator: it reads in English, and scripts/po-status.sh
# and the release name it.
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
# French sets a no-break space (U+00A0) before the : ; ? and ! of a sentence: an ordinary blank there lets the
# report's wrap put the mark alone at the start of a line, and none at all is not French. A mark that no blank
# follows is not a sentence's (/lang:de, C:\, https://, a::b, 00:00), nor one that follows no word, as in
# "(; ...)" or a key's name ";\u00a0:".
if [[ -f "$source/po/fr.po" ]] && ! /usr/bin/python3 - "$source/po/fr.po" <<'EOF'
import re
import sys

path = sys.argv[1]
faults = []


def check(pieces):
    text = "".join(piece for _, piece in pieces)
    starts, at = [], 0
    for number, piece in pieces:
        starts.append((at, number))
        at += len(piece)
    for i, mark in enumerate(text):
        before, after = text[i - 1 : i], text[i + 1 : i + 2]
        if mark not in ":;?!" or before == "\u00a0" or not (after == "" or after.isspace() or after in ")»\""):
            continue
        if before.isspace():
            why = f"U+{ord(before):04X} before {mark!r}, not the no-break space U+00A0"
        elif before and (before.isalnum() or before in ")]}»\"'"):
            why = f"no space before {mark!r}: French sets the no-break space U+00A0"
        else:
            continue
        number = [n for start, n in starts if start <= i][-1]
        faults.append(f"fr.po:{number}: {why}: {text[max(0, i - 30) : i + 1]}")


with open(path, encoding="utf-8") as f:
    lines = f.read().split("\n")
# Each msgstr, as (line, text) pieces, with its entry's English; the header's, and a copy of the English
# (which waits for its translator and reads in English), are no French sentence.
keyword, english, pieces = None, {}, []
for number, line in enumerate(lines + [""], 1):
    string = re.fullmatch(r'(msgctxt|msgid|msgid_plural|msgstr(?:\[\d+\])?) "(.*)"', line)
    if string or not line.startswith('"'):
        if keyword and keyword.startswith("msgstr"):
            translation = "".join(piece for _, piece in pieces)
            if english.get("msgid") and translation not in english.values():
                check(pieces)
        keyword, pieces = (string.group(1), []) if string else (None, [])
        if keyword == "msgid":
            english = {}
    value = string.group(2) if string else line[1:-1] if line.startswith('"') else ""
    value = re.sub(r"\\(.)", lambda m: {"n": "\n", "t": "\t"}.get(m.group(1), m.group(1)), value)
    if keyword:
        pieces.append((number, value))
        if keyword.startswith("msgid"):
            english[keyword] = english.get(keyword, "") + value
for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)
EOF
then
    echo "fr.po: a mark without the no-break space before it (the lines above)"; status=1
fi
exit $status
