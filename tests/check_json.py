#!/usr/bin/python3
"""Checks velbrook-check --json documents against docs/report.schema.json, and each against what the printed
report and the judgement say where those lie beside it: NAME.txt (the report as printed) and NAME.expected
(the exit status, and each finding's id, severity and edit, from the judgement itself).
usage: check_json.py SCHEMA FILE.json...   (exit status 1 with a line a fault)"""
import json
import re
import sys

import jsonschema


def flat(text):
    return re.sub(r"\s+", " ", text).strip()


def check(path, validator):
    faults = []
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    for error in validator.iter_errors(doc):
        faults.append(f"{path}: {error.json_path}: {error.message}")
    stem = path[: -len(".json")]
    try:
        with open(stem + ".expected", encoding="utf-8") as f:
            expected = json.load(f)
        got = {"exitStatus": doc["exitStatus"],
               "findings": [[x["id"], x["severity"], [[w["setting"], w["value"]] for w in x["fix"]["write"]],
                             x["fix"]["removeLines"]] for c in doc["checks"] for x in c["findings"]]}
        if got != expected:
            faults.append(f"{path}: holds {got}, the judgement {expected}")
    except FileNotFoundError:
        pass
    try:
        with open(stem + ".txt", encoding="utf-8") as f:
            printed = flat(f.read())
        at = 0
        for c in doc["checks"]:
            for x in c["findings"]:
                found = printed.find(flat(x["message"]), at)
                if found < 0:
                    faults.append(f"{path}: {x['id']} is not printed, or not in this order: {x['message']}")
                else:
                    at = found
            n = c["counts"]
            counts = (f"{n['errors']} error{'' if n['errors'] == 1 else 's'}, {n['warnings']} warning"
                      f"{'' if n['warnings'] == 1 else 's'}, {n['notes']} note{'' if n['notes'] == 1 else 's'}")
            if "Result: " + counts not in printed:
                faults.append(f"{path}: the printed result does not count {counts}")
    except FileNotFoundError:
        pass
    return faults


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        schema = json.load(f)
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    faults = []
    for path in sys.argv[2:]:
        faults += check(path, validator)
    for fault in faults:
        print(fault)
    if len(sys.argv) < 3:
        print("no document to check")
        return 1
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
