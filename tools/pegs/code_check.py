#!/usr/bin/env python3
"""Checks the Mongolian number, name, verb and binary peg tables against the sound code.

Usage: python3 tools/pegs/code_check.py <repo-root>

Reads tools/pegs/tables/<key>.json for the six tables below and exits 0 when every row's word
carries its `number` under the code of tools/pegs/README.md ("The sound code"), 1 otherwise,
listing every offender. Also checks row counts, ids, labels, fixed (telling) rows and that the
words of a table are distinct. Standard library only.
"""
import json
import os
import sys

# Digit -> consonants. Every other letter (ж, й, ь, ъ and the vowels) is a filler.
CODE_GROUPS = {
    "0": "тд", "1": "н", "2": "л", "3": "мз", "4": "р",
    "5": "х", "6": "шчщ", "7": "гк", "8": "бвпф", "9": "сц",
}
CODE = {c: d for d, cs in CODE_GROUPS.items() for c in cs}

# Documented exceptions: (table, id) -> the word allowed to break the reading rules.
EXCEPTIONS = {
    ("nailNumbers", "100"): "Энэ тоть",  # "тоть" = 00; "Энэ" marks the hundredth peg
}

# Rows every build must keep as they are: (table, id) -> (word, number).
FIXED = {
    ("nailNumbers", "1"): ("Унь", "1"),
    ("nailNumbers", "2"): ("Уул", "2"),
    ("nailNumbers", "3"): ("Жоом", "3"),
    ("nailNumbers", "10"): ("Нот", "10"),
    ("nailNumbers", "100"): ("Энэ тоть", "00"),
    ("nailNumbersName", "2"): ("Туулай", "02"),
    ("nailNumbersName", "21"): ("Улаан малгайт", "21"),
    ("nailNumbersName", "30"): ("Матар", "30"),
    ("nailNumbersVerb", "1"): ("Тонших", "01"),
    ("nailNumbersVerb", "2"): ("Тольдох", "02"),
    ("nailNumbersVerb", "100"): ("Татах", "00"),
    ("nailBinaryNumbersName", "6"): ("Тахиа", "000-101"),
    ("nailBinaryNumbersName", "18"): ("Улаан малгайт", "010-001"),
    ("nailBinaryNumbersName", "20"): ("Аалз", "010-011"),
    ("nailBinaryNumbersNoun", "1"): ("Тоть", "000-000"),
    ("nailBinaryNumbersNoun", "4"): ("Жоом", "000-011"),
    ("nailBinaryNumbersVerb", "1"): ("Татах", "000-000"),
    ("nailBinaryNumbersVerb", "64"): ("Гижигдэх", "111-111"),
}

# Binary rows allowed to differ from the number peg of their octal reading:
# (binary table, id) -> (number table, id of the peg it would reuse).
BINARY_SOURCES = {
    "nailBinaryNumbersNoun": "nailNumbers",
    "nailBinaryNumbersName": "nailNumbersName",
    "nailBinaryNumbersVerb": "nailNumbersVerb",
}
BINARY_DIFFERS = {("nailBinaryNumbersNoun", "1")}  # "Тоть", not "Энэ тоть"

NUMBER_TABLES = ("nailNumbers", "nailNumbersName", "nailNumbersVerb")
TABLES = NUMBER_TABLES + tuple(BINARY_SOURCES)


def digits(word):
    """The code digits of a word, in order."""
    return "".join(CODE.get(ch, "") for ch in word.lower())


def expected_number(table, ident):
    i = int(ident)
    if table in NUMBER_TABLES:
        if i == 100:
            return "00"
        return str(i) if table == "nailNumbers" else "%02d" % i
    hi, lo = divmod(i - 1, 8)
    return "%s-%s" % (format(hi, "03b"), format(lo, "03b"))


def reading_ok(table, row):
    """Does the word carry the row's number under the reading rules?"""
    word, number = row["word"], row["number"]
    d = digits(word)
    if table in BINARY_SOURCES:
        hi, lo = number.split("-")
        octal = "%d%d" % (int(hi, 2), int(lo, 2))
        if table == "nailBinaryNumbersNoun" and octal[0] == "0" and octal != "00":
            return d == octal[1]  # a one-digit noun: exactly one code consonant
        return d[:2] == octal
    if table == "nailNumbers" and len(number) == 1:
        return d == number  # one-digit noun: exactly one code consonant
    return d[:2] == number


def main(argv):
    if len(argv) != 2:
        print("usage: code_check.py <repo-root>", file=sys.stderr)
        return 2
    folder = os.path.join(argv[1], "tools", "pegs", "tables")
    problems = []
    tables = {}
    for key in TABLES:
        path = os.path.join(folder, key + ".json")
        try:
            with open(path, encoding="utf-8") as f:
                data = json.load(f)
        except (OSError, ValueError) as e:
            problems.append("%s: cannot read (%s)" % (path, e))
            continue
        rows = data.get("rows") if isinstance(data, dict) else None
        if not isinstance(rows, list):
            problems.append("%s: no list of rows" % path)
            continue
        tables[key] = rows
        size = 100 if key in NUMBER_TABLES else 64
        if len(rows) != size:
            problems.append("%s: %d rows, expected %d" % (key, len(rows), size))
        seen = {}
        for pos, row in enumerate(rows, 1):
            ident, word, number = row.get("id"), row.get("word"), row.get("number")
            where = "%s id %s %r" % (key, ident, word)
            if ident != str(pos):
                problems.append("%s: id should be %d" % (where, pos))
                continue
            if not isinstance(word, str) or not word.strip():
                problems.append("%s: empty word" % where)
                continue
            if number != expected_number(key, ident):
                problems.append("%s: number %r, expected %r" % (where, number, expected_number(key, ident)))
                continue
            if word in seen:
                problems.append("%s: same word as id %s" % (where, seen[word]))
            seen[word] = ident
            if key == "nailNumbersVerb" and not word.endswith("х"):
                problems.append("%s: a verb ends in -х" % where)
            fixed = FIXED.get((key, ident))
            if fixed and (word, number) != fixed:
                problems.append("%s: telling row must be %r %r" % (where, fixed[0], fixed[1]))
            exception = EXCEPTIONS.get((key, ident))
            if exception is not None:
                if word != exception:
                    problems.append("%s: listed exception is %r" % (where, exception))
            elif not reading_ok(key, row):
                problems.append("%s: reads %r, number is %r" % (where, digits(word), number))
    # Binary rows reuse the number pegs of their octal reading, except the listed ones.
    for key, source in BINARY_SOURCES.items():
        if key not in tables or source not in tables or len(tables[source]) != 100:
            continue
        for row in tables[key]:
            ident = row.get("id")
            try:
                hi, lo = (int(x, 2) for x in row["number"].split("-"))
            except (KeyError, ValueError, AttributeError):
                continue
            n = hi * 10 + lo
            peg = tables[source][(n if n else 100) - 1]["word"]
            if (key, ident) in BINARY_DIFFERS:
                if row.get("word") == peg or not row.get("note"):
                    problems.append("%s id %s: listed as differing from %s, needs its own word and a note" % (key, ident, source))
            elif row.get("word") != peg:
                problems.append("%s id %s %r: differs from %s peg %r but is not listed" % (key, ident, row.get("word"), source, peg))
    if problems:
        print("Sound-code check failed, %d problem(s):" % len(problems))
        for p in problems:
            print("  " + p)
        return 1
    print("Sound-code check passed: %d tables, %d rows." % (len(tables), sum(len(r) for r in tables.values())))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
