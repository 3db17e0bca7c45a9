#!/usr/bin/env bash
# The judge words nothing: no file of src/check/judge/ (the rules under checks/, and the steps that run them
# and make the report's rows and header) includes the catalogue or the language in use, or calls what words a
# text. A finding is data there (words/message.h); only a printer words it.
# usage: judge_words_check.sh SOURCE_DIR
set -uo pipefail
cd "$1/src/check/judge"
judge=(checks/*.cpp checks/*.h *.cpp *.h)
failures=0
for file in "${judge[@]}"; do
    [[ -f "$file" ]] || { echo "FAIL: $file is gone: name the judge's files anew"; failures=$((failures + 1)); continue; }
    if grep -nE '#include "check/(words/(say|languages|mo_file)|print/[a-z_]+)\.h"' "$file"; then
        echo "FAIL: $file includes the words"; failures=$((failures + 1))
    fi
    # Comments aside, no call of what words a text in the language in use.
    if sed 's|//.*||' "$file" | grep -nE '\b(Say|SayIn|SayN|Worded|FindingText|KeyNameShown|KeyBaseNameShown|LayoutKeyName|LanguageInUse)\(' ; then
        echo "FAIL: $file words a text"; failures=$((failures + 1))
    fi
done
(( failures == 0 )) && echo "ok: the judge's ${#judge[@]} files word nothing"
exit $failures
