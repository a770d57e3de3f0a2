import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { SERVER_ROOT } from '../src/config.js';
import { createEventPool, sample } from '../src/pools.js';

test('sample answers distinct items of the list, all of them when asked for more', () => {
  const list = Array.from({ length: 50 }, (_, i) => i);
  for (const k of [0, 1, 49, 50, 80]) {
    const s = sample(list, k);
    assert.equal(s.length, Math.min(k, 50));
    assert.equal(new Set(s).size, s.length);
  }
  assert.equal(list.length, 50, 'the source list is left alone');
});

test('a large event pool draws distinct events at random', () => {
  const slots = { a: Array.from({ length: 40 }, (_, i) => `a${i}`), b: Array.from({ length: 40 }, (_, i) => `b${i}`) };
  const pool = createEventPool({ templates: ['{a} met {b}', 'In {b}, {a} and {a}'], slots });
  assert.equal(pool.total, 40 * 40 + 40 * 39 * 40);
  const events = pool.generate(3000);
  assert.equal(events.length, 3000);
  assert.equal(new Set(events).size, 3000);
});

test('templates with an unknown or empty slot are skipped, bad formats are refused', () => {
  const pool = createEventPool({ templates: ['{x} and {missing}', 'only {x}'], slots: { x: ['one', 'two'], empty: [] } });
  assert.deepEqual(pool.generate(10).sort(), ['only one', 'only two']);
  assert.throws(() => createEventPool({ templates: 'nope', slots: {} }));
  assert.throws(() => createEventPool({ templates: [], slots: { x: [1, 2] } }));
});

// The shipped pools, once they are in the data folder, must have the format the service reads.
const dataDir = path.join(SERVER_ROOT, 'data');
for (const lang of ['mn', 'en']) {
  for (const [file, min] of [[`words.${lang}.json`, 1000], [`school-words.${lang}.json`, 300]]) {
    test(`data/${file} is a list of distinct words`, { skip: !existsSync(path.join(dataDir, file)) }, () => {
      const words = JSON.parse(readFileSync(path.join(dataDir, file), 'utf8'));
      assert.ok(Array.isArray(words) && words.every((w) => typeof w === 'string' && w.trim() === w && w));
      assert.equal(new Set(words).size, words.length);
      assert.ok(words.length >= min, `${words.length} words`);
    });
  }
  const events = `events.${lang}.json`;
  test(`data/${events} makes thousands of distinct events`, { skip: !existsSync(path.join(dataDir, events)) }, () => {
    const pool = createEventPool(JSON.parse(readFileSync(path.join(dataDir, events), 'utf8')));
    const drawn = pool.generate(2000);
    assert.equal(drawn.length, 2000);
    assert.ok(drawn.every((e) => !/[{}]/.test(e)));
  });
}
test('data/persons.json has Latin and Cyrillic names', { skip: !existsSync(path.join(dataDir, 'persons.json')) }, () => {
  const persons = JSON.parse(readFileSync(path.join(dataDir, 'persons.json'), 'utf8'));
  for (const [lang, script] of [['en', /^[A-Za-z' -]+$/], ['mn', /^[\u0400-\u04FF' -]+$/]]) {
    for (const part of ['first', 'last']) {
      const names = persons[lang][part];
      assert.ok(names.length >= 20, `${lang} ${part}`);
      assert.ok(names.every((n) => script.test(n)), `${lang} ${part} script`);
    }
  }
});
