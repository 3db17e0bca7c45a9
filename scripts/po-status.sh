#!/usr/bin/env bash
# What each catalogue still needs from a translator: every entry that is untranslated, fuzzy (its English
# changed since it was translated), or whose translation is a copy of its English. A copy is taken as
# translated only where a translator's comment "# same in this language" marks it (F1, Esc, OEM 0x93).
# An untranslated entry reads in English in the checker; scripts/release.sh refuses while any is left.
# usage: scripts/po-status.sh [po/LANG.po ...]   (default: every po/*.po). Exit status 1 if any is listed.
set -euo pipefail
cd "$(dirname "$0")/.."
(( $# > 0 )) || set -- po/*.po
status=0
for po in "$@"; do
    [[ -f "$po" ]] || { echo "po-status.sh: no such catalogue: $po" >&2; exit 2; }
    list=$(awk '
        # One entry a record; the strings of a keyword may go on over lines that start with a quote.
        BEGIN { RS = ""; FS = "\n" }
        {
            same = 0; fuzzy = 0; obsolete = 1; key = ""; n = 0
            delete text; delete kinds
            for (i = 1; i <= NF; ++i) {
                line = $i
                if (line !~ /^#~/) obsolete = 0
                if (line == "# same in this language") same = 1
                else if (line ~ /^#,/ && line ~ /fuzzy/) fuzzy = 1
                else if (line ~ /^(msgctxt|msgid|msgid_plural|msgstr(\[[0-9]+\])?) "/) {
                    key = substr(line, 1, index(line, " ") - 1)
                    kinds[++n] = key
                    text[key] = substr(line, index(line, " ") + 2, length(line) - index(line, " ") - 2)
                } else if (line ~ /^"/ && key != "")
                    text[key] = text[key] substr(line, 2, length(line) - 2)
            }
            if (obsolete || !("msgid" in text) || text["msgid"] == "") next
            empty = 1; copy = 1
            for (k = 1; k <= n; ++k) {
                if (kinds[k] !~ /^msgstr/) continue
                if (text[kinds[k]] != "") empty = 0
                if (text[kinds[k]] != text["msgid"] && text[kinds[k]] != text["msgid_plural"]) copy = 0
            }
            what = empty ? "untranslated" : fuzzy ? "fuzzy" : copy && !same ? "copy of the English" : ""
            if (what == "") next
            name = "\"" text["msgid"] "\""
            if ("msgctxt" in text) name = name " (" text["msgctxt"] ")"
            print "  " what ": " name
        }' "$po")
    if [[ -n "$list" ]]; then
        echo "$po: $(wc -l <<<"$list") to translate:"
        echo "$list"
        status=1
    fi
done
exit $status
