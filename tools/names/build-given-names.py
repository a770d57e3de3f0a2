#!/usr/bin/env python3
"""Validate the hand-written list of Mongolian given names and write the data asset.

Input:  tools/names/given-names.txt  (one name per line, UTF-8)
Output: assets/data/given-names.json (a JSON array of strings, in the stored order)

Run with --sort to rewrite the text file in collation order before checking it.
"""
import json
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SOURCE = ROOT / "tools" / "names" / "given-names.txt"
TARGET = ROOT / "assets" / "data" / "given-names.json"

# Mongolian Cyrillic alphabet order.
ALPHABET = "АБВГДЕЁЖЗИЙКЛМНОӨПРСТУҮФХЦЧШЩЪЫЬЭЮЯ"
RANK = {ch: i for i, ch in enumerate(ALPHABET)}
RANK.update({ch.lower(): i for i, ch in enumerate(ALPHABET)})

EXPECTED_COUNT = 1591
EXPECTED_FIRST = "Авралт"
EXPECTED_LAST = "Янжмаа"

UPPER = "[" + ALPHABET + "]"
LOWER = "[" + ALPHABET.lower() + "]"
# A capitalised word, optionally joined to a second capitalised word by a hyphen ("Алтан-Од").
NAME_RE = re.compile(f"{UPPER}{LOWER}+(?:-{UPPER}{LOWER}+)?")


def collation_key(name):
    # The hyphen sorts before every letter, so "Бат-Од" comes before "Батаа".
    return [-1 if ch == "-" else RANK[ch] for ch in name]


def check(names):
    errors = []
    seen = set()
    for number, name in enumerate(names, start=1):
        if not NAME_RE.fullmatch(name):
            errors.append(f"line {number}: not a capitalised Mongolian Cyrillic name: {name!r}")
            continue
        if name in seen:
            errors.append(f"line {number}: duplicate name {name!r}")
        seen.add(name)
    if errors:
        return errors
    if len(names) != EXPECTED_COUNT:
        errors.append(f"expected {EXPECTED_COUNT} names, found {len(names)}")
    if names[0] != EXPECTED_FIRST:
        errors.append(f"first name must be {EXPECTED_FIRST!r}, found {names[0]!r}")
    if names[-1] != EXPECTED_LAST:
        errors.append(f"last name must be {EXPECTED_LAST!r}, found {names[-1]!r}")
    for number in range(1, len(names)):
        if collation_key(names[number - 1]) > collation_key(names[number]):
            errors.append(
                f"line {number + 1}: {names[number]!r} sorts before {names[number - 1]!r}"
            )
    return errors


def main():
    lines = SOURCE.read_text(encoding="utf-8").splitlines()
    names = [line.strip() for line in lines if line.strip()]
    if "--sort" in sys.argv[1:]:
        names = sorted(names, key=collation_key)
        SOURCE.write_text("\n".join(names) + "\n", encoding="utf-8")
    errors = check(names)
    if errors:
        for error in errors:
            print(error, file=sys.stderr)
        return 1
    TARGET.parent.mkdir(parents=True, exist_ok=True)
    TARGET.write_text(json.dumps(names, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    initials = len({name[0] for name in names})
    hyphenated = sum("-" in name for name in names)
    print(f"{len(names)} names, {initials} initials, {hyphenated} hyphenated -> {TARGET.relative_to(ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
