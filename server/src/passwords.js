// Password hashing with scrypt from node:crypto. Stored form: scrypt$N$r$p$salt$hash (base64).
import { randomBytes, scrypt as scryptCb, timingSafeEqual } from 'node:crypto';
import { promisify } from 'node:util';

const scrypt = promisify(scryptCb);
const N = 16384;
const R = 8;
const P = 1;
const KEY_LENGTH = 32;

export async function hashPassword(password) {
  const salt = randomBytes(16);
  const key = await scrypt(password.normalize('NFC'), salt, KEY_LENGTH, { N, r: R, p: P });
  return `scrypt$${N}$${R}$${P}$${salt.toString('base64')}$${key.toString('base64')}`;
}

// A fixed hash to check against when the account does not exist, so that an unknown address
// costs the same time as a wrong password.
let dummyHash;

export async function verifyPassword(password, stored) {
  if (!stored) {
    dummyHash ??= await hashPassword('not-a-real-password');
    await check(String(password), dummyHash);
    return false;
  }
  return check(String(password), stored);
}

async function check(password, stored) {
  const parts = stored.split('$');
  if (parts.length !== 6 || parts[0] !== 'scrypt') return false;
  const [, n, r, p, saltB64, keyB64] = parts;
  const expected = Buffer.from(keyB64, 'base64');
  const key = await scrypt(password.normalize('NFC'), Buffer.from(saltB64, 'base64'), expected.length, {
    N: Number(n), r: Number(r), p: Number(p),
  });
  return key.length === expected.length && timingSafeEqual(key, expected);
}

/**
 * Runs password hashes a few at a time, taking turns between client addresses: a burst from one
 * address waits behind its own requests, not in front of everyone else's. Each hash takes a
 * worker thread and 16 MB for a few dozen milliseconds, so an unbounded number at once would
 * also crowd out file reads and picture compression. An address with `perKeyWaiting` checks
 * already waiting is refused at once.
 */
export function createHashQueue({ concurrent, perKeyWaiting, tooMany }) {
  const queues = new Map(); // key -> waiting jobs; the Map's order is the order of turns
  let running = 0;

  function pump() {
    while (running < concurrent && queues.size) {
      const [key, jobs] = queues.entries().next().value;
      const job = jobs.shift();
      queues.delete(key);
      if (jobs.length) queues.set(key, jobs); // this address goes to the back of the line
      running += 1;
      Promise.resolve()
        .then(job.fn)
        .then(job.resolve, job.reject)
        .finally(() => {
          running -= 1;
          pump();
        });
    }
  }

  return {
    run(key, fn) {
      const jobs = queues.get(key) ?? [];
      if (jobs.length >= perKeyWaiting) return Promise.reject(tooMany());
      return new Promise((resolve, reject) => {
        jobs.push({ fn, resolve, reject });
        if (jobs.length === 1) queues.set(key, jobs);
        pump();
      });
    },
    get running() {
      return running;
    },
    waiting(key) {
      return queues.get(key)?.length ?? 0;
    },
  };
}
