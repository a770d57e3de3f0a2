// Builds the nail (peg) tables of the program from their sources in tools/pegs/tables/:
// assets/data/pegs/<tableKey>.json and the pictures under assets/images/ that they point at
// (Twemoji nail pictures, 200 x 200 on a transparent background, and the generated abstract
// pictures of nailAbstractImages, 200 x 200 black on white).
//
//   node tools/pegs/build.js                    every table whose source is present
//   node tools/pegs/build.js --only nailCards   just these tables (comma-separated keys)
//   node tools/pegs/build.js --sheets DIR       contact sheets of the built tables, to look at
//   --tables DIR / --root DIR                   other source folder / other repository root
//
// The output depends only on the sources: a rerun writes byte-identical files.
'use strict';
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const { pathToFileURL } = require('url');
const lib = require('../images/lib/render');

const PICTURE = 200; // side of every nail and abstract picture, in pixels
const MARGIN = 10; // even margin around a Twemoji (36 units drawn at 180 pixels: whole pixels per unit)

// What each table holds. `folder`: where its nail pictures go (under /images/); `numbered`: rows
// carry a `number` label; `explained`: rows carry an `explanation`; `borrows`: the table shows the
// pictures of another table with the same ids.
const TABLES = {
    nailNumbers: { numbered: true, folder: 'nailNumber' },
    nailNumbersName: { numbered: true, folder: 'nailNumberName' },
    nailNumbersVerb: { numbered: true, folder: 'nailNumberVerb' },
    nailNumbersEn: { numbered: true, explained: true, folder: 'nailNumberEn' },
    nailNumbersSchool: { numbered: true, explained: true, borrows: 'nailNumbersEn' },
    nailBinaryNumbersName: { numbered: true },
    nailBinaryNumbersNoun: { numbered: true, folder: 'nailBinaryNumberNoun' },
    nailBinaryNumbersVerb: { numbered: true },
    nailCards: { card: true, folder: 'nailCard' },
    nailAbstractImages: { folder: 'nailAbstract/nail', abstract: 'nailAbstract/image' },
};
// The English and school tables label each row with its id; their sources may leave `number` out.
const NUMBER_IS_ID = new Set(['nailNumbersEn', 'nailNumbersSchool']);

// Abstract pictures per row of nailAbstractImages (ids 1..133): six, except these.
const ABSTRACT_ROWS = 133;
const ONE_IMAGE = new Set([10, 14, 19, 22, 32, 33, 57, 67, 77, 123, 133]);
const FIVE_IMAGES = new Set([26, 28, 34, 39, 48, 51, 61, 69, 76, 93, 120, 122, 131]);
const abstractCount = (id) => (ONE_IMAGE.has(id) ? 1 : FIVE_IMAGES.has(id) ? 5 : 6);

const CARD = /^(A|[2-9]|10|J|Q|K)[SHCD]$/;
// One Twemoji file name, or two joined by "+": the thing and, smaller at its lower right, what
// tells it apart (a woodpecker is a bird with a log, a sparrow a bird with grain).
const EMOJI = /^[0-9a-f]{2,6}(-[0-9a-f]{2,6})*(\+[0-9a-f]{2,6}(-[0-9a-f]{2,6})*)?$/;
const emojiParts = (codes) => codes.split('+');

// ---------------------------------------------------------------------------------------------
// Reading and checking the sources

class BuildError extends Error {}

function readTable(key, file) {
    const def = TABLES[key];
    const errors = [];
    let data;
    try {
        data = JSON.parse(fs.readFileSync(file, 'utf8'));
    } catch (e) {
        throw new BuildError(`${file}: not readable JSON (${e.message})`);
    }
    if (!data || typeof data !== 'object' || !Array.isArray(data.rows))
        throw new BuildError(`${file}: expected {"rows": [...]}`);
    const required = ['id', 'word'];
    if (def.numbered && !NUMBER_IS_ID.has(key)) required.push('number');
    if (def.explained) required.push('explanation');
    if (def.card) required.push('card');
    if (def.folder) required.push('emoji');
    const allowed = new Set([...required, 'note', 'gloss', ...(NUMBER_IS_ID.has(key) ? ['number'] : [])]);
    const ids = new Set();
    const cards = new Set();
    data.rows.forEach((row, i) => {
        const where = `${key} row ${i + 1}` + (row && typeof row.id === 'string' ? ` (id "${row.id}")` : '');
        if (!row || typeof row !== 'object' || Array.isArray(row)) {
            errors.push(`${where}: not an object`);
            return;
        }
        for (const field of Object.keys(row)) {
            if (!allowed.has(field)) errors.push(`${where}: unexpected field "${field}"`);
            else if (typeof row[field] !== 'string') errors.push(`${where}: "${field}" is not a string`);
        }
        for (const field of required) {
            if (typeof row[field] !== 'string' || row[field].trim() === '') errors.push(`${where}: "${field}" missing or empty`);
        }
        if (typeof row.id === 'string') {
            if (!/^(0|[1-9][0-9]*)$/.test(row.id)) errors.push(`${where}: id is not a whole number`);
            if (ids.has(row.id)) errors.push(`${where}: id repeated`);
            ids.add(row.id);
            if (def.abstract && !(+row.id >= 1 && +row.id <= ABSTRACT_ROWS))
                errors.push(`${where}: abstract rows have ids 1..${ABSTRACT_ROWS}`);
        }
        if (NUMBER_IS_ID.has(key) && typeof row.number === 'string' && row.number !== row.id)
            errors.push(`${where}: number "${row.number}" differs from the id`);
        if (def.card && typeof row.card === 'string') {
            if (!CARD.test(row.card)) errors.push(`${where}: "${row.card}" is not a card code like AS, 10H, KD`);
            if (cards.has(row.card)) errors.push(`${where}: card ${row.card} repeated`);
            cards.add(row.card);
        }
        if (def.folder && typeof row.emoji === 'string') {
            if (!EMOJI.test(row.emoji))
                errors.push(`${where}: emoji "${row.emoji}" is not a Twemoji file name like 1f95a (or two joined by +)`);
            else
                for (const code of emojiParts(row.emoji).filter((c) => !fs.existsSync(emojiFile(c))))
                    errors.push(`${where}: emoji "${code}" has no file ${path.relative(lib.rootDir, emojiFile(code))}`);
        }
    });
    if (errors.length) throw new BuildError(errors.join('\n'));
    return data.rows;
}

const emojiFile = (code) => path.join(lib.modulesDir, '@twemoji', 'svg', code + '.svg');

// The program's rows: only its fields, in a fixed order.
function outputRows(key, rows) {
    const def = TABLES[key];
    return rows.map((row) => {
        const out = { id: row.id, word: row.word };
        if (def.numbered) out.number = row.number === undefined ? row.id : row.number;
        if (def.explained) out.explanation = row.explanation;
        if (def.card) {
            out.nailImage = `/images/${def.folder}/${row.card}.png`;
            out.image = `/images/cards/${row.card}.png`;
        } else if (def.folder) {
            out.nailImage = `/images/${def.folder}/${row.id}.png`;
        } else if (def.borrows) {
            out.nailImage = `/images/${TABLES[def.borrows].folder}/${row.id}.png`;
        }
        if (def.abstract) {
            out.images = [];
            for (let n = 1; n <= abstractCount(+row.id); n++) out.images.push(`/images/${def.abstract}/${row.id}${n}.png`);
        }
        return out;
    });
}

// ---------------------------------------------------------------------------------------------
// Drawing

// Rasterises an SVG to a PNG of side x side pixels and re-encodes it compactly without
// ancillary chunks (no time stamps), so that a rerun gives identical bytes.
//   'colour': an 8-bit palette with transparency (Twemoji are flat colours; no dithering)
//   'grey':   16 levels of grey (4 bits), opaque: the black-and-white abstract pictures
function rasterise(svg, out, side, kind) {
    fs.mkdirSync(path.dirname(out), { recursive: true });
    const png = execFileSync('rsvg-convert', ['-w', String(side), '-h', String(side), '-f', 'png'],
        { input: svg, env: lib.rsvgEnv(), maxBuffer: 64 << 20 });
    const encode = kind === 'colour'
        // The quantiser folds the clear background into a nearly clear colour; make the faintest
        // pixels clear again (ImageMagick 6 thresholds the channel as opacity: 98% opaque-ness
        // of "opacity" is alpha below 2%).
        ? ['-dither', 'None', '-colors', '255', '-channel', 'A', '-white-threshold', '98%', '+channel',
            '-define', 'png:compression-level=9']
        : ['-background', 'white', '-alpha', 'remove', '-colorspace', 'Gray', '-posterize', '16', '-depth', '4',
            '-define', 'png:compression-level=9'];
    execFileSync('/usr/bin/convert', ['png:-', ...encode, '-strip', '-define', 'png:exclude-chunks=date,time', 'png:' + out],
        { input: png });
}

let cornerChecked = false;
// A pair is drawn at four pixels per unit with its mark at two, overlapping the lower right
// corner, so edges still fall on whole pixels.
const MAIN = 144;
const MARK = 72;
function nailSvg(codes) {
    const [main, mark] = emojiParts(codes);
    if (!mark) return lib.emoji(main, MARGIN, MARGIN, PICTURE - 2 * MARGIN);
    const far = PICTURE - MARGIN - MARK;
    return lib.emoji(main, MARGIN, MARGIN, MAIN) + lib.emoji(mark, far, far, MARK);
}
function drawNail(codes, out) {
    rasterise(lib.svgDoc(PICTURE, PICTURE, nailSvg(codes)), out, PICTURE, 'colour');
    if (!cornerChecked) {
        // Once per run: the margin must come out fully transparent.
        const corner = execFileSync('/usr/bin/convert', [out, '-format', '%[fx:p{0,0}.a]', 'info:']).toString().trim();
        if (corner !== '0') throw new BuildError(`${out}: the margin has alpha ${corner}, not 0 (ImageMagick thresholds alpha differently?)`);
        cornerChecked = true;
    }
}

// 32-bit FNV-1a of a text: the seeds of the abstract pictures come from their file names.
function fnv(text) {
    let h = 0x811c9dc5;
    for (const byte of Buffer.from(text, 'utf8')) h = Math.imul(h ^ byte, 0x01000193) >>> 0;
    return h;
}

// The seed of every abstract picture ("<id><n>" -> seed), chosen for all 133 rows at once so that
// a picture depends only on its file name. Each file tries the seeds of "<id><n>#0", "#1", ... and
// keeps the first whose composition (arrangement, outlines and fills) no earlier file has.
function abstractSeeds(composition) {
    const taken = new Set();
    const seeds = new Map();
    for (let id = 1; id <= ABSTRACT_ROWS; id++) {
        for (let n = 1; n <= abstractCount(id); n++) {
            for (let attempt = 0; ; attempt++) {
                if (attempt > 10000) throw new BuildError(`no unused abstract composition left for ${id}${n}`);
                const seed = fnv(`${id}${n}#${attempt}`);
                const { signature } = composition(seed, PICTURE);
                if (taken.has(signature)) continue;
                taken.add(signature);
                seeds.set(`${id}${n}`, seed);
                break;
            }
        }
    }
    return seeds;
}

async function loadComposition() {
    const file = path.join(lib.rootDir, 'server', 'src', 'abstract.js');
    const { abstractComposition } = await import(pathToFileURL(file).href);
    return abstractComposition;
}

// Removes the PNGs of a folder that the table no longer names.
function removeStale(dir, keep) {
    if (!fs.existsSync(dir)) return 0;
    let removed = 0;
    for (const name of fs.readdirSync(dir)) {
        if (name.endsWith('.png') && !keep.has(name)) {
            fs.rmSync(path.join(dir, name));
            removed++;
        }
    }
    return removed;
}

async function buildTable(key, rows, root, composition) {
    const def = TABLES[key];
    const out = outputRows(key, rows);
    const imagesDir = path.join(root, 'assets', 'images');
    const fileOf = (resource) => path.join(imagesDir, resource.replace(/^\/images\//, ''));
    let drawn = 0;
    let removed = 0;
    if (def.folder) {
        const keep = new Set();
        rows.forEach((row, i) => {
            drawNail(row.emoji, fileOf(out[i].nailImage));
            keep.add(path.basename(out[i].nailImage));
            drawn++;
        });
        removed += removeStale(path.join(imagesDir, def.folder), keep);
    }
    if (def.abstract) {
        const seeds = abstractSeeds(composition);
        const keep = new Set();
        for (const row of out) {
            for (const resource of row.images) {
                const name = path.basename(resource, '.png');
                rasterise(composition(seeds.get(name), PICTURE).svg, fileOf(resource), PICTURE, 'grey');
                keep.add(name + '.png');
                drawn++;
            }
        }
        removed += removeStale(path.join(imagesDir, def.abstract), keep);
    }
    const dataDir = path.join(root, 'assets', 'data', 'pegs');
    fs.mkdirSync(dataDir, { recursive: true });
    const text = '[\n' + out.map((r) => '  ' + JSON.stringify(r)).join(',\n') + '\n]\n';
    fs.writeFileSync(path.join(dataDir, key + '.json'), text);
    console.log(`${key}: ${out.length} rows, ${drawn} pictures drawn` + (removed ? `, ${removed} stale removed` : ''));
    return out;
}

// Every picture a built table names must exist (the school table borrows the English pictures).
function missingPictures(root, key, out) {
    const missing = [];
    for (const row of out) {
        for (const resource of [row.nailImage, row.image, ...(row.images || [])]) {
            if (resource && !fs.existsSync(path.join(root, 'assets', resource.replace(/^\//, '')))) missing.push(resource);
        }
    }
    if (!missing.length) return [];
    const hint = TABLES[key].borrows ? ` (they are drawn with ${TABLES[key].borrows})` : '';
    return [`${key}: ${missing.length} pictures missing${hint}, e.g. ${missing.slice(0, 3).join(', ')}`];
}

// ---------------------------------------------------------------------------------------------
// Contact sheets

const label = (text) => text.replace(/\\/g, '\\\\').replace(/%/g, '%%');

// A montage of tiles ({file, label}; no file: an empty tile), made a few lines at a time (montage
// slows down badly with hundreds of tiles) and stacked.
function montage(tiles, out, { columns, thumb, font, background = '#F0F2F4', pointsize = 11 }) {
    const parts = [];
    const perPart = columns * 5;
    for (let start = 0; start < tiles.length; start += perPart) {
        const part = path.join(lib.work(), `sheet-${parts.length}.png`);
        const args = ['-font', font, '-pointsize', String(pointsize), '-background', background,
            '-fill', '#3C4257', '-tile', `${columns}x`, '-geometry', `${thumb}x${thumb}+6+4`];
        for (const t of tiles.slice(start, start + perPart)) args.push('-label', label(t.label), t.file || 'null:');
        args.push(part);
        execFileSync('montage', args, { stdio: ['ignore', 'inherit', 'inherit'] });
        parts.push(part);
    }
    execFileSync('/usr/bin/convert', [...parts, '-background', background, '-gravity', 'west', '-append', out]);
    for (const part of parts) fs.rmSync(part);
}

// A table of words only, as text in columns.
function wordList(lines, out, { font, columns = 2 }) {
    const perColumn = Math.ceil(lines.length / columns);
    const blocks = [];
    for (let c = 0; c < columns; c++)
        blocks.push('(', 'label:' + label(lines.slice(c * perColumn, (c + 1) * perColumn).join('\n')), '-splice', '24x12', ')');
    execFileSync('/usr/bin/convert', ['-background', '#FFFFFF', '-fill', '#3C4257', '-font', font, '-pointsize', '15',
        ...blocks, '+append', out]);
}

function writeSheets(root, outDir) {
    fs.mkdirSync(outDir, { recursive: true });
    const font = path.join(root, 'assets', 'fonts', 'Nunito-SemiBold.ttf');
    const file = (resource) => path.join(root, 'assets', resource.replace(/^\//, ''));
    let written = 0;
    for (const key of Object.keys(TABLES)) {
        const json = path.join(root, 'assets', 'data', 'pegs', key + '.json');
        if (!fs.existsSync(json)) continue;
        const rows = JSON.parse(fs.readFileSync(json, 'utf8'));
        const caption = (r) => [r.number !== undefined && r.number !== r.id ? `${r.id} (${r.number})` : r.id,
            r.image ? path.basename(r.image, '.png') : null, r.word].filter(Boolean).join(' ');
        if (TABLES[key].abstract) {
            // Two pegs per line: each nail picture followed by its abstract pictures.
            const tiles = [];
            for (const r of rows) {
                tiles.push({ file: file(r.nailImage), label: caption(r) });
                for (let n = 0; n < 6; n++)
                    tiles.push(r.images[n] ? { file: file(r.images[n]), label: path.basename(r.images[n], '.png') } : { label: '' });
            }
            montage(tiles, path.join(outDir, key + '.png'), { columns: 14, thumb: 80, font, pointsize: 9 });
        } else if (rows.some((r) => r.nailImage)) {
            const tiles = rows.map((r) => ({ file: file(r.nailImage), label: caption(r) }));
            montage(tiles, path.join(outDir, key + '.png'), { columns: 10, thumb: 100, font });
            // The same pictures at 40 pixels, as they appear in small lists.
            montage(rows.map((r) => ({ file: file(r.nailImage), label: r.id })),
                path.join(outDir, key + '-40.png'), { columns: 20, thumb: 40, font, pointsize: 9 });
        } else {
            wordList(rows.map((r) => `${r.id}   ${r.number}   ${r.word}`), path.join(outDir, key + '.png'), { font });
        }
        written++;
        console.log(`sheet ${key}`);
    }
    if (!written) throw new BuildError(`no built tables under ${path.join(root, 'assets', 'data', 'pegs')}`);
}

// ---------------------------------------------------------------------------------------------

function parseArgs(argv) {
    const opts = { root: lib.rootDir, tables: null, only: null, sheets: null };
    for (let i = 0; i < argv.length; i++) {
        const a = argv[i];
        const value = () => {
            if (i + 1 >= argv.length) throw new BuildError(`${a} needs a value`);
            return argv[++i];
        };
        if (a === '--root') opts.root = path.resolve(value());
        else if (a === '--tables') opts.tables = path.resolve(value());
        else if (a === '--only') opts.only = value().split(',').filter(Boolean);
        else if (a === '--sheets') opts.sheets = path.resolve(value());
        else throw new BuildError(`unknown argument ${a} (see the head of ${path.relative(lib.rootDir, __filename)})`);
    }
    opts.tables = opts.tables || path.join(__dirname, 'tables');
    for (const key of opts.only || []) if (!TABLES[key]) throw new BuildError(`unknown table ${key}`);
    return opts;
}

async function main() {
    const opts = parseArgs(process.argv.slice(2));
    if (opts.sheets) return writeSheets(opts.root, opts.sheets);
    const keys = Object.keys(TABLES).filter((k) => (!opts.only || opts.only.includes(k)));
    // Read and check every source first, so a bad table stops the build before anything is written.
    const sources = [];
    const errors = [];
    for (const key of keys) {
        const file = path.join(opts.tables, key + '.json');
        if (!fs.existsSync(file)) {
            if (opts.only) errors.push(`${file}: no such table source`);
            continue;
        }
        try {
            sources.push([key, readTable(key, file)]);
        } catch (e) {
            if (!(e instanceof BuildError)) throw e;
            errors.push(e.message);
        }
    }
    if (errors.length) throw new BuildError(errors.join('\n'));
    if (!sources.length) throw new BuildError(`no table sources in ${opts.tables}`);
    const composition = sources.some(([k]) => TABLES[k].abstract) ? await loadComposition() : null;
    const built = [];
    for (const [key, rows] of sources) built.push([key, await buildTable(key, rows, opts.root, composition)]);
    const missing = built.flatMap(([key, out]) => missingPictures(opts.root, key, out));
    if (missing.length) throw new BuildError(missing.join('\n'));
}

main().catch((e) => {
    if (e instanceof BuildError || (e && e.status !== undefined)) {
        console.error(`build.js: ${e.message}`);
        process.exit(1);
    }
    console.error(e);
    process.exit(1);
});
