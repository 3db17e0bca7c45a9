#!/bin/sh
# The checker's catalogue template, made from the code: every text given to Say, SayIn (a finding's id is
# its context), SayN, their data forms Msg, MsgIn and MsgN, or N_. xgettext takes no brace-format flag for
# C++, so an entry with a {placeholder} is marked python-brace-format after, for msgfmt --check to hold
# each translation to the same names.
# Writes it to $1.
set -eu
cd "$(dirname "$0")/.."
find src/check -name '*.cpp' | LC_ALL=C sort > "$1.files"
xgettext --language=C++ --from-code=UTF-8 --no-wrap --sort-output --no-location --omit-header \
    --keyword --keyword=Say:1 --keyword=SayIn:1c,2 --keyword=SayN:1,2 --keyword=N_:1 \
    --keyword=Msg:1 --keyword=MsgIn:1c,2 --keyword=MsgN:1,2 \
    --files-from="$1.files" -o "$1.body"
rm "$1.files"
python3 - "$1.body" "$1" <<'PY'
import re, sys
entries = open(sys.argv[1], encoding="utf-8").read().strip().split("\n\n")
out = ['# The texts velbrook-check prints, made from its code by scripts/make-pot.sh.\n'
       'msgid ""\nmsgstr ""\n"Project-Id-Version: velbrook-check\\n"\n"MIME-Version: 1.0\\n"\n'
       '"Content-Type: text/plain; charset=UTF-8\\n"\n"Content-Transfer-Encoding: 8bit\\n"\n'
       '"Plural-Forms: nplurals=2; plural=(n != 1);\\n"\n']
for entry in entries:
    lines = entry.split("\n")
    if any(re.search(r"\{[a-z_]+\}", l) for l in lines if l.startswith(("msgid", '"'))):
        lines.insert(0, "#, python-brace-format")
    out.append("\n".join(lines) + "\n")
open(sys.argv[2], "w", encoding="utf-8").write("\n".join(out))
PY
rm "$1.body"
