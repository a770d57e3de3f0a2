// The picture server: PNGs of exactly W × H for every handler the pools hand out.
//   img-<codepoints>  a twemoji picture of a thing
//   abs-<8 hex>       a black-and-white abstract shape, drawn from the seed
//   face-<8 hex>      an open-peeps face, drawn from the handler
import { createAvatar } from '@dicebear/core';
import { openPeeps } from '@dicebear/collection';
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import path from 'node:path';
import sharp from 'sharp';
import { abstractSvg } from './abstract.js';

const require = createRequire(import.meta.url);
const TWEMOJI_DIR = path.dirname(require.resolve('@twemoji/svg/package.json'));
const TWEMOJI_SIZE = 36; // every twemoji SVG has a 36 × 36 view box

export const MIN_SIZE = 16;
export const MAX_SIZE = 1024;

const TRANSPARENT = { r: 255, g: 255, b: 255, alpha: 0 };
const WHITE = { r: 255, g: 255, b: 255, alpha: 1 };
const FACE_BACKGROUNDS = ['b6e3f4', 'c0aede', 'd1d4f9', 'ffd5dc', 'ffdfbf', 'c8f0d2'];

sharp.cache(false); // we keep our own cache of finished PNGs

/** A byte-bounded cache of rendered pictures, least recently used out first. */
class PictureCache {
  constructor(maxBytes) {
    this.maxBytes = maxBytes;
    this.bytes = 0;
    this.map = new Map();
  }
  get(key) {
    const value = this.map.get(key);
    if (value) {
      this.map.delete(key);
      this.map.set(key, value);
    }
    return value;
  }
  set(key, value) {
    if (value.length > this.maxBytes) return;
    this.map.set(key, value);
    this.bytes += value.length;
    for (const [oldKey, old] of this.map) {
      if (this.bytes <= this.maxBytes) break;
      this.map.delete(oldKey);
      this.bytes -= old.length;
    }
  }
}

export function createPictureServer({ emojiHandlers, cacheBytes }) {
  const cache = new PictureCache(cacheBytes);
  const pending = new Map();
  const emojiSvgs = new Map();

  async function source(handler, size) {
    if (handler.startsWith('img-')) {
      if (!emojiHandlers.has(handler)) return null;
      let svg = emojiSvgs.get(handler);
      if (!svg) {
        svg = await readFile(path.join(TWEMOJI_DIR, `${handler.slice(4)}.svg`));
        emojiSvgs.set(handler, svg);
      }
      return { svg, density: (72 * size) / TWEMOJI_SIZE, background: TRANSPARENT };
    }
    if (/^abs-[0-9a-f]{8}$/.test(handler)) {
      return { svg: Buffer.from(abstractSvg(parseInt(handler.slice(4), 16), size)), density: 72, background: WHITE };
    }
    if (/^face-[0-9a-f]{8}$/.test(handler)) {
      const seed = parseInt(handler.slice(5), 16);
      const svg = createAvatar(openPeeps, {
        seed: handler,
        size,
        backgroundColor: [FACE_BACKGROUNDS[seed % FACE_BACKGROUNDS.length]],
      }).toString();
      return { svg: Buffer.from(svg), density: 72, background: WHITE };
    }
    return null;
  }

  async function render(handler, width, height) {
    const src = await source(handler, Math.max(width, height));
    if (!src) return null;
    return sharp(src.svg, { density: src.density })
      .resize(width, height, { fit: 'contain', background: src.background })
      .png({ compressionLevel: 1, adaptiveFiltering: false })
      .toBuffer();
  }

  /** The PNG for a handler at W × H, or null for an unknown handler. */
  async function picture(handler, width, height) {
    const key = `${width}/${height}/${handler}`;
    const cached = cache.get(key);
    if (cached) return cached;
    let job = pending.get(key);
    if (!job) {
      job = render(handler, width, height).finally(() => pending.delete(key));
      pending.set(key, job);
    }
    const png = await job;
    if (png) cache.set(key, png);
    return png;
  }

  /** Renders every thing picture at one size ahead of time (setting LUMIVO_PREWARM_IMAGES). */
  async function prewarm(width, height) {
    const handlers = [...emojiHandlers];
    for (let i = 0; i < handlers.length; i += 8) {
      await Promise.all(handlers.slice(i, i + 8).map((h) => picture(h, width, height)));
    }
  }

  return { picture, prewarm, cache };
}
