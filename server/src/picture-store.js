// Finished pictures kept on disk, one PNG per picture in a folder per size, so that they survive
// a restart. Only the service's user may read them. A file is written under a temporary name and
// renamed into place, so a half-written one is never taken for a picture.
import { randomBytes } from 'node:crypto';
import { mkdirSync, readFile as readFileCb, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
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

/**
 * A store in `dir` for pictures drawn by renderer `version`: pictures of another version are
 * thrown away when the store opens.
 */
export function openPictureStore(dir, version) {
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
    async write(handler, width, height, png) {
      const file = fileOf(handler, width, height);
      const temp = `${file}.${process.pid}.${randomBytes(4).toString('hex')}.tmp`;
      try {
        await writeFile(temp, png, { mode: 0o600, flag: 'wx' });
        await rename(temp, file);
      } catch (err) {
        await unlink(temp).catch(() => {});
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
