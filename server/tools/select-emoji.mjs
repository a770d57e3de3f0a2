// Builds assets/emoji.json: the pictures of concrete things that RANDOM_IMAGES hands out.
// Source art: the twemoji SVG set; the choice of which emoji count as "things" is made from the
// emojibase groups. Run with `npm run select-emoji` after changing either package, and commit the output.
import { readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const require = createRequire(import.meta.url);
const here = path.dirname(fileURLToPath(import.meta.url));
const data = require('emojibase-data/en/data.json');
const meta = require('emojibase-data/meta/groups.json');
const svgDir = path.dirname(require.resolve('@twemoji/svg/package.json'));
const files = new Set(readdirSync(svgDir).filter((f) => f.endsWith('.svg')).map((f) => f.slice(0, -4)));

// Whole groups of things: animals & nature, food & drink, travel & places, activities, objects.
const THING_GROUPS = new Set(['animals-nature', 'food-drink', 'travel-places', 'activities', 'objects']);
// Full figures and body parts from the people group (no heads, faces or hand gestures).
const FIGURE_SUBGROUPS = new Set(['body-parts', 'person-role', 'person-fantasy', 'person-activity',
  'person-sport', 'person-resting']);
// Single entries of other subgroups that show a thing rather than a face or a symbol.
const EXTRA_LABELS = new Set(['ghost', 'alien monster', 'robot', 'footprints', 'fingerprint']);
// Not for a children's product, or a symbol rather than a thing.
const EXCLUDED_SUBGROUPS = new Set(['place-religious']);
const EXCLUDED_LABELS = new Set([
  'sake', 'bottle with popping cork', 'wine glass', 'cocktail glass', 'tropical drink', 'beer mug',
  'clinking beer mugs', 'clinking glasses', 'tumbler glass',
  'cigarette', 'coffin', 'headstone', 'funeral urn', 'dagger', 'crossed swords', 'bomb', 'drop of blood',
  'syringe', 'slot machine', 'zombie', 'man zombie', 'woman zombie', 'supervillain', 'man supervillain',
  'woman supervillain', 'vampire', 'man vampire', 'woman vampire',
  'spade suit', 'heart suit', 'diamond suit', 'club suit', 'muted speaker', 'bell with slash',
  'reminder ribbon', 'high voltage', 'sparkles', 'new moon face', 'first quarter moon face',
  'last quarter moon face', 'full moon face', 'sun with face', 'wind face',
]);

function fileOf(hexcode) {
  const parts = hexcode.toLowerCase().split('-');
  for (const candidate of [parts.join('-'), parts.filter((p) => p !== 'fe0f').join('-')]) {
    if (files.has(candidate)) return candidate;
  }
  return null;
}

const entries = [];
const seen = new Set();
function add(hexcode, base) {
  const file = fileOf(hexcode);
  if (!file || seen.has(file)) return;
  seen.add(file);
  entries.push({ handler: `img-${file}`, base });
}

for (const e of data) {
  if (e.group === undefined) continue;
  const group = meta.groups[e.group];
  const subgroup = meta.subgroups[e.subgroup];
  if (EXCLUDED_SUBGROUPS.has(subgroup) || EXCLUDED_LABELS.has(e.label)) continue;
  const figure = FIGURE_SUBGROUPS.has(subgroup);
  if (!THING_GROUPS.has(group) && !figure && !EXTRA_LABELS.has(e.label)) continue;
  const base = fileOf(e.hexcode);
  if (!base) continue;
  add(e.hexcode, base);
  // Skin-tone variants of figures are distinct pictures of the same thing; they share `base`
  // so that an answer uses every distinct thing before it repeats one in another tone.
  if (figure) for (const s of e.skins ?? []) add(s.hexcode, base);
}

const bases = new Set(entries.map((e) => e.base));
const out = path.join(here, '..', 'assets', 'emoji.json');
writeFileSync(out, JSON.stringify({ source: '@twemoji/svg', things: bases.size, pictures: entries }) + '\n');
console.log(`${entries.length} pictures of ${bases.size} distinct things written to assets/emoji.json`);
