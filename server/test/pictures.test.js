// The picture server's memory cache, its cap on drawing, and the pictures it keeps on disk.
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, describe, test } from 'node:test';
import sharp from 'sharp';
import { createDrawPool } from '../src/draw-pool.js';
import { createPictureServer, heldBytes } from '../src/images.js';
import { isWholePng } from '../src/picture-store.js';
import { loadEmojiCatalogue } from '../src/pools.js';

const { handlers: allThings } = loadEmojiCatalogue();
const things = new Set([...allThings].filter((h) => !h.includes('-', 4)).slice(0, 3));

describe('memory cache and drawing', () => {
  test('requests waiting on one drawing count its picture once', async () => {
    const server = createPictureServer({ emojiHandlers: allThings, cacheBytes: 1024 * 1024 });
    const pngs = await Promise.all(Array.from({ length: 20 }, () => server.picture('abs-0000002a', 64, 64)));
    assert.equal(server.stats.renders, 1);
    assert.equal(server.cache.size, 1);
    assert.equal(server.cache.bytes, heldBytes(pngs[0]));
  });

  test('the cache counts the memory its pictures really keep, and stays within it', async () => {
    const cacheBytes = 64 * 1024;
    const server = createPictureServer({ emojiHandlers: allThings, cacheBytes });
    const handlers = Array.from({ length: 400 }, (_, i) => `abs-${(0x200 + i).toString(16).padStart(8, '0')}`);
    for (let i = 0; i < handlers.length; i += 50) await Promise.all(handlers.slice(i, i + 50).map((h) => server.picture(h, 16, 16)));
    const held = [...server.cache.map.values()].map((e) => e.value);
    assert.ok(held.length > 50, `${held.length} pictures cached`);
    // Each cached picture is memory of its own, not a view into a slab shared with others.
    for (const png of held) assert.equal(png.buffer.byteLength, png.length);
    assert.equal(server.cache.bytes, held.reduce((sum, png) => sum + heldBytes(png), 0));
    assert.ok(server.cache.bytes <= cacheBytes);
  });

  test('after bursts of identical requests, a cache with room for every picture twice still holds them all', async () => {
    const handlers = Array.from({ length: 30 }, (_, i) => `abs-${(i + 1).toString(16).padStart(8, '0')}`);
    const sizes = await Promise.all(handlers.map((h) => createPictureServer({ emojiHandlers: allThings, cacheBytes: 0 }).picture(h, 64, 64)));
    const room = 2 * sizes.reduce((sum, png) => sum + png.length, 0);
    const server = createPictureServer({ emojiHandlers: allThings, cacheBytes: room });
    await Promise.all(handlers.flatMap((h) => [1, 2, 3, 4].map(() => server.picture(h, 64, 64))));
    assert.equal(server.stats.renders, handlers.length);
    await Promise.all(handlers.map((h) => server.picture(h, 64, 64)));
    assert.equal(server.stats.renders, handlers.length, 'the second pass was served from the cache');
  });

  test('a burst of large pictures is drawn a few at a time', async () => {
    const budget = 2 * 256 * 256;
    const server = createPictureServer({ emojiHandlers: allThings, cacheBytes: 0, renderPixels: budget });
    const handlers = Array.from({ length: 8 }, (_, i) => `abs-${(0x100 + i).toString(16).padStart(8, '0')}`);
    const pngs = await Promise.all([...handlers.map((h) => server.picture(h, 256, 256)), server.picture('face-0000abcd', 256, 256)]);
    assert.equal(server.stats.renders, 9);
    assert.ok(server.stats.mostPixelsAtOnce <= budget, `${server.stats.mostPixelsAtOnce} pixels at once`);
    for (const png of pngs) assert.deepEqual([(await sharp(png).metadata()).width, isWholePng(png)], [256, true]);
  });
});

describe('drawing threads', () => {
  test('draw the same seeded pictures as this thread, side by side, opaque and of the size asked', async () => {
    const here = createDrawPool({ threads: 0 });
    const threads = createDrawPool({ threads: 2 });
    after(() => threads.close());
    const cases = [['abs-0000002a', 150, 150], ['abs-deadbeef', 120, 90], ['face-0000beef', 120, 120], ['face-00c0ffee', 64, 100]];
    const drawn = await Promise.all(cases.map(([h, w, hh]) => threads.draw(h, w, hh)));
    for (const [k, [handler, width, height]] of cases.entries()) {
      const mine = await here.draw(handler, width, height);
      assert.ok(drawn[k].png.equals(mine.png), `${handler} at ${width} × ${height}`);
      const meta = await sharp(drawn[k].png).metadata();
      assert.deepEqual([meta.width, meta.height, meta.channels], [width, height, 3], handler);
    }
    // Drawn over white, not on a black or clear ground: the corner of a shape is white.
    const { data } = await sharp(drawn[0].png).raw().toBuffer({ resolveWithObject: true });
    assert.deepEqual([...data.subarray(0, 3)], [255, 255, 255]);
    assert.equal((await threads.draw('img-1f600', 16, 16)).png, null, 'only seeded pictures are drawn there');
  });
});

describe('pictures kept on disk', () => {
  const dir = mkdtempSync(path.join(tmpdir(), 'lumivo-pictures-'));
  after(() => rmSync(dir, { recursive: true, force: true }));
  const serve = () => createPictureServer({ emojiHandlers: things, cacheBytes: 1024 * 1024, storeDir: dir });

  test('pictures of things are drawn ahead at 100 and 150, privately, and served from disk after a restart', async () => {
    const first = serve();
    assert.equal(first.toDraw(), 2 * things.size);
    assert.equal(await first.prerender(), 2 * things.size);
    assert.equal(first.toDraw(), 0);
    assert.equal(statSync(dir).mode & 0o777, 0o700);
    for (const size of ['100x100', '150x150']) {
      assert.equal(statSync(path.join(dir, size)).mode & 0o777, 0o700);
      const files = readdirSync(path.join(dir, size));
      assert.equal(files.length, things.size, size);
      for (const file of files) assert.equal(statSync(path.join(dir, size, file)).mode & 0o777, 0o600, file);
    }
    const again = serve();
    const [handler] = things;
    for (const size of [100, 150]) {
      const png = await again.picture(handler, size, size);
      assert.deepEqual(await sharp(png).metadata().then((m) => [m.width, m.height]), [size, size]);
      assert.ok(png.equals(await first.picture(handler, size, size)));
    }
    assert.equal(again.stats.renders, 0);
    assert.equal(again.stats.diskHits, 2);
    // Other sizes are drawn when asked and not kept on disk.
    await again.picture(handler, 120, 120);
    assert.equal(again.stats.renders, 1);
    assert.ok(!existsSync(path.join(dir, '120x120')));
  });

  test('the pictures kept on disk are bounded: the pre-render stops, says why once, and pictures are still served', async () => {
    const own = mkdtempSync(path.join(tmpdir(), 'lumivo-pictures-'));
    const reasons = [];
    try {
      const one = (await createPictureServer({ emojiHandlers: things, cacheBytes: 0 }).picture([...things][0], 100, 100)).length;
      const server = createPictureServer({
        emojiHandlers: things, cacheBytes: 0, storeDir: own, storeBytes: 2 * one + 10, onStoreFull: (r) => reasons.push(r),
      });
      const drawn = await server.prerender();
      assert.ok(drawn < 2 * things.size, `${drawn} drawn`);
      assert.equal(reasons.length, 1);
      assert.match(server.store.full, /limit/);
      const kept = ['100x100', '150x150'].flatMap((size) => readdirSync(path.join(own, size)).map((f) => statSync(path.join(own, size, f)).size));
      assert.ok(kept.reduce((a, b) => a + b, 0) <= 2 * one + 10, `${kept} bytes kept`);
      assert.ok(isWholePng(await server.picture([...things][2], 150, 150)));
      assert.equal(reasons.length, 1);
    } finally {
      rmSync(own, { recursive: true, force: true });
    }
  });

  test('a half-written or damaged file is never served', async () => {
    const [handler, other] = things;
    const file = path.join(dir, '100x100', `${handler}.png`);
    const whole = await serve().picture(handler, 100, 100);
    writeFileSync(file, whole.subarray(0, whole.length >> 1)); // as if cut off halfway
    writeFileSync(path.join(dir, '100x100', `${other}.png.123.abcd.tmp`), whole.subarray(0, 10));
    const server = serve();
    const png = await server.picture(handler, 100, 100);
    assert.ok(isWholePng(png));
    assert.equal(server.stats.renders, 1, 'drawn anew');
    assert.ok(isWholePng((await import('node:fs')).readFileSync(file)), 'and stored whole');
    assert.ok(!readdirSync(path.join(dir, '100x100')).some((f) => f.endsWith('.tmp')), 'left-over temporary files are removed');
    assert.ok(isWholePng(await server.picture(other, 100, 100)));
  });

  test('pictures drawn by an earlier renderer are thrown away', async () => {
    writeFileSync(path.join(dir, 'version'), 'an-older-renderer\n');
    const server = serve();
    assert.equal(server.toDraw(), 2 * things.size);
  });
});
