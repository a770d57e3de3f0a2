import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { MAX_COUNT } from '../src/pools.js';
import { codeOf, startService } from './helpers.js';

describe('content endpoint', () => {
  let svc;
  before(async () => { svc = await startService(); });
  after(() => svc.stop());

  test('each query answers count distinct items, fewer when the pool is smaller', async () => {
    // [operation, field, count asked, count expected, key that must be distinct]
    const cases = [
      ['RANDOM_COLUMN_WORDS', 'randomColumnWords', 4, 4, (x) => x],
      ['RANDOM_COLUMN_WORDS', 'randomColumnWords', 50, 10, (x) => x],
      ['RANDOM_SCHOOL_COLUMN_WORDS', 'randomSchoolColumnWords', 9, 4, (x) => x.word],
      ['RANDOM_HISTORIC_DATES', 'randomHistoricDates', 100, 12, (x) => x.eventName],
      ['RANDOM_IMAGES', 'randomImages', 1200, 1200, (x) => x.handler],
      ['RANDOM_ABSTRACT_IMAGES', 'randomAbstractImages', 300, 300, (x) => x.handler],
      ['RANDOM_NAMES', 'randomNames', 20, 20, (x) => x.imageHandler],
    ];
    for (const [op, field, count, expected, key] of cases) {
      const answer = await svc.gql('content', op, { count });
      assert.equal(answer.errors, undefined, op);
      const items = answer.data[field];
      assert.equal(items.length, expected, `${op} count ${count}`);
      assert.equal(new Set(items.map(key)).size, expected, `${op} items are distinct`);
      if (typeof items[0] === 'object') {
        assert.equal(new Set(items.map((x) => x.id ?? x.word)).size, expected, `${op} ids are distinct`);
      }
    }
  });

  test('count is capped and a count of zero or below answers an empty list', async () => {
    const big = await svc.gql('content', 'RANDOM_ABSTRACT_IMAGES', { count: 100000 });
    assert.equal(big.data.randomAbstractImages.length, MAX_COUNT);
    for (const count of [0, -3]) {
      assert.deepEqual((await svc.gql('content', 'RANDOM_COLUMN_WORDS', { count })).data.randomColumnWords, []);
    }
  });

  test('pictures of things use every distinct thing before another tone of the same figure', async () => {
    const { pools } = svc.service;
    const images = pools.images(pools.sizes.things).map((x) => x.handler);
    const catalogue = (await import('../assets/emoji.json', { with: { type: 'json' } })).default.pictures;
    const baseOf = new Map(catalogue.map((p) => [p.handler, p.base]));
    assert.equal(new Set(images.map((h) => baseOf.get(h))).size, pools.sizes.things);
    assert.ok(pools.sizes.pictures >= 1200, 'at least 1,200 distinct pictures');
  });

  test('events fill every placeholder from its slot', async () => {
    const { data } = await svc.gql('content', 'RANDOM_HISTORIC_DATES', { count: 12 });
    for (const { eventName } of data.randomHistoricDates) {
      assert.doesNotMatch(eventName, /[{}]/);
      assert.match(eventName, /^(Хархорин|Дархан|Ховд) хотод (цаг|гүүр) бүтээв$|^(цаг|гүүр) анх (Хархорин|Дархан|Ховд)-д гарав$/);
    }
  });

  test('persons carry Latin and Cyrillic names and a face handler', async () => {
    const { data } = await svc.gql('content', 'RANDOM_NAMES', { count: 3 });
    for (const p of data.randomNames) {
      assert.match(p.enFirstName + p.enLastName, /^[A-Za-z]+$/);
      assert.match(p.mnFirstName + p.mnLastName, /^[\u0400-\u04FF]+$/);
      assert.match(p.imageHandler, /^face-[0-9a-f]{8}$/);
    }
    // With three first names in the pool, three persons never share one.
    assert.equal(new Set(data.randomNames.map((p) => p.enFirstName)).size, 3);
    assert.equal(new Set(data.randomNames.map((p) => p.mnFirstName)).size, 3);
  });

  test('the content endpoint serves only content queries', async () => {
    for (const op of ['SOFTWARE_USER_VERIFY_ACCESS_TOKEN', 'USER_VERIFY_ACCESS_TOKEN']) {
      assert.equal(codeOf(await svc.gql('content', op)), 'GRAPHQL_VALIDATION_FAILED');
    }
  });
});

test('LUMIVO_CONTENT_LANGUAGE=en switches the word and event pools', async () => {
  const svc = await startService({ LUMIVO_CONTENT_LANGUAGE: 'en' });
  try {
    const words = (await svc.gql('content', 'RANDOM_COLUMN_WORDS', { count: 10 })).data.randomColumnWords;
    assert.deepEqual([...words].sort(), ['apple', 'bridge', 'candle', 'drum', 'eagle']);
    const events = (await svc.gql('content', 'RANDOM_HISTORIC_DATES', { count: 100 })).data.randomHistoricDates;
    // 3 × 2 of the first template + 3 × 2 × 2 of the second (the same slot twice takes two different things).
    assert.equal(events.length, 18);
    for (const { eventName } of events) {
      const m = /^The (\w+) and the (\w+) met/.exec(eventName);
      if (m) assert.notEqual(m[1], m[2]);
    }
  } finally {
    await svc.stop();
  }
});
