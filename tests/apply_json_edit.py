#!/usr/bin/python3
"""Makes one edit of a velbrook-check --json document on the settings file, as a mod manager would, reading
no word of its texts: the fix of the first ERROR of the first check that has an edit. Its lines removed and
lines put in, by the numbers the lines have before the edit, then its settings written into the first
[main] (in place of their line there, or below it; a [main] at the top where there is none). CRLF kept.
usage: apply_json_edit.py DOCUMENT.json velbrook.ini   (prints the finding's id; exit status 1: no edit left)"""
import json
import re
import sys


def section(line):
    m = re.match(r"^\s*\[([^\]]*)\]", line)
    return m.group(1).strip().lower() if m else None


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        doc = json.load(f)
    fix = None
    for x in doc["checks"][0]["findings"]:
        edit = x["fix"]
        if x["severity"] == "error" and (edit["write"] or edit["removeLines"] or edit["insert"]):
            fix, name = edit, x["id"]
            break
    if fix is None:
        return 1
    with open(sys.argv[2], "rb") as f:
        before = f.read().decode("latin-1").split("\r\n")
    if before and before[-1] == "":
        before.pop()
    lines = []
    for i in range(len(before) + 1):
        lines += [x["text"] for x in fix["insert"] if x["above"] == i + 1]
        if i < len(before) and i + 1 not in fix["removeLines"]:
            lines.append(before[i])
    for w in fix["write"]:
        main = next((i for i, line in enumerate(lines) if section(line) == "main"), None)
        if main is None:
            lines.insert(0, "[main]")
            main = 0
        end = next((i for i in range(main + 1, len(lines)) if section(lines[i]) is not None), len(lines))
        at = next((i for i in range(main + 1, end) if lines[i].split("=")[0].strip().lower() == w["setting"]), None)
        if at is None:
            lines.insert(main + 1, f"{w['setting']}={w['value']}")
        else:
            lines[at] = f"{w['setting']}={w['value']}"
    with open(sys.argv[2], "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("latin-1"))
    print(name)
    return 0


if __name__ == "__main__":
    sys.exit(main())
