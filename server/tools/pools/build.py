#!/usr/bin/env python3
"""Build the server's text content pools from the hand-written sources in src/.

    python3 build.py              validate everything and write ../../data/*.json
    python3 build.py --check      validate only, write nothing
    python3 build.py --sample 20  also print 20 random events per language
    python3 build.py --spell      also list words the hunspell dictionaries
                                  (en_US, mn_MN) do not know, if hunspell is
                                  installed, leaving out the reviewed ones in
                                  src/words/<lang>/spell-ok.txt

Sources (plain UTF-8 text, '#' starts a comment line):
  src/words/<lang>/*.txt       words separated by spaces or new lines, one file
                               per topic; exclude.txt lists words to leave out
  src/school/<lang>.txt        the easier list for school students; every word
                               must also be in the main list of its language
  src/events/<lang>.txt        '[templates]' then one template per line, then
                               '[slot NAME]' sections with one filler per line
  src/persons/<lang>-first.txt, <lang>-last.txt   one name per line

Every check that fails is printed and makes the script exit with status 1.
"""

import argparse
import itertools
import json
import os
import random
import re
import shutil
import subprocess
import sys
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
SRC = os.path.join(HERE, "src")
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "data"))

LANGS = ("mn", "en")
WORD_RE = {
    # Mongolian Cyrillic lower case; no Latin look-alikes, no Russian-only gaps.
    "mn": re.compile(r"^[абвгдеёжзийклмноөпрстуүфхцчшщъыьэюя]+$"),
    "en": re.compile(r"^[a-z]+$"),
}
NAME_RE = {
    # A capital, then lower case; hyphenated or apostrophe parts also capitalised.
    "mn": re.compile(r"^[А-ЯЁӨҮ][а-яёөү]+(-[А-ЯЁӨҮ]?[а-яёөү]+)?$"),
    "en": re.compile(r"^[A-Z][a-z]+((-|')[A-Z][a-z]+|Mc[A-Z][a-z]+)?$|^(Mc|Mac|O')[A-Z][a-z]+$"),
}
LATIN = re.compile(r"[A-Za-z]")
CYRILLIC = re.compile(r"[\u0400-\u04FF]")

# Mongolian has fewer concrete things that are one common word (many are
# two-word names such as "галт тэрэг"), so its floor is lower than English's.
WORD_RANGE = {"en": (1800, 2500), "mn": (1400, 2500)}
SCHOOL_RANGE = (300, 500)
NAMES_MIN = 300
MIN_TEMPLATES = 40
MIN_EVENTS = 300_000
MAX_EVENT_LEN = 72

errors = []


def fail(msg):
    errors.append(msg)


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = unicodedata.normalize("NFC", raw.rstrip("\n"))
            if line.strip().startswith("#"):
                continue
            yield line


def read_words(path):
    words = []
    for line in read_lines(path):
        words.extend(line.split())
    return words


def dedupe(items):
    seen, out = set(), []
    for it in items:
        if it not in seen:
            seen.add(it)
            out.append(it)
    return out


# ---------------------------------------------------------------- words

def build_words(lang):
    folder = os.path.join(SRC, "words", lang)
    skip = set()
    excl = os.path.join(folder, "exclude.txt")
    if os.path.exists(excl):
        skip = set(read_words(excl))
    words = []
    for name in sorted(os.listdir(folder)):
        if name.endswith(".txt") and name not in ("exclude.txt", "spell-ok.txt"):
            words.extend(read_words(os.path.join(folder, name)))
    words = sorted(set(w for w in words if w not in skip))
    for w in words:
        if not WORD_RE[lang].match(w):
            fail(f"words.{lang}: bad characters in {w!r}")
        if lang == "mn" and LATIN.search(w):
            fail(f"words.mn: Latin letter in {w!r}")
    lo, hi = WORD_RANGE[lang]
    if not lo <= len(words) <= hi:
        fail(f"words.{lang}: {len(words)} words, want {lo}-{hi}")
    return words


def build_school(lang, main_words):
    words = read_words(os.path.join(SRC, "school", f"{lang}.txt"))
    dups = sorted({w for w in words if words.count(w) > 1})
    if dups:
        fail(f"school-words.{lang}: listed twice: {' '.join(dups)}")
    words = dedupe(words)
    main = set(main_words)
    missing = [w for w in words if w not in main]
    if missing:
        fail(f"school-words.{lang}: not in words.{lang}: {' '.join(missing)}")
    lo, hi = SCHOOL_RANGE
    if not lo <= len(words) <= hi:
        fail(f"school-words.{lang}: {len(words)} words, want {lo}-{hi}")
    return sorted(words)


def spell_report(lang, words):
    dic = {"mn": "mn_MN", "en": "en_US"}[lang]
    if not shutil.which("hunspell"):
        print(f"  (hunspell not installed: spelling of {lang} not checked)")
        return
    ok_path = os.path.join(SRC, "words", lang, "spell-ok.txt")
    reviewed = set(read_words(ok_path)) if os.path.exists(ok_path) else set()
    res = subprocess.run(["hunspell", "-d", dic, "-l"], input="\n".join(words),
                         capture_output=True, text=True)
    unknown = sorted(set(res.stdout.split()) - reviewed)
    print(f"  hunspell {dic}: {len(unknown)} unreviewed unknown words")
    if unknown:
        print("   ", " ".join(unknown))


# ---------------------------------------------------------------- events

SLOT_RE = re.compile(r"\{([A-Za-z][A-Za-z0-9_]*)\}")


def parse_events(lang):
    templates, slots, current = [], {}, None
    for line in read_lines(os.path.join(SRC, "events", f"{lang}.txt")):
        text = " ".join(line.split())
        if not text:
            continue
        if text == "[templates]":
            current = templates
        elif text.startswith("[slot ") and text.endswith("]"):
            name = text[6:-1].strip()
            if name in slots:
                fail(f"events.{lang}: slot {name} defined twice")
            current = slots.setdefault(name, [])
        elif current is None:
            fail(f"events.{lang}: text outside a section: {text!r}")
        else:
            current.append(text)
    return templates, slots


def check_events(lang, templates, slots):
    for name, items in slots.items():
        dups = sorted({i for i in items if items.count(i) > 1})
        if dups:
            fail(f"events.{lang}: slot {name} lists twice: {dups}")
        slots[name] = dedupe(items)
    used = set()
    total = 0
    for t in dedupe(templates):
        names = SLOT_RE.findall(t)
        if len(names) != len(set(names)):
            fail(f"events.{lang}: slot repeated in template {t!r}")
        if not names:
            fail(f"events.{lang}: template without slots {t!r}")
        if re.search(r"[{}]", SLOT_RE.sub("", t)):
            fail(f"events.{lang}: stray brace in {t!r}")
        n = 1
        longest = t
        for name in names:
            used.add(name)
            if name not in slots:
                fail(f"events.{lang}: unknown slot {{{name}}} in {t!r}")
                n = 0
                continue
            n *= len(slots[name])
            longest = longest.replace("{%s}" % name, max(slots[name], key=len))
        if len(longest) > MAX_EVENT_LEN:
            fail(f"events.{lang}: can reach {len(longest)} characters: {longest!r}")
        if t.startswith("{"):
            first = names[0]
            lower = [i for i in slots.get(first, []) if not i[0].isupper()]
            if lower:
                fail(f"events.{lang}: {t!r} starts with slot {first}, "
                     f"whose items must start with a capital: {lower[:5]}")
        elif not t[0].isupper():
            fail(f"events.{lang}: template must start with a capital: {t!r}")
        total += n
    for name in slots:
        if name not in used:
            fail(f"events.{lang}: slot {name} is never used")
    for name, items in slots.items():
        for i in items:
            script_bad = LATIN.search(i) if lang == "mn" else CYRILLIC.search(i)
            if script_bad:
                fail(f"events.{lang}: wrong script in slot {name}: {i!r}")
            if "{" in i or "}" in i:
                fail(f"events.{lang}: brace in slot item {i!r}")
    if len(dedupe(templates)) < MIN_TEMPLATES:
        fail(f"events.{lang}: {len(templates)} templates, want {MIN_TEMPLATES}+")
    if total < MIN_EVENTS:
        fail(f"events.{lang}: {total} distinct events, want {MIN_EVENTS}+")
    return total


def fill(template, slots, rng):
    return SLOT_RE.sub(lambda m: rng.choice(slots[m.group(1)]), template)


# ---------------------------------------------------------------- persons

def build_persons():
    out = {}
    for lang in ("en", "mn"):
        out[lang] = {}
        for part in ("first", "last"):
            names = [n.strip() for n in read_lines(
                os.path.join(SRC, "persons", f"{lang}-{part}.txt")) if n.strip()]
            dups = sorted({n for n in names if names.count(n) > 1})
            if dups:
                fail(f"persons.{lang}.{part}: listed twice: {' '.join(dups)}")
            names = dedupe(names)
            for n in names:
                if not NAME_RE[lang].match(n):
                    fail(f"persons.{lang}.{part}: bad name {n!r}")
            if len(names) < NAMES_MIN:
                fail(f"persons.{lang}.{part}: {len(names)} names, want {NAMES_MIN}+")
            out[lang][part] = sorted(names)
    return out


# ---------------------------------------------------------------- output

def write_json(name, value):
    path = os.path.join(OUT, name)
    if isinstance(value, list):
        body = "[\n" + ",\n".join("  " + json.dumps(v, ensure_ascii=False)
                                   for v in value) + "\n]\n"
    else:
        body = json.dumps(value, ensure_ascii=False, indent=2) + "\n"
    with open(path, "w", encoding="utf-8") as f:
        f.write(body)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="validate only")
    ap.add_argument("--sample", type=int, default=0, metavar="N",
                    help="print N random events per language")
    ap.add_argument("--seed", type=int, default=None)
    ap.add_argument("--spell", action="store_true", help="hunspell report")
    args = ap.parse_args()

    outputs = {}
    words = {}
    for lang in LANGS:
        words[lang] = build_words(lang)
        outputs[f"words.{lang}.json"] = words[lang]
        school = build_school(lang, words[lang])
        outputs[f"school-words.{lang}.json"] = school
        print(f"words.{lang}: {len(words[lang])}   school-words.{lang}: {len(school)}")
        if args.spell:
            spell_report(lang, words[lang])
    overlap = set(words["mn"]) & set(words["en"])
    if overlap:
        fail(f"a word in both languages: {sorted(overlap)[:10]}")

    rng = random.Random(args.seed)
    for lang in LANGS:
        if not os.path.exists(os.path.join(SRC, "events", f"{lang}.txt")):
            print(f"events.{lang}: no source yet, not built")
            continue
        templates, slots = parse_events(lang)
        total = check_events(lang, templates, slots)
        templates = dedupe(templates)
        outputs[f"events.{lang}.json"] = {"templates": templates, "slots": slots}
        print(f"events.{lang}: {len(templates)} templates, {len(slots)} slots, "
              f"{total:,} distinct events")
        if args.sample:
            for _ in range(args.sample):
                e = fill(rng.choice(templates), slots, rng)
                print(f"   {len(e):3d}  {e}")

    if not os.path.exists(os.path.join(SRC, "persons", "en-first.txt")):
        print("persons: no source yet, not built")
    else:
        persons = build_persons()
        outputs["persons.json"] = persons
        print("persons: " + ", ".join(f"{lang}.{part} {len(persons[lang][part])}"
                                      for lang in ("en", "mn") for part in ("first", "last")))

    if errors:
        print(f"\n{len(errors)} problem(s):", file=sys.stderr)
        for e in errors:
            print("  - " + e, file=sys.stderr)
        return 1
    if not args.check:
        os.makedirs(OUT, exist_ok=True)
        for name, value in outputs.items():
            write_json(name, value)
        print(f"wrote {len(outputs)} files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
