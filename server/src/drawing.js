// Drawing of the pictures made from a seed (abstract shapes and faces): the SVG, its pixels and
// the PNG. Shared by the service's thread and the drawing threads (draw-pool.js), which run it
// side by side so that thousands of distinct pictures are not drawn one after another on the
// thread that also answers sign-ins.
import sharp from 'sharp';
import { abstractSvg } from './abstract.js';
import { encodePng } from './png.js';

export const TRANSPARENT = { r: 255, g: 255, b: 255, alpha: 0 };
const FACE_BACKGROUNDS = ['b6e3f4', 'c0aede', 'd1d4f9', 'ffd5dc', 'ffdfbf', 'c8f0d2'];

sharp.cache(false); // finished PNGs are cached by the picture server

export const isAbstract = (handler) => /^abs-[0-9a-f]{8}$/.test(handler);
export const isFace = (handler) => /^face-[0-9a-f]{8}$/.test(handler);
export const isSeeded = (handler) => isAbstract(handler) || isFace(handler);

// The face styles load only when the first face is asked for: they take a while to load.
let faceArtLoad;
function faceArt() {
  faceArtLoad ??= Promise.all([import('@dicebear/core'), import('@dicebear/collection')]).then(([core, collection]) => ({
    createAvatar: core.createAvatar,
    openPeeps: collection.openPeeps,
  }));
  return faceArtLoad;
}

/** The opaque square SVG of a seeded handler at `size` pixels, or null for another handler. */
export async function seededSource(handler, size) {
  if (isAbstract(handler)) {
    return { svg: Buffer.from(abstractSvg(parseInt(handler.slice(4), 16), size)), density: 72, opaque: true };
  }
  if (isFace(handler)) {
    const { createAvatar, openPeeps } = await faceArt();
    const seed = parseInt(handler.slice(5), 16);
    const svg = createAvatar(openPeeps, {
      seed: handler,
      size,
      backgroundColor: [FACE_BACKGROUNDS[seed % FACE_BACKGROUNDS.length]],
    }).toString();
    return { svg: Buffer.from(svg), density: 72, opaque: true };
  }
  return null;
}

/**
 * Square raw pixels (RGB when opaque, else RGBA) of one drawing. `fallback` is called when
 * rounding of the density left it a pixel off and it had to be fitted.
 */
export async function rasterise(src, side, fallback = () => {}) {
  let { data, info } = await sharp(src.svg, { density: src.density }).ensureAlpha().raw().toBuffer({ resolveWithObject: true });
  if (info.width !== side || info.height !== side || info.channels !== 4) {
    fallback();
    ({ data } = await sharp(data, { raw: info }).resize(side, side, { fit: 'contain', background: TRANSPARENT })
      .ensureAlpha().raw().toBuffer({ resolveWithObject: true }));
  }
  return src.opaque ? overWhite(data) : data;
}

/**
 * RGB of RGBA pixels laid over white. Done here rather than by sharp's flatten, which costs more
 * than drawing a small picture; the seeded drawings are opaque but at their anti-aliased edges.
 */
export function overWhite(rgba) {
  const rgb = Buffer.allocUnsafe((rgba.length / 4) * 3);
  for (let i = 0, o = 0; i < rgba.length; i += 4, o += 3) {
    const a = rgba[i + 3];
    if (a === 255) {
      rgb[o] = rgba[i];
      rgb[o + 1] = rgba[i + 1];
      rgb[o + 2] = rgba[i + 2];
    } else {
      const rest = 255 * (255 - a);
      rgb[o] = Math.round((rgba[i] * a + rest) / 255);
      rgb[o + 1] = Math.round((rgba[i + 1] * a + rest) / 255);
      rgb[o + 2] = Math.round((rgba[i + 2] * a + rest) / 255);
    }
  }
  return rgb;
}

/** PNG of a square of `side` pixels centred on a W × H canvas (white when opaque, else clear). */
export function framedPng(data, side, width, height, opaque) {
  const channels = opaque ? 3 : 4;
  if (width !== side || height !== side) {
    const canvas = Buffer.alloc(width * height * channels, opaque ? 255 : 0);
    const left = Math.floor((width - side) / 2);
    const top = Math.floor((height - side) / 2);
    for (let y = 0; y < side; y++) {
      data.copy(canvas, ((top + y) * width + left) * channels, y * side * channels, (y + 1) * side * channels);
    }
    data = canvas;
  }
  return encodePng(data, width, height, channels);
}

/** The PNG of a seeded handler at W × H, or null for another handler. */
export async function drawSeeded(handler, width, height, fallback) {
  const side = Math.min(width, height);
  const src = await seededSource(handler, side);
  if (!src) return null;
  return framedPng(await rasterise(src, side, fallback), side, width, height, true);
}
