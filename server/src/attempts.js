// Counting attempts: failed sign-ins and code checks, anonymous writes and e-mails.
import { codeError } from './errors.js';

export const ATTEMPT_WINDOW_MS = 10 * 60 * 1000;
// Entries are swept once a limiter holds this many keys, so that made-up keys cannot pile up.
const SWEEP_AT = 10000;

export const tooMany = () => codeError('TOO_MANY_ATTEMPTS', 'Too many attempts, please try again later');

/**
 * Counts attempts per key in a window (ten minutes unless told); `limit` 0 counts nothing. An
 * attempt is counted when it starts (take), before any slow check, so that a burst of
 * simultaneous tries cannot all pass the check before the first of them is counted; one that
 * succeeds is handed back (give).
 */
export function createWindowLimiter(limit, windowMs = ATTEMPT_WINDOW_MS) {
  const entries = new Map();
  const live = (key, now) => {
    const entry = entries.get(key);
    return entry && entry.until > now ? entry : undefined;
  };
  return {
    /** Counts one attempt; throws TOO_MANY_ATTEMPTS when the key has used up its limit. */
    take(key) {
      if (!limit) return;
      if (!this.allows(key)) throw tooMany();
      this.add(key);
    },
    /** Whether one more attempt of the key is within the limit (counts nothing). */
    allows(key) {
      return !limit || (live(key, Date.now())?.count ?? 0) < limit;
    },
    /** Counts one attempt without checking the limit. */
    add(key) {
      if (!limit) return;
      const now = Date.now();
      if (entries.size > SWEEP_AT) {
        for (const [k, e] of entries) if (e.until <= now) entries.delete(k);
      }
      let entry = live(key, now);
      if (!entry) {
        entry = { count: 0, until: now + windowMs };
        entries.set(key, entry);
      }
      entry.count += 1;
    },
    give(key) {
      const entry = entries.get(key);
      if (entry && entry.count > 0) entry.count -= 1;
    },
    count(key) {
      return live(key, Date.now())?.count ?? 0;
    },
  };
}

/**
 * Guesses of codes (student codes, e-mailed codes) over all client addresses together. Many
 * addresses can each stay under their own limit; once `limit` guesses have failed within ten
 * minutes, every check waits for its turn and checks pass at `perSecond` a second, the address
 * with the fewest failed guesses first: a slowdown for everyone rather than a stop, in which a
 * pupil typing a code once is served before an address that has been guessing.
 */
export function createGuessThrottle({ limit, perSecond, waitingPerKey = 16, waitingAtMost = 2000 }) {
  const failures = []; // times of the latest `limit` failures, oldest first
  const perKey = createWindowLimiter(Number.MAX_SAFE_INTEGER);
  const waiting = []; // { key, resolve }
  const interval = 1000 / perSecond;
  let lastPass = 0;
  let timer = null;

  const tripped = (now) => limit > 0 && failures.length >= limit && failures[0] > now - ATTEMPT_WINDOW_MS;

  function next() {
    timer = null;
    if (!waiting.length) return;
    let best = 0;
    for (let i = 1; i < waiting.length; i++) {
      if (perKey.count(waiting[i].key) < perKey.count(waiting[best].key)) best = i;
    }
    const [entry] = waiting.splice(best, 1);
    lastPass = Date.now();
    entry.resolve();
    if (waiting.length) timer = setTimeout(next, interval).unref();
  }

  return {
    /** Resolves when a check of `key` may run. */
    async admit(key) {
      const now = Date.now();
      if (!tripped(now)) return;
      if (waiting.length >= waitingAtMost || waiting.filter((w) => w.key === key).length >= waitingPerKey) throw tooMany();
      await new Promise((resolve) => {
        waiting.push({ key, resolve });
        if (!timer) timer = setTimeout(next, Math.max(0, lastPass + interval - now)).unref();
      });
    },
    fail(key) {
      if (!limit) return;
      failures.push(Date.now());
      if (failures.length > limit) failures.shift();
      perKey.add(key);
    },
    stop() {
      clearTimeout(timer);
      timer = null;
      for (const w of waiting.splice(0)) w.resolve();
    },
  };
}
