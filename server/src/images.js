// The picture server: PNGs of exactly W × H for every handler the pools hand out.
//   img-<codepoints>  a twemoji picture of a thing
//   abs-<8 hex>       a black-and-white abstract shape, drawn from the seed
//   face-<8 hex>      an open-peeps face, drawn from the handler
import { createHash } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import sharp from 'sharp';
import { createDrawPool } from './draw-pool.js';
import { framedPng, isSeeded, rasterise } from './drawing.js';
import { ByteLru } from './lru.js';
import { openPictureStore } from './picture-store.js';
import { ownBuffer } from './png.js';

const require = createRequire(import.meta.url);
const TWEMOJI_DIR = path.dirname(require.resolve('@twemoji/svg/package.json'));
const TWEMOJI_SIZE = 36; // every twemoji SVG has a 36 × 36 view box
const STRIP_PIXELS = 400_000; // largest strip of things drawn in one go
const STRIPS_AT_ONCE = Math.max(2, os.availableParallelism());

export const MIN_SIZE = 16;
export const MAX_SIZE = 1024;
// The sizes the application asks for: pictures of things at these sizes are drawn ahead of time
// and kept on disk.
export const PRERENDER_SIZES = [100, 150];
// Pixels being drawn at once, over every request: four pictures of the largest size, or hundreds
// of small ones (which go onto shared strips). The rest wait their turn, so that a burst of
// large pictures cannot take memory without bound.
export const RENDER_PIXELS = 4 * MAX_SIZE * MAX_SIZE;
// What a cached picture holds beyond its bytes: the Buffer object, its key and its cache entry.
const CACHE_ENTRY_BYTES = 320;
/** The memory a cached picture keeps: all of the memory its bytes lie in, and its entry. */
export const heldBytes = (png) => png.buffer.byteLength + CACHE_ENTRY_BYTES;
// A picture that is a view into larger memory (a slab shared with other small buffers) is
// copied before it is cached, so that the cache keeps only its own bytes alive.
const ownBytes = (png) => (png.byteOffset === 0 && png.buffer.byteLength === png.length ? png : ownBuffer([png]));
// Changes whenever the drawing changes, so that pictures kept on disk are drawn anew.
const RENDERER_VERSION = 'things-1';

/** Runs jobs that each take a share (pixels) of a budget, in the order they come. */
function createRenderGate(budget) {
  const waiting = [];
  let used = 0;
  function next() {
    while (waiting.length && used + waiting[0].share <= budget) {
      const job = waiting.shift();
      used += job.share;
      Promise.resolve()
        .then(job.fn)
        .then(job.resolve, job.reject)
        .finally(() => {
          used -= job.share;
          next();
        });
    }
  }
  return {
    run(share, fn) {
      return new Promise((resolve, reject) => {
        waiting.push({ share: Math.min(share, budget), fn, resolve, reject });
        next();
      });
    },
    get used() {
      return used;
    },
    get waiting() {
      return waiting.length;
    },
  };
}

/**
 * The pictures of every handler. `storeDir`, when given, is the folder of the pictures of
 * things kept on disk at the PRERENDER_SIZES.
 */
export function createPictureServer({
  emojiHandlers, cacheBytes, storeDir, storeBytes = Infinity, onStoreFull, renderPixels = RENDER_PIXELS, drawThreads,
}) {
  const drawPool = createDrawPool({ threads: drawThreads });
  const cache = new ByteLru(cacheBytes, heldBytes);
  const pending = new Map();
  const gate = createRenderGate(renderPixels);
  const stats = { fallbacks: 0, strips: 0, picturesOnStrips: 0, renders: 0, diskHits: 0, mostPixelsAtOnce: 0 };
  const twemojiVersion = JSON.parse(readFileSync(path.join(TWEMOJI_DIR, 'package.json'), 'utf8')).version;
  const store = storeDir
    ? openPictureStore(storeDir, createHash('sha256').update(`${RENDERER_VERSION} twemoji ${twemojiVersion}`).digest('hex').slice(0, 16),
      { maxBytes: storeBytes, onFull: onStoreFull })
    : null;
  const kept = (handler, width, height) =>
    store && width === height && PRERENDER_SIZES.includes(width) && emojiHandlers.has(handler);

  // The twemoji sources of every thing, read together the first time one is needed: one pass of
  // synchronous reads costs far less than thousands of separate asynchronous ones.
  let emojiSources;
  function emojiSvg(handler) {
    if (!emojiSources) {
      emojiSources = new Map();
      for (const h of emojiHandlers) emojiSources.set(h, readFileSync(path.join(TWEMOJI_DIR, `${h.slice(4)}.svg`), 'utf8'));
    }
    return emojiSources.get(handler);
  }

  const fallback = () => { stats.fallbacks += 1; };
  const thingSource = (handler, size) => ({ svg: Buffer.from(emojiSvg(handler)), density: (72 * size) / TWEMOJI_SIZE, opaque: false });

  // Pictures of things are drawn together on strips: the SVG loader has a fixed cost per
  // document that is larger than drawing a small picture. At most one strip per core is drawn at
  // a time; whatever is asked for meanwhile waits and goes onto the next strip.
  const waiting = new Map(); // side -> jobs
  let drawing = 0;

  function queueThing(handler, side) {
    return new Promise((resolve, reject) => {
      if (!waiting.has(side)) waiting.set(side, []);
      waiting.get(side).push({ handler, resolve, reject });
      if (drawing < STRIPS_AT_ONCE) setImmediate(drawNext);
    });
  }

  function drawNext() {
    while (drawing < STRIPS_AT_ONCE && waiting.size) {
      const [side, jobs] = waiting.entries().next().value;
      const perStrip = Math.max(1, Math.min(32, Math.floor(STRIP_PIXELS / (side * side))));
      const batch = jobs.splice(0, perStrip);
      if (!jobs.length) waiting.delete(side);
      drawing += 1;
      drawStrip(batch, side)
        .catch((err) => batch.forEach((job) => job.reject(err)))
        .finally(() => {
          drawing -= 1;
          drawNext();
        });
    }
  }

  async function drawStrip(jobs, side) {
    const svgs = jobs.map((job) => emojiSvg(job.handler));
    if (jobs.length === 1) {
      const svg = Buffer.from(svgs[0]);
      jobs[0].resolve(await rasterise({ svg, density: (72 * side) / TWEMOJI_SIZE, opaque: false }, side, fallback));
      return;
    }
    stats.strips += 1;
    stats.picturesOnStrips += jobs.length;
    const inner = svgs.map((svg, k) => svg.replace('<svg ', `<svg x="${k * side}" y="0" width="${side}" height="${side}" `));
    const strip = `<svg xmlns="http://www.w3.org/2000/svg" width="${jobs.length * side}" height="${side}">${inner.join('')}</svg>`;
    const drawn = await sharp(Buffer.from(strip)).ensureAlpha().raw().toBuffer({ resolveWithObject: true }).catch(() => null);
    if (!drawn || drawn.info.width !== jobs.length * side || drawn.info.height !== side || drawn.info.channels !== 4) {
      // Should a strip ever fail, each picture is drawn alone so that one cannot spoil the others.
      await Promise.all(jobs.map((job) => drawStrip([job], side).catch((err) => job.reject(err))));
      return;
    }
    const { data, info } = drawn;
    const rowBytes = info.width * 4;
    const tileRow = side * 4;
    jobs.forEach((job, k) => {
      const tile = Buffer.allocUnsafe(side * tileRow);
      for (let y = 0; y < side; y++) data.copy(tile, y * tileRow, y * rowBytes + k * tileRow, y * rowBytes + (k + 1) * tileRow);
      job.resolve(tile);
    });
  }

  // Draws the picture as a square of the shorter side, centred on a W × H canvas that is
  // transparent for things and white for the seeded kinds, which the drawing threads draw.
  async function render(handler, width, height) {
    if (isSeeded(handler)) {
      const drawn = await drawPool.draw(handler, width, height);
      if (drawn.fallback) fallback();
      return drawn.png;
    }
    if (!emojiHandlers.has(handler)) return null;
    const side = Math.min(width, height);
    // The few twemoji with their own element ids are drawn alone so that the ids cannot clash.
    const data = emojiSvg(handler).includes(' id=')
      ? await rasterise(thingSource(handler, side), side, fallback)
      : await queueThing(handler, side);
    return framedPng(data, side, width, height, false);
  }

  // Draws a picture in its turn; a picture of things at a kept size also goes to disk.
  async function draw(handler, width, height) {
    const png = await gate.run(width * height, () => {
      stats.mostPixelsAtOnce = Math.max(stats.mostPixelsAtOnce, gate.used);
      stats.renders += 1;
      return render(handler, width, height);
    });
    if (png && kept(handler, width, height)) await store.write(handler, width, height, png).catch(() => {});
    return png;
  }

  const known = (handler) => emojiHandlers.has(handler) || isSeeded(handler);

  async function load(handler, width, height, remember) {
    if (!known(handler)) return null; // answered at once, without waiting for a turn to draw
    if (kept(handler, width, height)) {
      const stored = await store.read(handler, width, height).catch(() => null);
      if (stored) {
        stats.diskHits += 1;
        if (remember) cache.put(`${width}/${height}/${handler}`, ownBytes(stored));
        return stored;
      }
    }
    const png = await draw(handler, width, height);
    // Cached here, once for every request that waited on this drawing.
    if (png && remember) cache.put(`${width}/${height}/${handler}`, ownBytes(png));
    return png;
  }

  /** The PNG for a handler at W × H, or null for an unknown handler. */
  function picture(handler, width, height, { remember = true } = {}) {
    const key = `${width}/${height}/${handler}`;
    const cached = cache.peek(key);
    if (cached) return Promise.resolve(cached);
    let job = pending.get(key);
    if (!job) {
      job = load(handler, width, height, remember).finally(() => pending.delete(key));
      pending.set(key, job);
    }
    return job;
  }

  /**
   * Draws every picture of a thing at the kept sizes that is not on disk yet, a strip at a time
   * with a rest after each, so that requests meanwhile (sign-ins above all) are served between
   * strips. Resolves the number drawn.
   */
  async function prerender() {
    if (!store) return 0;
    let drawn = 0;
    for (const size of PRERENDER_SIZES) {
      const stored = store.stored(size, size);
      const missing = [...emojiHandlers].filter((h) => !stored.has(h));
      const perStrip = Math.max(1, Math.min(32, Math.floor(STRIP_PIXELS / (size * size))));
      for (let i = 0; i < missing.length && !store.full; i += perStrip) {
        const batch = missing.slice(i, i + perStrip);
        const started = performance.now();
        await Promise.all(batch.map((h) => picture(h, size, size, { remember: false })));
        drawn += batch.length;
        // As long again at rest: the drawing takes about half of what the machine has to spare.
        await new Promise((resolve) => setTimeout(resolve, Math.min(100, performance.now() - started)));
      }
    }
    return drawn;
  }

  function toDraw() {
    if (!store) return 0;
    return PRERENDER_SIZES.reduce((sum, size) => {
      const stored = store.stored(size, size);
      return sum + [...emojiHandlers].filter((h) => !stored.has(h)).length;
    }, 0);
  }

  return { picture, prerender, toDraw, cache, stats, store, close: () => drawPool.close() };
}
