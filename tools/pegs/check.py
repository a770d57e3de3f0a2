#!/usr/bin/env python3
"""Checks the built nail (peg) tables under assets/data/pegs/ and the pictures they point at.

    python3 tools/pegs/check.py <repository root>

Exits with 1 and one line per fault when a table is missing or damaged: row counts, ids, number
labels, card codes and order, the rows every learner is taught first, distinct words, the fields
of each table, the abstract pictures of each row, every picture present and a whole PNG, and
no two pegs of a table showing one picture (the same file or the same pixels): a child must tell
them apart. A few pegs of different tables that a child learns side by side must differ too.
Standard library only.
"""
import json
import os
import struct
import sys
import zlib

# ---------------------------------------------------------------------------------------------
# The tables

RANKS = ["A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"]
SUITS = ["S", "H", "C", "D"]  # spades, hearts, clubs, diamonds
CARD_CODES = [rank + suit for suit in SUITS for rank in RANKS]

ABSTRACT_ONE = {10, 14, 19, 22, 32, 33, 57, 67, 77, 123, 133}
ABSTRACT_FIVE = {26, 28, 34, 39, 48, 51, 61, 69, 76, 93, 120, 122, 131}


def abstract_count(row_id):
    return 1 if row_id in ABSTRACT_ONE else 5 if row_id in ABSTRACT_FIVE else 6


def decimal_label(k):
    return "00" if k == 100 else str(k)


def two_digit_label(k):
    return "00" if k == 100 else "%02d" % k


def binary_label(k):
    """Row k holds k - 1 as two binary triples, "000-000" .. "111-111"."""
    v = k - 1
    return "%s-%s" % (format(v >> 3, "03b"), format(v & 7, "03b"))


def picture_of(folder):
    return lambda row_id, row: "/images/%s/%s.png" % (folder, row_id)


# key: (rows, first id, fields, number label of an id or None, nail picture of an id or None)
TABLES = {
    "nailNumbers": (100, 1, ("id", "word", "number", "nailImage"), decimal_label, picture_of("nailNumber")),
    "nailNumbersName": (100, 1, ("id", "word", "number", "nailImage"), two_digit_label, picture_of("nailNumberName")),
    "nailNumbersVerb": (100, 1, ("id", "word", "number", "nailImage"), two_digit_label, picture_of("nailNumberVerb")),
    "nailNumbersEn": (101, 0, ("id", "word", "number", "explanation", "nailImage"), str, picture_of("nailNumberEn")),
    "nailNumbersSchool": (101, 0, ("id", "word", "number", "explanation", "nailImage"), str, picture_of("nailNumberEn")),
    "nailBinaryNumbersName": (64, 1, ("id", "word", "number"), binary_label, None),
    "nailBinaryNumbersNoun": (64, 1, ("id", "word", "number", "nailImage"), binary_label, picture_of("nailBinaryNumberNoun")),
    "nailBinaryNumbersVerb": (64, 1, ("id", "word", "number"), binary_label, None),
    "nailCards": (52, 1, ("id", "word", "nailImage", "image"), None,
                  lambda row_id, row: "/images/nailCard/%s.png" % CARD_CODES[row_id - 1]),
    "nailAbstractImages": (133, 1, ("id", "word", "nailImage", "images"), None, picture_of("nailAbstract/nail")),
}

# Rows every table must hold as they are: (table, id) -> fields.
FIXED_ROWS = {
    ("nailNumbers", "1"): {"word": "Унь", "number": "1"},
    ("nailNumbers", "2"): {"word": "Уул", "number": "2"},
    ("nailNumbers", "10"): {"word": "Нот", "number": "10"},
    ("nailNumbers", "100"): {"word": "Энэ тоть", "number": "00"},
    ("nailNumbersName", "2"): {"word": "Туулай", "number": "02"},
    ("nailNumbersName", "21"): {"word": "Улаан малгайт", "number": "21"},
    ("nailNumbersName", "30"): {"word": "Матар", "number": "30"},
    ("nailNumbersVerb", "1"): {"word": "Тонших", "number": "01"},
    ("nailNumbersVerb", "2"): {"word": "Тольдох", "number": "02"},
    ("nailNumbersVerb", "100"): {"word": "Татах", "number": "00"},
    ("nailNumbersEn", "0"): {"word": "Egg", "explanation": "0 is an EGG because its shape looks like an egg."},
    ("nailNumbersEn", "7"): {"word": "Rainbow", "explanation": "7 is a RAINBOW because a rainbow has 7 colors."},
    ("nailNumbersEn", "100"): {"word": "Trophy",
                               "explanation": "100 is a TROPHY because it stands for a perfect score and victory."},
    ("nailNumbersSchool", "0"): {"word": "Өндөг", "explanation": "0 бол ӨНДӨГ, хэлбэр нь адилхан."},
    ("nailNumbersSchool", "4"): {"word": "Машин", "explanation": "4 бол МАШИН, машин 4 дугуйтай."},
    ("nailBinaryNumbersName", "6"): {"word": "Тахиа", "number": "000-101"},
    ("nailBinaryNumbersName", "18"): {"word": "Улаан малгайт", "number": "010-001"},
    ("nailBinaryNumbersName", "20"): {"word": "Аалз", "number": "010-011"},
    ("nailBinaryNumbersNoun", "1"): {"word": "Тоть", "number": "000-000"},
    ("nailBinaryNumbersNoun", "4"): {"word": "Жоом", "number": "000-011"},
    ("nailBinaryNumbersVerb", "1"): {"word": "Татах", "number": "000-000"},
    ("nailBinaryNumbersVerb", "64"): {"word": "Гижигдэх", "number": "111-111"},
    ("nailCards", "1"): {"word": "Гитар", "image": "/images/cards/AS.png"},
    ("nailCards", "14"): {"word": "Бут", "image": "/images/cards/AH.png"},
    ("nailCards", "52"): {"word": "Алмаз", "image": "/images/cards/KD.png"},
    ("nailAbstractImages", "1"): {"word": "Баримлын шавар"},
    ("nailAbstractImages", "2"): {"word": "Ой мод"},
    ("nailAbstractImages", "10"): {"word": "Мушгиа боов"},
    ("nailAbstractImages", "127"): {"word": "Surfing"},
}

# Pegs of different tables, with different words, that are learned side by side and so must not
# show one picture: (table, id) pairs.
DISTINCT_ACROSS = [
    (("nailNumbersName", "4"), ("nailNumbers", "54")),  # Тарвага the marmot, Хэрэм the squirrel
]

# ---------------------------------------------------------------------------------------------
# PNG

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
# colour type -> (samples per pixel, allowed bit depths)
PNG_COLOUR_TYPES = {0: (1, (1, 2, 4, 8, 16)), 2: (3, (8, 16)), 3: (1, (1, 2, 4, 8)),
                    4: (2, (8, 16)), 6: (4, (8, 16))}
ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]


def png_problem(data):
    """None for a whole PNG, else what is wrong with it."""
    if not data.startswith(PNG_SIGNATURE):
        return "no PNG signature"
    pos = len(PNG_SIGNATURE)
    header = None
    idat = []
    idat_done = False
    palette = False
    first = True
    while True:
        if pos + 8 > len(data):
            return "cut short before IEND"
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        if pos + 12 + length > len(data):
            return "chunk %r cut short" % kind.decode("latin-1")
        body = data[pos + 8:pos + 8 + length]
        (crc,) = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        if zlib.crc32(kind + body) & 0xFFFFFFFF != crc:
            return "bad CRC in chunk %r" % kind.decode("latin-1")
        pos += 12 + length
        if first:
            if kind != b"IHDR" or length != 13:
                return "first chunk is not a 13-byte IHDR"
            header = struct.unpack(">IIBBBBB", body)
            first = False
            width, height, depth, colour, compression, filtering, interlace = header
            if width == 0 or height == 0:
                return "zero width or height"
            if colour not in PNG_COLOUR_TYPES or depth not in PNG_COLOUR_TYPES[colour][1]:
                return "bit depth %d with colour type %d" % (depth, colour)
            if compression != 0 or filtering != 0 or interlace not in (0, 1):
                return "unknown compression, filter or interlace method"
            continue
        if kind == b"IHDR":
            return "second IHDR"
        if kind == b"PLTE":
            palette = True
        elif kind == b"IDAT":
            if idat_done:
                return "IDAT chunks not consecutive"
            idat.append(body)
        elif kind == b"IEND":
            if length != 0:
                return "IEND with data"
            if pos != len(data):
                return "data after IEND"
            break
        if idat and kind != b"IDAT":
            idat_done = True
    width, height, depth, colour, _, _, interlace = header
    if colour == 3 and not palette:
        return "palette image without PLTE"
    if not idat:
        return "no IDAT"
    try:
        pixels = zlib.decompress(b"".join(idat))
    except zlib.error as e:
        return "image data does not decompress (%s)" % e
    samples = PNG_COLOUR_TYPES[colour][0]

    def row_bytes(w):
        return (w * samples * depth + 7) // 8

    if interlace:
        expected = 0
        for x0, y0, dx, dy in ADAM7:
            w = (width - x0 + dx - 1) // dx
            h = (height - y0 + dy - 1) // dy
            if w and h:
                expected += h * (1 + row_bytes(w))
    else:
        expected = height * (1 + row_bytes(width))
    if len(pixels) != expected:
        return "image data is %d bytes, %d x %d needs %d" % (len(pixels), width, height, expected)
    if not interlace:
        stride = 1 + row_bytes(width)
        if any(pixels[y * stride] > 4 for y in range(height)):
            return "unknown row filter"
    return None


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def png_rgba(data):
    """(width, height, 8-bit RGBA bytes) of a whole PNG (see png_problem), so that two files
    that differ only in their encoding compare equal."""
    pos = len(PNG_SIGNATURE)
    idat, palette, alpha = [], b"", b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"tRNS":
            alpha = body
        elif kind == b"IDAT":
            idat.append(body)
    raw = zlib.decompress(b"".join(idat))
    if interlace:
        return width, height, raw + palette + alpha  # only ever compared with its own kind
    samples = PNG_COLOUR_TYPES[colour][0]
    step = max(1, samples * depth // 8)
    stride = (width * samples * depth + 7) // 8
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride if kind else 0):
            left = line[i - step] if i >= step else 0
            up = previous[i]
            corner = previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                line[i] = (line[i] + _paeth(left, up, corner)) & 255
        rows.append(bytes(line))
        previous = line
    out = bytearray()
    for line in rows:
        if depth < 8:
            per = 8 // depth
            values = [(line[x // per] >> (8 - depth * (x % per + 1))) & ((1 << depth) - 1) for x in range(width)]
        elif depth == 16:
            values = line[0::2]
        else:
            values = line
        if colour == 3:
            index = bytes(values)
            pixels = bytearray(4 * width)
            for channel in range(3):
                pixels[channel::4] = index.translate(bytes(palette[channel::3]).ljust(256, b"\0"))
            pixels[3::4] = index.translate(bytes(alpha).ljust(len(palette) // 3, b"\xff").ljust(256, b"\xff"))
            out += pixels
        elif colour == 0:
            scale = 255 // ((1 << min(depth, 8)) - 1)
            for v in values:
                out += bytes([v * scale] * 3 + [255])
        else:
            for x in range(width):
                px = list(values[x * samples:(x + 1) * samples])
                if colour == 4:
                    px = [px[0]] * 3 + [px[1]]
                out += bytes(px if len(px) == 4 else px + [255])
    return width, height, bytes(out)


# ---------------------------------------------------------------------------------------------
# The check


class Faults:
    """Fault lines per table, shortened when one table has very many."""

    LIMIT = 25

    def __init__(self):
        self.lines = []
        self.per_table = {}

    def add(self, table, text):
        n = self.per_table.get(table, 0) + 1
        self.per_table[table] = n
        if n <= self.LIMIT:
            self.lines.append("%s: %s" % (table, text))

    def report(self):
        out = list(self.lines)
        for table, n in self.per_table.items():
            if n > self.LIMIT:
                out.append("%s: ... and %d more faults" % (table, n - self.LIMIT))
        return out


def check(root):
    """The faults of the tables under root, as lines; empty when all is well."""
    faults = Faults()
    data_dir = os.path.join(root, "assets", "data", "pegs")
    picture_cache = {}
    looks = {}  # picture path -> (file content, pixels), of whole PNGs only
    shown = {}  # (table, id) -> its nail picture's path

    def look_of(resource):
        if resource not in looks:
            with open(os.path.join(root, "assets", *resource.lstrip("/").split("/")), "rb") as f:
                data = f.read()
            looks[resource] = (data, png_rgba(data))
        return looks[resource]

    def same_picture(a, b):
        """How two pictures that must differ are the same, or None."""
        if a == b:
            return "the same file"
        if picture_cache.get(a) or picture_cache.get(b):
            return None  # already reported as missing or broken
        (bytes_a, pixels_a), (bytes_b, pixels_b) = look_of(a), look_of(b)
        if bytes_a == bytes_b:
            return "a copy of the file"
        if pixels_a == pixels_b:
            return "the same image"
        return None

    def check_picture(table, where, resource):
        if not isinstance(resource, str) or not resource.startswith("/images/"):
            faults.add(table, "%s: picture path %r is not under /images/" % (where, resource))
            return
        if resource not in picture_cache:
            path = os.path.join(root, "assets", *resource.lstrip("/").split("/"))
            if not os.path.isfile(path):
                picture_cache[resource] = "missing"
            else:
                with open(path, "rb") as f:
                    problem = png_problem(f.read())
                picture_cache[resource] = problem and "not a whole PNG (%s)" % problem
        if picture_cache[resource]:
            faults.add(table, "%s: %s %s" % (where, resource, picture_cache[resource]))

    for table, (count, first, fields, label, nail) in TABLES.items():
        path = os.path.join(data_dir, table + ".json")
        if not os.path.isfile(path):
            faults.add(table, "missing (%s)" % os.path.relpath(path, root))
            continue
        try:
            with open(path, encoding="utf-8") as f:
                rows = json.load(f)
        except (OSError, ValueError) as e:
            faults.add(table, "not readable JSON (%s)" % e)
            continue
        if not isinstance(rows, list) or not all(isinstance(r, dict) for r in rows):
            faults.add(table, "not a JSON array of rows")
            continue
        if len(rows) != count:
            faults.add(table, "%d rows, expected %d" % (len(rows), count))
        words = {}
        pictures = {}  # nail picture -> row number, to find two pegs showing one picture
        for index, row in enumerate(rows):
            expected_id = first + index
            where = "row %d (id %r)" % (index + 1, row.get("id"))
            extra = sorted(set(row) - set(fields))
            lacking = [name for name in fields if name not in row]
            if extra:
                faults.add(table, "%s: unexpected fields %s" % (where, ", ".join(extra)))
            if lacking:
                faults.add(table, "%s: missing fields %s" % (where, ", ".join(lacking)))
            for name in fields:
                value = row.get(name)
                if name == "images":
                    if name in row and not (isinstance(value, list) and all(isinstance(v, str) for v in value)):
                        faults.add(table, "%s: images is not a list of strings" % where)
                elif name in row and not isinstance(value, str):
                    faults.add(table, "%s: %s is not a string" % (where, name))
            if row.get("id") != str(expected_id):
                faults.add(table, "%s: id should be %r (ids rise by one from %r)" % (where, str(expected_id), str(first)))
            word = row.get("word")
            if isinstance(word, str):
                if not word.strip():
                    faults.add(table, "%s: empty word" % where)
                key = " ".join(word.split()).casefold()
                if key in words:
                    faults.add(table, "%s: word %r repeats row %d" % (where, word, words[key]))
                else:
                    words[key] = index + 1
            if label and "number" in fields and row.get("number") != label(expected_id):
                faults.add(table, "%s: number %r, expected %r" % (where, row.get("number"), label(expected_id)))
            if table == "nailCards" and index < len(CARD_CODES):
                code = CARD_CODES[index]
                if row.get("image") != "/images/cards/%s.png" % code:
                    faults.add(table, "%s: image %r, expected the card %s (suits S, H, C, D; ranks A, 2..10, J, Q, K)"
                               % (where, row.get("image"), code))
            if nail and index < count and row.get("nailImage") != nail(expected_id, row):
                faults.add(table, "%s: nailImage %r, expected %r" % (where, row.get("nailImage"), nail(expected_id, row)))
            if table == "nailAbstractImages":
                want = ["/images/nailAbstract/image/%d%d.png" % (expected_id, n)
                        for n in range(1, abstract_count(expected_id) + 1)]
                got = row.get("images")
                if isinstance(got, list) and len(got) != len(want):
                    faults.add(table, "%s: %d abstract images, expected %d" % (where, len(got), len(want)))
                elif got != want:
                    faults.add(table, "%s: abstract images %r, expected %r" % (where, got, want))
            fixed = FIXED_ROWS.get((table, row.get("id")))
            for name, value in (fixed or {}).items():
                if row.get(name) != value:
                    faults.add(table, "%s: %s %r, expected %r" % (where, name, row.get(name), value))
            for name in ("nailImage", "image"):
                if name in fields and name in row:
                    check_picture(table, where, row[name])
            nail_image = row.get("nailImage")
            if isinstance(nail_image, str) and not picture_cache.get(nail_image):
                shown[(table, row.get("id"))] = nail_image
                for other_image, other_row in pictures.items():
                    how = same_picture(nail_image, other_image)
                    if how:
                        faults.add(table, "%s: picture %s is %s as row %d's (%s): each peg needs its own"
                                   % (where, nail_image, how, other_row, other_image))
                pictures[nail_image] = index + 1
            if isinstance(row.get("images"), list):
                for resource in row["images"]:
                    check_picture(table, where, resource)
        present = {r.get("id") for r in rows}
        for (fixed_table, fixed_id) in FIXED_ROWS:
            if fixed_table == table and fixed_id not in present:
                faults.add(table, "row id %r is missing" % fixed_id)
    for (table_a, id_a), (table_b, id_b) in DISTINCT_ACROSS:
        a, b = shown.get((table_a, id_a)), shown.get((table_b, id_b))
        how = a and b and same_picture(a, b)
        if how:
            faults.add(table_a, "id %r: picture %s is %s as %s id %r's (%s), a different peg"
                       % (id_a, a, how, table_b, id_b, b))
    return faults.report(), len(picture_cache)


def main(argv):
    if len(argv) != 2:
        print("usage: check.py <repository root>", file=sys.stderr)
        return 2
    faults, pictures = check(argv[1])
    if faults:
        for line in faults:
            print(line, file=sys.stderr)
        print("peg tables: %d faults" % len(faults), file=sys.stderr)
        return 1
    print("peg tables OK: %d tables, %d pictures" % (len(TABLES), pictures))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
