// A small PNG writer for 8-bit RGB or RGBA pixels. Rendering stays with sharp; writing the file
// here skips a second trip through the image pipeline, which for small pictures costs more than
// the drawing itself.
import { promisify } from 'node:util';
import zlib from 'node:zlib';

const deflate = promisify(zlib.deflate);
const SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, 'latin1');
  data.copy(out, 8);
  out.writeUInt32BE(zlib.crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}

// Below this many bytes the picture is compressed at once on this thread; that is cheaper than a
// trip to the worker pool. Larger pictures are compressed there.
const SYNC_LIMIT = 256 * 1024;

/** PNG bytes of `pixels` (rows of width × channels bytes, channels 3 or 4). */
export async function encodePng(pixels, width, height, channels) {
  const stride = width * channels;
  const rows = Buffer.allocUnsafe((stride + 1) * height);
  for (let y = 0; y < height; y++) {
    rows[y * (stride + 1)] = 0; // filter "None": flat-coloured art compresses well without one
    pixels.copy(rows, y * (stride + 1) + 1, y * stride, (y + 1) * stride);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8; // bits per channel
  header[9] = channels === 4 ? 6 : 2; // RGBA or RGB
  const compressed = rows.length <= SYNC_LIMIT ? zlib.deflateSync(rows, { level: 3 }) : await deflate(rows, { level: 3 });
  return ownBuffer([SIGNATURE, chunk('IHDR', header), chunk('IDAT', compressed), chunk('IEND', Buffer.alloc(0))]);
}

/**
 * The pieces joined in memory of their own. Buffer.concat puts a small result into a shared 8 kB
 * slab, and a cached picture of 200 bytes would then keep all of that slab alive.
 */
export function ownBuffer(pieces) {
  const out = Buffer.allocUnsafeSlow(pieces.reduce((sum, p) => sum + p.length, 0));
  let at = 0;
  for (const p of pieces) at += p.copy(out, at);
  return out;
}
