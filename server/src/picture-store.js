// Finished pictures kept on disk, one PNG per picture in a folder per size, so that they survive
// a restart. Only the service's user may read them. A file is written under a temporary name and
// renamed into place, so a half-written one is never taken for a picture.
import { randomBytes } from 'node:crypto';
import { mkdirSync, readFile as readFileCb, readdirSync, readFileSync, rmSync, statSync, statfsSync, writeFileSync } from 'node:fs';
import { rename, unlink, writeFile } from 'node:fs/promises';
import path from 'node:path';

// The callback form reads a small file with less work than the promise form (no file handle
// object per read), which counts when a cold client asks for a thousand pictures at once.
const readFile = (file) => new Promise((resolve, reject) => readFileCb(file, (err, buf) => (err ? reject(err) : resolve(buf))));

const PNG_SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
const PNG_END = Buffer.from('0000000049454e44ae426082', 'hex'); // the IEND chunk every PNG ends with

/** Whether bytes look like a whole PNG: its signature at the start and its end chunk at the end. */
export function isWholePng(buf) {
  return buf.length > PNG_SIGNATURE.length + PNG_END.length
    && buf.subarray(0, PNG_SIGNATURE.length).equals(PNG_SIGNATURE)
    && buf.subarray(buf.length - PNG_END.length).equals(PNG_END);
}

const MB = 1024 * 1024;
const DISK_FULL = new Set(['ENOSPC', 'EDQUOT']);
// Room the pictures leave on their disk for the database: a sign-in that cannot be written fails.
const KEEP_FREE = 64 * MB;
const FREE_CHECK_EVERY = 32; // writes

function freeBytes(dir) {
  try {
    const { bavail, bsize } = statfsSync(dir);
    return bavail * bsize;
  } catch {
    return Infinity;
  }
}

/** Bytes of the files in the folders of a store. */
function bytesIn(dir) {
  let total = 0;
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    if (!entry.isDirectory()) continue;
    for (const name of readdirSync(path.join(dir, entry.name))) {
      try {
        total += statSync(path.join(dir, entry.name, name)).size;
      } catch {
        // removed meanwhile
      }
    }
  }
  return total;
}

/**
 * A store in `dir` for pictures drawn by renderer `version`: pictures of another version are
 * thrown away when the store opens. It holds at most `maxBytes` and leaves `keepFree` bytes free
 * on its disk; once either is reached, or the disk is full, it writes no more (`full` says why, `onFull` is told once): the pictures are still
 * drawn and served, only not kept.
 */
export function openPictureStore(dir, version, { maxBytes = Infinity, keepFree = KEEP_FREE, onFull = () => {} } = {}) {
  mkdirSync(dir, { recursive: true, mode: 0o700 });
  const stamp = path.join(dir, 'version');
  let current;
  try {
    current = readFileSync(stamp, 'utf8').trim();
  } catch {
    current = undefined;
  }
  if (current !== version) {
    for (const entry of readdirSync(dir)) rmSync(path.join(dir, entry), { recursive: true, force: true });
    writeFileSync(stamp, `${version}\n`, { mode: 0o600 });
  }
  const made = new Set();
  function folder(width, height) {
    const name = path.join(dir, `${width}x${height}`);
    if (!made.has(name)) {
      mkdirSync(name, { recursive: true, mode: 0o700 });
      // Temporary files of a write that was cut short (a killed service) are not pictures.
      for (const entry of readdirSync(name)) if (entry.endsWith('.tmp')) rmSync(path.join(name, entry), { force: true });
      made.add(name);
    }
    return name;
  }
  const fileOf = (handler, width, height) => path.join(folder(width, height), `${handler}.png`);
  let used = bytesIn(dir);
  let full = null;
  let writes = 0;
  const stop = (reason) => {
    if (full) return;
    full = reason;
    onFull(reason);
  };

  return {
    dir,
    /** The stored PNG, or null when there is none (or only a damaged one, which is removed). */
    async read(handler, width, height) {
      const file = fileOf(handler, width, height);
      let buf;
      try {
        buf = await readFile(file);
      } catch (err) {
        if (err.code === 'ENOENT') return null;
        throw err;
      }
      if (isWholePng(buf)) return buf;
      await unlink(file).catch(() => {});
      return null;
    },
    /** Whether the store writes no more, and why. */
    get full() {
      return full;
    },
    get bytes() {
      return used;
    },
    async write(handler, width, height, png) {
      if (!full && used + png.length > maxBytes) stop(`the pictures folder has reached its limit of ${Math.round(maxBytes / MB)} MB`);
      if (!full && writes++ % FREE_CHECK_EVERY === 0 && freeBytes(dir) < keepFree) {
        stop(`less than ${Math.round(keepFree / MB)} MB are free on its disk`);
      }
      if (full) return false;
      const file = fileOf(handler, width, height);
      const temp = `${file}.${process.pid}.${randomBytes(4).toString('hex')}.tmp`;
      used += png.length; // counted before the write, so that writes at once cannot pass the limit together
      try {
        await writeFile(temp, png, { mode: 0o600, flag: 'wx' });
        await rename(temp, file);
        return true;
      } catch (err) {
        used -= png.length;
        await unlink(temp).catch(() => {});
        if (DISK_FULL.has(err.code)) {
          stop(`the disk is full (${err.code})`);
          return false;
        }
        throw err;
      }
    },
    /** Handlers that have a stored picture at this size. */
    stored(width, height) {
      const names = readdirSync(folder(width, height));
      return new Set(names.filter((n) => n.endsWith('.png')).map((n) => n.slice(0, -4)));
    },
    remove(handler, width, height) {
      rmSync(fileOf(handler, width, height), { force: true });
    },
  };
}
