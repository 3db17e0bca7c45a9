#!/usr/bin/env python3
"""The catalogue as a table for writing a translation: `po-table.py dump` lists the template's entries
one a line (number, context, English); `po-table.py make LANG TABLE` writes po/LANG.po from a table of
"number<TAB>translation" lines (plural forms joined by " || "), in the template's order."""
import re, sys

def entries(path):
    text = open(path, encoding="utf-8").read()
    out = []
    for block in text.strip().split("\n\n")[1:]:
        e = {"flags": "", "ctx": None, "id": None, "plural": None}
        field = None
        for line in block.split("\n"):
            if line.startswith("#,"):
                e["flags"] = line
                continue
            m = re.match(r'(msgctxt|msgid_plural|msgid|msgstr(?:\[\d\])?) "(.*)"$', line)
            if m:
                field = {"msgctxt": "ctx", "msgid": "id", "msgid_plural": "plural"}.get(m.group(1))
                if field:
                    e[field] = m.group(2)
            elif line.startswith('"') and field:
                e[field] += line[1:-1]
        out.append(e)
    return out

def dump():
    for i, e in enumerate(entries("po/velbrook-check.pot")):
        ctx = e["ctx"] or ""
        plural = " || " + e["plural"] if e["plural"] else ""
        print(f"{i}\t{ctx}\t{e['id']}{plural}")

HEADERS = {
    "de": ("German", "nplurals=2; plural=(n != 1);"),
    "fr": ("French", "nplurals=2; plural=(n > 1);"),
    "es": ("Spanish", "nplurals=2; plural=(n != 1);"),
    "pl": ("Polish", "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);"),
    "ru": ("Russian", "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);"),
    "pt": ("Portuguese", "nplurals=2; plural=(n != 1);"),
    "zh": ("Chinese (Simplified)", "nplurals=1; plural=0;"),
}

def quote(s):
    return s.replace('\\', '\\\\').replace('"', '\\"') if False else s  # the table keeps the po escapes

def make(lang, table):
    es = entries("po/velbrook-check.pot")
    done = {}
    for line in open(table, encoding="utf-8"):
        line = line.rstrip("\n")
        if not line.strip():
            continue
        n, text = line.split("\t", 1)
        done[int(n)] = text
    name, plural = HEADERS[lang]
    nplurals = int(re.search(r"nplurals=(\d)", plural).group(1))
    out = [f'# {name} translation of velbrook-check.\nmsgid ""\nmsgstr ""\n"Project-Id-Version: velbrook-check\\n"\n'
           f'"PO-Revision-Date: 2026-12-19 00:00+0000\\n"\n"Last-Translator: the velbrook authors\\n"\n'
           f'"Language-Team: {name}\\n"\n"Language: {lang}\\n"\n"MIME-Version: 1.0\\n"\n'
           f'"Content-Type: text/plain; charset=UTF-8\\n"\n"Content-Transfer-Encoding: 8bit\\n"\n'
           f'"Plural-Forms: {plural}\\n"\n']
    for i, e in enumerate(es):
        if i not in done:
            sys.exit(f"{table}: no translation for entry {i}: {e['id']}")
        lines = [e["flags"]] if e["flags"] else []
        if e["ctx"] is not None:
            lines.append(f'msgctxt "{e["ctx"]}"')
        lines.append(f'msgid "{e["id"]}"')
        if e["plural"] is not None:
            lines.append(f'msgid_plural "{e["plural"]}"')
            forms = done[i].split(" || ")
            if len(forms) != nplurals:
                sys.exit(f"{table}: entry {i} needs {nplurals} forms")
            for k, f in enumerate(forms):
                lines.append(f'msgstr[{k}] "{f}"')
        else:
            lines.append(f'msgstr "{done[i]}"')
        out.append("\n".join(lines) + "\n")
    open(f"po/{lang}.po", "w", encoding="utf-8").write("\n".join(out))

if sys.argv[1] == "dump":
    dump()
else:
    make(sys.argv[2], sys.argv[3])
