#!/usr/bin/env python3
"""Tests of check.py: a whole set of tables passes, and each kind of damage is reported.

    python3 tools/pegs/test_check.py
"""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import check  # noqa: E402

REPO = os.path.dirname(os.path.dirname(HERE))


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def png(width=2, height=2, colour=0, depth=8, raw=None, interlace=0, extra=b""):
    """A PNG built by hand; `raw` replaces the filtered scan lines."""
    samples = check.PNG_COLOUR_TYPES[colour][0]
    if raw is None:
        raw = (b"\x00" + bytes((width * samples * depth + 7) // 8)) * height
    out = check.PNG_SIGNATURE + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, interlace))
    if colour == 3:
        out += chunk(b"PLTE", b"\x00\x00\x00\xff\xff\xff")
    return out + extra + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


def binary(k):
    v = k - 1
    return "%s-%s" % (format(v >> 3, "03b"), format(v & 7, "03b"))


def valid_tables():
    """Ten tables that pass, holding the fixed rows, with filler words elsewhere."""
    fixed = {}
    for (table, row_id), fields in check.FIXED_ROWS.items():
        fixed.setdefault(table, {})[row_id] = fields

    def rows(table, ids, make):
        out = []
        for i in ids:
            row = make(i)
            row.update({k: v for k, v in fixed.get(table, {}).get(str(i), {}).items() if k in row})
            out.append(row)
        return out

    t = {}
    for table, folder, label in [("nailNumbers", "nailNumber", lambda i: "00" if i == 100 else str(i)),
                                 ("nailNumbersName", "nailNumberName", lambda i: "00" if i == 100 else "%02d" % i),
                                 ("nailNumbersVerb", "nailNumberVerb", lambda i: "00" if i == 100 else "%02d" % i)]:
        t[table] = rows(table, range(1, 101), lambda i, table=table, folder=folder, label=label: {
            "id": str(i), "word": "%s %d" % (table, i), "number": label(i), "nailImage": "/images/%s/%d.png" % (folder, i)})
    for table in ("nailNumbersEn", "nailNumbersSchool"):
        t[table] = rows(table, range(0, 101), lambda i, table=table: {
            "id": str(i), "word": "%s %d" % (table, i), "number": str(i), "explanation": "%d is %d." % (i, i),
            "nailImage": "/images/nailNumberEn/%d.png" % i})
    for table in ("nailBinaryNumbersName", "nailBinaryNumbersVerb"):
        t[table] = rows(table, range(1, 65), lambda i, table=table: {
            "id": str(i), "word": "%s %d" % (table, i), "number": binary(i)})
    t["nailBinaryNumbersNoun"] = rows("nailBinaryNumbersNoun", range(1, 65), lambda i: {
        "id": str(i), "word": "noun %d" % i, "number": binary(i), "nailImage": "/images/nailBinaryNumberNoun/%d.png" % i})
    t["nailCards"] = rows("nailCards", range(1, 53), lambda i: {
        "id": str(i), "word": "card %d" % i, "nailImage": "/images/nailCard/%s.png" % check.CARD_CODES[i - 1],
        "image": "/images/cards/%s.png" % check.CARD_CODES[i - 1]})
    t["nailAbstractImages"] = rows("nailAbstractImages", range(1, 134), lambda i: {
        "id": str(i), "word": "abstract %d" % i, "nailImage": "/images/nailAbstract/nail/%d.png" % i,
        "images": ["/images/nailAbstract/image/%d%d.png" % (i, n) for n in range(1, check.abstract_count(i) + 1)]})
    return t


def write_tree(root, tables, pictures=True):
    data = os.path.join(root, "assets", "data", "pegs")
    os.makedirs(data, exist_ok=True)
    for table, rows in tables.items():
        with open(os.path.join(data, table + ".json"), "w", encoding="utf-8") as f:
            json.dump(rows, f, ensure_ascii=False)
        for row in rows if pictures else []:
            for resource in filter(None, [row.get("nailImage"), row.get("image")] + row.get("images", [])):
                path = os.path.join(root, "assets", resource.lstrip("/"))
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "wb") as f:
                    f.write(distinct_picture(resource))


def distinct_picture(resource):
    """A 4 x 1 grey PNG of its own for every picture path: pegs may not share pictures."""
    return png(4, 1, 0, 8, raw=b"\x00" + struct.pack(">I", zlib.crc32(resource.encode())))


def row(tables, table, row_id):
    return next(r for r in tables[table] if r["id"] == row_id)


def swap_card_rows(t):
    # hearts before spades: the words stay, the cards change places
    a, b = row(t, "nailCards", "1"), row(t, "nailCards", "14")
    for k in ("nailImage", "image"):
        a[k], b[k] = b[k], a[k]


# (what is damaged, damage to the tables, text the report must contain)
TABLE_DAMAGE = [
    ("a missing row", lambda t: t["nailNumbers"].pop(49), "nailNumbers: 99 rows, expected 100"),
    ("a missing fixed row at the end", lambda t: t["nailNumbersVerb"].pop(), "row id '100' is missing"),
    ("ids not rising by one", lambda t: row(t, "nailBinaryNumbersName", "7").update(id="8"), "id should be '7'"),
    ("English ids starting at 1", lambda t: t["nailNumbersEn"].pop(0), "id should be '0'"),
    ("a decimal label with a leading zero", lambda t: row(t, "nailNumbers", "5").update(number="05"),
     "number '05', expected '5'"),
    ("a name label without its zero", lambda t: row(t, "nailNumbersName", "5").update(number="5"),
     "number '5', expected '05'"),
    ("100 labelled 100", lambda t: row(t, "nailNumbers", "100").update(number="100"), "expected '00'"),
    ("a binary label off by one", lambda t: row(t, "nailBinaryNumbersVerb", "9").update(number="000-111"),
     "number '000-111', expected '001-000'"),
    ("a school label not the id", lambda t: row(t, "nailNumbersSchool", "3").update(number="03"),
     "expected '3'"),
    ("a word repeated in another case", lambda t: row(t, "nailNumbersVerb", "4").update(word="NAILNUMBERSVERB 3"),
     "repeats row 3"),
    ("a changed fixed word", lambda t: row(t, "nailNumbers", "10").update(word="Нос"), "word 'Нос', expected 'Нот'"),
    ("a changed fixed explanation", lambda t: row(t, "nailNumbersEn", "7").update(explanation="7 is a RAINBOW."),
     "explanation '7 is a RAINBOW.'"),
    ("cards out of suit order", swap_card_rows, "expected the card AS"),
    ("an abstract row with too many images",
     lambda t: row(t, "nailAbstractImages", "10")["images"].append("/images/nailAbstract/image/102.png"),
     "2 abstract images, expected 1"),
    ("an abstract image misnamed",
     lambda t: row(t, "nailAbstractImages", "1")["images"].__setitem__(0, "/images/nailAbstract/image/1-1.png"),
     "abstract images ["),
    ("a reviewer note left in", lambda t: row(t, "nailNumbers", "3").update(note="check"), "unexpected fields note"),
    ("a picture field in a words-only table",
     lambda t: row(t, "nailBinaryNumbersName", "3").update(nailImage="/images/x.png"), "unexpected fields nailImage"),
    ("a missing picture field", lambda t: row(t, "nailBinaryNumbersNoun", "3").pop("nailImage"),
     "missing fields nailImage"),
    ("a number that is not a string", lambda t: row(t, "nailBinaryNumbersNoun", "2").update(number=1),
     "number is not a string"),
    ("school pictures in their own folder",
     lambda t: row(t, "nailNumbersSchool", "3").update(nailImage="/images/nailNumberSchool/3.png"),
     "expected '/images/nailNumberEn/3.png'"),
]


class CheckTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="pegs-check-")
        self.addCleanup(shutil.rmtree, self.root)

    def test_whole_tables_pass(self):
        write_tree(self.root, valid_tables())
        self.assertEqual(check.check(self.root)[0], [])

    def test_each_damage_is_reported(self):
        write_tree(self.root, valid_tables())
        for name, damage, expected in TABLE_DAMAGE:
            with self.subTest(name):
                tables = valid_tables()
                damage(tables)
                write_tree(self.root, tables, pictures=False)
                self.assertIn(expected, "\n".join(check.check(self.root)[0]))

    def test_damaged_files(self):
        picture = os.path.join("assets", "images", "nailNumber", "7.png")
        good = png()
        cases = [
            ("a table file missing", os.path.join("assets", "data", "pegs", "nailCards.json"), None,
             "nailCards: missing"),
            ("a table that is not JSON", os.path.join("assets", "data", "pegs", "nailCards.json"), b"[{",
             "nailCards: not readable JSON"),
            ("a table that is not a list", os.path.join("assets", "data", "pegs", "nailCards.json"), b"{}",
             "nailCards: not a JSON array"),
            ("a picture missing", picture, None, "/images/nailNumber/7.png missing"),
            ("a picture cut short", picture, good[:-20], "not a whole PNG"),
            ("a picture with a flipped bit", picture, good[:40] + bytes([good[40] ^ 1]) + good[41:], "bad CRC"),
        ]
        write_tree(self.root, valid_tables())
        for name, path, content, expected in cases:
            with self.subTest(name):
                full = os.path.join(self.root, path)
                with open(full, "rb") as f:
                    kept = f.read()
                try:
                    if content is None:
                        os.remove(full)
                    else:
                        with open(full, "wb") as f:
                            f.write(content)
                    self.assertIn(expected, "\n".join(check.check(self.root)[0]))
                finally:
                    with open(full, "wb") as f:
                        f.write(kept)

    def test_pegs_sharing_a_picture(self):
        # (what is shared, the file written over, the file whose content it gets, how it is
        # written, the fault, or None where sharing is allowed)
        a, b = "nailNumberName/82.png", "nailNumberName/1.png"
        cases = [
            ("a copy of another peg's file", a, b, lambda data: data, "is a copy of the file as row 1's"),
            ("the same pixels written otherwise", a, b, reencoded, "is the same image as row 1's"),
            ("the marmot drawn as the squirrel", "nailNumberName/4.png", "nailNumber/54.png", lambda data: data,
             "nailNumbersName: id '4': picture /images/nailNumberName/4.png is a copy of the file as nailNumbers id '54'"),
            ("one thing in two tables, for the same word", "nailBinaryNumberNoun/7.png", "nailNumber/6.png",
             lambda data: data, None),
        ]
        write_tree(self.root, valid_tables())
        for name, target, source, write, expected in cases:
            with self.subTest(name):
                full = os.path.join(self.root, "assets", "images", target)
                with open(full, "rb") as f:
                    kept = f.read()
                with open(os.path.join(self.root, "assets", "images", source), "rb") as f:
                    shared = write(f.read())
                try:
                    with open(full, "wb") as f:
                        f.write(shared)
                    report = "\n".join(check.check(self.root)[0])
                    if expected is None:
                        self.assertEqual(report, "")
                    else:
                        self.assertIn(expected, report)
                finally:
                    with open(full, "wb") as f:
                        f.write(kept)

    def test_two_rows_naming_one_picture(self):
        tables = valid_tables()
        row(tables, "nailNumbersName", "89").update(nailImage="/images/nailNumberName/51.png")
        write_tree(self.root, tables)
        self.assertIn("row 89 (id '89'): picture /images/nailNumberName/51.png is the same file as row 51's",
                      "\n".join(check.check(self.root)[0]))

    def test_command_exit_status(self):
        write_tree(self.root, valid_tables())
        script = os.path.join(HERE, "check.py")
        ok = subprocess.run([sys.executable, script, self.root], capture_output=True, text=True)
        self.assertEqual(ok.returncode, 0, ok.stderr)
        os.remove(os.path.join(self.root, "assets", "images", "nailCard", "QH.png"))
        bad = subprocess.run([sys.executable, script, self.root], capture_output=True, text=True)
        self.assertEqual(bad.returncode, 1)
        self.assertIn("nailCards: row 25 (id '25'): /images/nailCard/QH.png missing", bad.stderr)


def reencoded(data):
    """The same pixels in another encoding: the 8-bit grey lines of `distinct_picture` with the
    Sub filter, in two IDAT chunks and with a text chunk."""
    raw = check.png_rgba(data)[2][0::4]
    lines = b"\x01" + bytes([raw[0]] + [(raw[i] - raw[i - 1]) & 255 for i in range(1, len(raw))])
    packed = zlib.compress(lines, 1)
    return (check.PNG_SIGNATURE + chunk(b"IHDR", struct.pack(">IIBBBBB", len(raw), 1, 8, 0, 0, 0, 0))
            + chunk(b"tEXt", b"a\x00b") + chunk(b"IDAT", packed[:5]) + chunk(b"IDAT", packed[5:])
            + chunk(b"IEND", b""))


class PngTest(unittest.TestCase):
    def test_pixels_whatever_the_encoding(self):
        # One 2 x 2 picture, grey 10 20 / 30 40, its second line under each row filter.
        first = b"\x00\x0a\x14"
        want = check.png_rgba(png(2, 2, 0, 8, raw=first + b"\x00\x1e\x28"))
        self.assertEqual(want, (2, 2, bytes([10, 10, 10, 255, 20, 20, 20, 255, 30, 30, 30, 255, 40, 40, 40, 255])))
        cases = [
            ("Sub", b"\x01\x1e\x0a"),
            ("Up", b"\x02\x14\x14"),
            ("Average", b"\x03\x19\x0f"),
            ("Paeth", b"\x04\x14\x0a"),
        ]
        for name, second in cases:
            with self.subTest(name):
                self.assertEqual(check.png_rgba(png(2, 2, 0, 8, raw=first + second)), want)
        with self.subTest("a palette picture and its grey twin"):
            # png() gives palette images black and white: indices 0 1 / 1 0 against 0 255 / 255 0
            self.assertEqual(check.png_rgba(png(2, 2, 3, 8, raw=b"\x00\x00\x01\x00\x01\x00")),
                             check.png_rgba(png(2, 2, 0, 8, raw=b"\x00\x00\xff\x00\xff\x00")))
        with self.subTest("packed 1-bit grey"):
            self.assertEqual(check.png_rgba(png(3, 1, 0, 1, raw=b"\x00\xa0"))[2],
                             bytes([255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255]))

class PngTest(unittest.TestCase):
    def test_whole_pngs(self):
        cases = [
            ("grey", png(3, 2, 0, 8)),
            ("grey, 1 bit, width not a multiple of 8", png(11, 3, 0, 1)),
            ("palette", png(5, 4, 3, 4)),
            ("RGBA 16 bit", png(2, 2, 6, 16)),
            # the seven passes of 5 x 3: 1x1, 1x1, none, 1x1, 3x1, 2x2, 5x1 pixels, a filter byte per line
            ("interlaced RGB 5 x 3", png(5, 3, 2, 8, interlace=1, raw=bytes(4 + 4 + 4 + 10 + 2 * 7 + 16))),
            ("an ancillary chunk before the data", png(extra=chunk(b"tEXt", b"a\x00b"))),
        ]
        for name, data in cases:
            with self.subTest(name):
                self.assertIsNone(check.png_problem(data))

    def test_pictures_of_our_encoders(self):
        # What rsvg-convert and ImageMagick write (RGBA, palette, grey) must read as whole.
        found = []
        for folder, _, files in os.walk(os.path.join(REPO, "assets", "images")):
            found += [os.path.join(folder, f) for f in sorted(files) if f.endswith(".png")][:3]
        for path in found[:40]:
            with self.subTest(os.path.relpath(path, REPO)):
                with open(path, "rb") as f:
                    self.assertIsNone(check.png_problem(f.read()))

    def test_broken_pngs(self):
        good = png(4, 4, 2, 8)
        no_iend = good[:-12]
        ihdr_at = len(check.PNG_SIGNATURE)
        cases = [
            ("not a PNG", b"GIF89a" + good[6:], "no PNG signature"),
            ("no IEND", no_iend, "cut short before IEND"),
            ("data after IEND", good + b"\x00", "data after IEND"),
            ("a bad CRC", good[:ihdr_at + 10] + b"\x05" + good[ihdr_at + 11:], "bad CRC"),
            ("too little image data", png(4, 4, 2, 8, raw=b"\x00" * 13 * 3), "needs 52"),
            ("too much image data", png(4, 4, 2, 8, raw=b"\x00" * 13 * 5), "needs 52"),
            ("an unknown row filter", png(1, 2, 0, 8, raw=b"\x00\x00\x07\x00"), "unknown row filter"),
            ("a 16-bit palette", png(2, 2, 3, 16), "bit depth 16 with colour type 3"),
            ("data that does not inflate",
             check.PNG_SIGNATURE + chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 0, 0, 0, 0))
             + chunk(b"IDAT", b"not zlib") + chunk(b"IEND", b""), "does not decompress"),
            ("a palette image without its palette",
             check.PNG_SIGNATURE + chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 3, 0, 0, 0))
             + chunk(b"IDAT", zlib.compress(b"\x00\x00")) + chunk(b"IEND", b""), "without PLTE"),
            ("split image data",
             check.PNG_SIGNATURE + chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 0, 0, 0, 0))
             + chunk(b"IDAT", b"") + chunk(b"tEXt", b"a\x00b") + chunk(b"IDAT", zlib.compress(b"\x00\x00"))
             + chunk(b"IEND", b""), "not consecutive"),
        ]
        for name, data, expected in cases:
            with self.subTest(name):
                self.assertIn(expected, check.png_problem(data) or "")


if __name__ == "__main__":
    unittest.main()
