#!/usr/bin/env bash
# A contributor's new text, left to translators: in a copy of the tree, one German entry is emptied and
# one French entry is set to its English. The catalogue test still passes (the checker says those in
# English), scripts/po-status.sh names both, and scripts/release.sh refuses, naming both, before it
# builds anything.
# usage: po_status_check.sh SOURCE_DIR SCRATCH_DIR
set -uo pipefail
source=$1 scratch=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
rm -rf "$scratch"
mkdir -p "$scratch/tree"
(cd "$source" && tar --exclude=./build --exclude=./.git -cf - .) | tar -xf - -C "$scratch/tree"
tree=$scratch/tree
version=$(sed -n 's/^project(velbrook VERSION \([0-9.]*\) .*/\1/p' "$tree/CMakeLists.txt")
sed -i -E '0,/^## [0-9.]+ \(.*\)$/s//## '"$version"' (2026-12-18)/' "$tree/CHANGELOG.md"

untranslated='Folder:'
copied='Running:'
grep -q "^msgid \"$untranslated\"$" "$tree/po/de.po" && grep -q "^msgid \"$copied\"$" "$tree/po/fr.po" \
    || { echo "FAIL: the planted entries are not in the catalogues"; exit 1; }
sed -i "/^msgid \"$untranslated\"$/{n;s/^msgstr .*/msgstr \"\"/}" "$tree/po/de.po"
sed -i "/^msgid \"$copied\"$/{n;s/^msgstr .*/msgstr \"$copied\"/}" "$tree/po/fr.po"

bash "$source/tests/unit/po_check.sh" "$tree" "$scratch/po-check" >"$scratch/check" 2>&1 \
    || { fail "the catalogue test fails on an entry left to translators:"; cat "$scratch/check"; }

"$tree/scripts/po-status.sh" >"$scratch/status" 2>&1 && fail "po-status.sh found nothing to translate"
grep -q "^po/de.po: [0-9]* to translate:$" "$scratch/status" && grep -qF "untranslated: \"$untranslated\"" "$scratch/status" \
    || { fail "po-status.sh does not name the untranslated German entry:"; cat "$scratch/status"; }
grep -q "^po/fr.po: [0-9]* to translate:$" "$scratch/status" && grep -qF "copy of the English: \"$copied\"" "$scratch/status" \
    || { fail "po-status.sh does not name the French copy of the English:"; cat "$scratch/status"; }

VELBROOK_DOWNLOAD_HOST=https://dl.velbrook.test "$tree/scripts/release.sh" --build-dir "$scratch/build" \
    >"$scratch/out" 2>"$scratch/err"
code=$?
[[ $code -eq 2 ]] || fail "release.sh ended with $code, not 2, with entries left to translate"
grep -qF "\"$untranslated\"" "$scratch/err" && grep -qF "\"$copied\"" "$scratch/err" \
    || { fail "release.sh does not name both entries:"; cat "$scratch/err"; }
[[ -d "$scratch/build" ]] && fail "release.sh configured a build before refusing"

rm -rf "$scratch"
(( failures == 0 )) && echo "ok: entries left to translate pass the tests, are listed, and stop a release"
exit $failures
