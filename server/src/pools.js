// Content pools: words, school words, generated historic events, pictures, abstract pictures
// and persons. Every draw answers distinct items in random order.
import { createHash, randomBytes } from 'node:crypto';
import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { SERVER_ROOT } from './config.js';

export const MAX_COUNT = 5000;

export function clampCount(count) {
  if (!Number.isInteger(count) || count <= 0) return 0;
  return Math.min(count, MAX_COUNT);
}

/** k distinct items of `items` in random order (all of them, shuffled, when k ≥ length). */
export function sample(items, k) {
  const copy = items.slice();
  const n = Math.min(k, copy.length);
  for (let i = 0; i < n; i++) {
    const j = i + Math.floor(Math.random() * (copy.length - i));
    [copy[i], copy[j]] = [copy[j], copy[i]];
  }
  copy.length = n;
  return copy;
}

function readJson(file, warn) {
  if (!existsSync(file)) {
    warn(`content pool ${path.basename(file)} is missing; its queries answer empty lists`);
    return undefined;
  }
  return JSON.parse(readFileSync(file, 'utf8'));
}

function distinctStrings(value, name) {
  if (!Array.isArray(value) || value.some((v) => typeof v !== 'string')) {
    throw new Error(`${name} must be a JSON array of strings`);
  }
  return [...new Set(value.map((v) => v.trim()).filter(Boolean))];
}

const PLACEHOLDER = /\{([A-Za-z0-9_]+)\}/g;

/** Event generator over { templates, slots }; see generate() for the distinctness rule. */
export function createEventPool(source, name = 'events') {
  if (!source || !Array.isArray(source.templates) || typeof source.slots !== 'object' || source.slots === null) {
    throw new Error(`${name} must be an object with "templates" and "slots"`);
  }
  const slots = {};
  for (const [slot, items] of Object.entries(source.slots)) slots[slot] = distinctStrings(items, `${name} slot ${slot}`);
  const templates = [];
  for (const text of distinctStrings(source.templates, `${name} templates`)) {
    const parts = text.split(PLACEHOLDER); // even indexes: literal text, odd: slot names
    const names = parts.filter((_, i) => i % 2 === 1);
    if (names.some((slot) => !slots[slot]?.length)) continue; // a template with an empty or unknown slot is unusable
    // The same slot twice in one template takes different items where the slot has enough of them.
    const uses = new Map();
    for (const slot of names) uses.set(slot, (uses.get(slot) ?? 0) + 1);
    const distinct = new Set([...uses].filter(([slot, m]) => slots[slot].length >= m).map(([slot]) => slot));
    let combos = 1;
    for (const [slot, m] of uses) {
      const n = slots[slot].length;
      for (let i = 0; i < m; i++) combos *= distinct.has(slot) ? n - i : n;
    }
    templates.push({ parts, names, distinct, combos });
  }
  const total = templates.reduce((sum, t) => sum + t.combos, 0);
  const cumulative = [];
  templates.reduce((sum, t) => (cumulative.push(sum + t.combos), sum + t.combos), 0);

  // A template chosen in proportion to how many events it can make.
  function pickTemplate() {
    const r = Math.random() * total;
    let lo = 0;
    let hi = cumulative.length - 1;
    while (lo < hi) {
      const mid = (lo + hi) >> 1;
      if (cumulative[mid] > r) hi = mid;
      else lo = mid + 1;
    }
    return templates[lo];
  }

  const text = (template, indices) =>
    template.parts
      .map((part, i) => (i % 2 === 0 ? part : slots[part][indices[(i - 1) / 2]]))
      .join('')
      .replace(/\s+/g, ' ')
      .trim();

  function allowed(template, indices) {
    const seen = new Set();
    for (let k = 0; k < indices.length; k++) {
      const slot = template.names[k];
      if (!template.distinct.has(slot)) continue;
      const key = `${slot}\u0000${indices[k]}`;
      if (seen.has(key)) return false;
      seen.add(key);
    }
    return true;
  }

  function randomText(template) {
    const indices = [];
    const taken = new Map();
    for (const slot of template.names) {
      const n = slots[slot].length;
      const used = taken.get(slot) ?? new Set();
      taken.set(slot, used);
      let index = Math.floor(Math.random() * n);
      if (template.distinct.has(slot)) while (used.has(index)) index = (index + 1) % n;
      used.add(index);
      indices.push(index);
    }
    return text(template, indices);
  }

  function enumerateAll() {
    const out = new Set();
    for (const template of templates) {
      const counters = template.names.map(() => 0);
      for (;;) {
        if (allowed(template, counters)) out.add(text(template, counters));
        let d = counters.length - 1;
        for (; d >= 0; d--) {
          if (++counters[d] < slots[template.names[d]].length) break;
          counters[d] = 0;
        }
        if (d < 0) break;
      }
    }
    return [...out];
  }

  return {
    total,
    generate(count) {
      if (count <= 0 || templates.length === 0) return [];
      // A small pool is listed whole; a large one is drawn from at random.
      if (total <= 50000 && total <= count * 4) return sample(enumerateAll(), count);
      const out = new Set();
      for (let attempts = 0; out.size < count && attempts < count * 50 + 1000; attempts++) {
        out.add(randomText(pickTemplate()));
      }
      return [...out];
    },
  };
}

export const eventId = (text) => `ev-${createHash('sha256').update(text).digest('hex').slice(0, 16)}`;

function seedHandlers(prefix, count) {
  const seeds = new Set();
  while (seeds.size < count) {
    const bytes = randomBytes(4 * (count - seeds.size));
    for (let i = 0; i < bytes.length && seeds.size < count; i += 4) seeds.add(bytes.toString('hex', i, i + 4));
  }
  return [...seeds].map((s) => `${prefix}-${s}`);
}

export function loadEmojiCatalogue(file = path.join(SERVER_ROOT, 'assets', 'emoji.json')) {
  const { pictures } = JSON.parse(readFileSync(file, 'utf8'));
  const byBase = new Map();
  for (const p of pictures) {
    if (!byBase.has(p.base)) byBase.set(p.base, []);
    byBase.get(p.base).push(p.handler);
  }
  return { handlers: new Set(pictures.map((p) => p.handler)), groups: [...byBase.values()] };
}

export function loadPools({ poolDir, contentLanguage }, warn = () => {}) {
  const file = (name) => path.join(poolDir, name);
  const words = distinctStrings(readJson(file(`words.${contentLanguage}.json`), warn) ?? [], 'words');
  const schoolWords = distinctStrings(readJson(file(`school-words.${contentLanguage}.json`), warn) ?? [], 'school words');
  const eventsSpec = readJson(file(`events.${contentLanguage}.json`), warn) ?? { templates: [], slots: {} };
  const events = createEventPool(eventsSpec, `events.${contentLanguage}.json`);
  const personsSpec = readJson(file('persons.json'), warn) ?? {};
  const persons = {};
  for (const lang of ['en', 'mn']) {
    persons[lang] = {
      first: distinctStrings(personsSpec[lang]?.first ?? [], `persons ${lang} first`),
      last: distinctStrings(personsSpec[lang]?.last ?? [], `persons ${lang} last`),
    };
  }
  const emoji = loadEmojiCatalogue();

  function names(list, count) {
    // Distinct names while the list lasts, then repeats in a new random order.
    const out = [];
    while (out.length < count && list.length) out.push(...sample(list, count - out.length));
    return out;
  }

  return {
    sizes: {
      words: words.length,
      schoolWords: schoolWords.length,
      events: events.total,
      pictures: emoji.handlers.size,
      things: emoji.groups.length,
    },
    emojiHandlers: emoji.handlers,
    words: (count) => sample(words, clampCount(count)),
    schoolWords: (count) => sample(schoolWords, clampCount(count)).map((word) => ({ word })),
    events: (count) => events.generate(clampCount(count)).map((eventName) => ({ id: eventId(eventName), eventName })),
    images(count) {
      const n = clampCount(count);
      // One picture of each distinct thing first; other tones of the same figure only after that.
      const groups = sample(emoji.groups, emoji.groups.length);
      const chosen = groups.slice(0, n).map((g) => g[Math.floor(Math.random() * g.length)]);
      if (chosen.length < n) {
        const taken = new Set(chosen);
        const rest = groups.flat().filter((h) => !taken.has(h));
        chosen.push(...sample(rest, n - chosen.length));
      }
      return chosen.map((handler) => ({ id: handler, handler }));
    },
    abstractImages: (count) => seedHandlers('abs', clampCount(count)).map((handler) => ({ id: handler, handler })),
    persons(count) {
      const n = clampCount(count);
      const { en, mn } = persons;
      if (!en.first.length || !en.last.length || !mn.first.length || !mn.last.length) return [];
      const enFirst = names(en.first, n);
      const enLast = names(en.last, n);
      const mnFirst = names(mn.first, n);
      const mnLast = names(mn.last, n);
      return seedHandlers('face', n).map((imageHandler, i) => ({
        id: `person-${imageHandler.slice(5)}`,
        enFirstName: enFirst[i],
        enLastName: enLast[i],
        imageHandler,
        mnFirstName: mnFirst[i],
        mnLastName: mnLast[i],
      }));
    },
  };
}
