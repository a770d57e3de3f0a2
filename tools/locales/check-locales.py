#!/usr/bin/env python3
"""Checks the interface translation tables in assets/data/locales.

- the three files parse as JSON objects of strings and one level of groups;
- they hold exactly the same keys, and every key the interface relies on;
- every text is a non-empty string;
- placeholders ({{name}}) and link markup (<email>...</email>) are the same
  in every language;
- Mongolian and Kazakh texts hold no Latin letters apart from placeholders,
  markup and brand names, and Mongolian holds no letters that only Kazakh uses.

Exit status 0 when everything holds, 1 otherwise. Usage:
    check-locales.py [locales-folder]
"""

import json
import pathlib
import re
import sys
from collections import Counter

LANGUAGES = ("mn-mn", "en-us", "kk-mn")

# The keys the interface relies on, the same in every language.
REQUIRED = {
    "": [
        "login", "student", "graduated", "back", "code", "deleteStudent", "yes", "no",
        "addStudent", "confirm", "school", "chooseStudent", "deleteStudentDesc", "sound",
        "language", "mn", "en", "cyrillic", "notifications", "deleteNotification",
        "confirmDeleteNotification", "noNotification", "close", "finish", "retry", "problem",
        "monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday",
        "continue", "updating", "success", "failed", "enterPin", "doExercise", "row",
    ],
    "error": [
        "error", "numbers", "minMaxDigit", "answerLimit", "dividerDigit", "wrongStudentCode",
        "notFound", "badCode", "badCredentials", "alreadyRegistered", "notRegistered",
        "invalidCode", "notActivated", "codeExpired", "unauthorized", "unauthenticated",
        "internal", "NOT_FOUND", "checkInternet", "checkEmail", "wrongPin",
    ],
    "validation": ["empty", "email", "password", "passwordMismatch", "min8"],
    "result": ["correct", "wrong", "time", "correctAnswer", "myAnswer"],
    "auth": [
        "chooseAvatar", "enterStudentCode", "forgot", "email", "password", "forgotPassword",
        "login", "logout", "register", "loginWith", "notRegistered", "name", "repeatPassword",
        "alreadyRegistered", "successAddStudent", "loginError", "deviceRegistered",
        "deviceLimitReached", "malformedDevice", "recoverStudentId", "teacherLogin",
        "registerConfirm", "successRegister", "switchUsers",
    ],
    "forgotConfirm": [
        "text", "verificationCode", "newPassword", "newPasswordConfirm",
        "successChangePassword", "resendText", "restoreCode",
    ],
    "contact": ["contact", "phoneNumber", "email", "facebook"],
    "help": ["help", "help2", "help2Answer"],
    "exercise": [
        "welcome", "randomWords", "randomNumbers", "randomImages", "abstractImages",
        "speedCards", "randomCards", "namesAndFaces", "fictionalDates", "binaryNumbers",
        "spokenNumbers", "nailWords", "printDoc", "start", "level", "exerciseSettings",
        "player", "confirmFinish", "instantMemory", "memoTime", "memoGivenTime", "recallTime",
        "recallGivenTime", "correct", "answered", "total", "point", "congratulations",
        "levelPassed",
    ],
    "settings": [
        "highlightWord", "wordCount", "timer", "givenTime", "metronome", "rowLength", "min",
        "sec", "line", "highlightCount", "memoCount", "imageCount", "cardCount", "faceCount",
        "digitCount", "highlightCard", "memory", "answer", "leftToRight", "rightToLeft",
        "fromFirst", "fromLast", "highlightDate", "count", "voice", "male", "female",
        "digitSpeed", "previous", "next", "navigate", "backToStart",
    ],
    "pegSystem": [
        "nailNumbers", "nailCards", "nailBinaryNumbers", "nailAbstractImages",
        "nailNumbersName", "nailNumbersVerb", "nailBinaryNumbersName", "nailBinaryNumbersNoun",
        "nailBinaryNumbersVerb", "prevWord", "nextWord", "skip", "congra", "word", "number",
    ],
    "print": ["errorEmptyDigit", "errorEmptyPage", "page", "type", "download"],
}
REQUIRED_KEYS = [m if g == "" else f"{g}.{m}" for g, members in REQUIRED.items() for m in members]
EXPECTED_COUNT = 190

# Latin words allowed in Mongolian and Kazakh texts: names of the product's
# maker and of services the texts point to.
BRAND_NAMES = ("Lumivo", "Math", "Facebook", "Messenger")

PLACEHOLDER = re.compile(r"\{\{[^{}]*\}\}")
MARKUP = re.compile(r"</?[A-Za-z]+>")
LATIN = re.compile(r"[A-Za-z]")
KAZAKH_ONLY = re.compile(r"[ӘәҒғҚқҢңҰұҺһІі]")


def flatten(table, path, problems):
    """Returns {dotted key: value}; records structural problems."""
    flat = {}
    if not isinstance(table, dict):
        problems.append(f"{path}: top level is not a JSON object")
        return flat
    for key, value in table.items():
        if isinstance(value, dict):
            for member, text in value.items():
                if isinstance(text, dict):
                    problems.append(f"{path}: {key}.{member} is nested deeper than one group")
                    continue
                flat[f"{key}.{member}"] = text
        else:
            flat[key] = value
    return flat


def load(folder, code, problems):
    path = folder / f"{code}.json"
    try:
        with path.open(encoding="utf-8") as handle:
            table = json.load(handle, object_pairs_hook=reject_duplicates(path, problems))
    except (OSError, ValueError) as error:
        problems.append(f"{path.name}: cannot be read: {error}")
        return None
    return flatten(table, path.name, problems)


def reject_duplicates(path, problems):
    def hook(pairs):
        counts = Counter(k for k, _ in pairs)
        for key, n in counts.items():
            if n > 1:
                problems.append(f"{path.name}: key {key!r} appears {n} times")
        return dict(pairs)
    return hook


def without_allowed_latin(text):
    text = PLACEHOLDER.sub(" ", text)
    text = MARKUP.sub(" ", text)
    for name in BRAND_NAMES:
        text = re.sub(rf"\b{name}\b", " ", text)
    return text


def check(folder):
    problems = []
    tables = {code: load(folder, code, problems) for code in LANGUAGES}
    if any(t is None for t in tables.values()):
        return problems, []

    if len(REQUIRED_KEYS) != EXPECTED_COUNT or len(set(REQUIRED_KEYS)) != EXPECTED_COUNT:
        problems.append(f"internal: the required key list holds {len(set(REQUIRED_KEYS))} keys, "
                        f"not {EXPECTED_COUNT}")

    reference = set(tables["mn-mn"])
    for code, flat in tables.items():
        keys = set(flat)
        for key in sorted(set(REQUIRED_KEYS) - keys):
            problems.append(f"{code}: missing required key {key}")
        for key in sorted(reference - keys):
            problems.append(f"{code}: missing {key}, which mn-mn has")
        for key in sorted(keys - reference):
            problems.append(f"{code}: has {key}, which mn-mn lacks")
        for key, text in flat.items():
            if not isinstance(text, str):
                problems.append(f"{code}: {key} is not a string")
            elif not text.strip():
                problems.append(f"{code}: {key} is empty")

    for key in sorted(reference):
        texts = {code: flat.get(key) for code, flat in tables.items()}
        if not all(isinstance(t, str) for t in texts.values()):
            continue
        for pattern, what in ((PLACEHOLDER, "placeholders"), (MARKUP, "markup")):
            found = {code: sorted(pattern.findall(t)) for code, t in texts.items()}
            if len({tuple(v) for v in found.values()}) > 1:
                problems.append(f"{key}: {what} differ: {found}")
        for code in ("mn-mn", "kk-mn"):
            text = texts[code]
            if text.count("{{") != text.count("}}"):
                problems.append(f"{code}: {key} has unbalanced braces: {text!r}")
            latin = LATIN.findall(without_allowed_latin(text))
            if latin:
                problems.append(f"{code}: {key} contains Latin letters {''.join(latin)!r}: {text!r}")
        if KAZAKH_ONLY.search(texts["mn-mn"]):
            problems.append(f"mn-mn: {key} contains Kazakh letters: {texts['mn-mn']!r}")

    extras = sorted(reference - set(REQUIRED_KEYS))
    return problems, extras


def main():
    default = pathlib.Path(__file__).resolve().parents[2] / "assets" / "data" / "locales"
    folder = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else default
    problems, extras = check(folder)
    for problem in problems:
        print(problem)
    if problems:
        print(f"FAILED: {len(problems)} problem(s)")
        return 1
    count = len(REQUIRED_KEYS) + len(extras)
    note = f" (beyond the required ones: {', '.join(extras)})" if extras else ""
    print(f"OK: {count} keys in {len(LANGUAGES)} languages{note}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
