// Threads that draw seeded pictures (see drawing.js) side by side. Each thread has at most two
// drawings at hand: that bounds how many sit in Node's shared thread pool at once, so password
// checks and disk reads there never queue behind hundreds of them, and it keeps the making of
// SVGs and the PNG compression off the thread that answers requests.
import os from 'node:os';
import { Worker, isMainThread, parentPort, workerData } from 'node:worker_threads';
import { drawSeeded } from './drawing.js';

/** A third of the cores, 2 to 6: the rest stay free for requests, disk reads and hashing. */
export const DRAW_THREADS = Math.max(2, Math.min(6, Math.floor(os.availableParallelism() / 3)));
// Drawings each thread has at once: while one is in sharp, the next one's SVG and the last
// one's PNG are made on the thread.
const PER_THREAD = 2;

/**
 * `draw(handler, width, height)` resolves `{ png, fallback }` (png null for a handler that is not
 * seeded). With `threads` 0 it draws on this thread.
 */
export function createDrawPool({ threads = DRAW_THREADS } = {}) {
  if (threads === 0) {
    return {
      async draw(handler, width, height) {
        let fallback = false;
        const png = await drawSeeded(handler, width, height, () => { fallback = true; });
        return { png, fallback };
      },
      async close() {},
    };
  }
  const waiting = [];
  const workers = [];
  let nextId = 0;
  let closed = false;

  function start() {
    const worker = new Worker(new URL(import.meta.url), { workerData: { drawThread: true } });
    worker.jobs = new Map(); // id -> job
    worker.unref(); // a thread without work does not keep the process up
    worker.on('message', ({ id, png, fallback, error }) => {
      const job = worker.jobs.get(id);
      worker.jobs.delete(id);
      if (error) job.reject(new Error(error));
      else job.resolve({ png: png ? Buffer.from(png) : null, fallback });
      pump();
    });
    worker.on('error', () => {}); // its jobs are refused on exit
    worker.on('exit', () => {
      workers.splice(workers.indexOf(worker), 1);
      for (const job of worker.jobs.values()) job.reject(new Error('drawing thread stopped'));
      if (!closed) {
        start(); // a thread that died is replaced
        pump();
      }
    });
    workers.push(worker);
  }

  // Hands waiting jobs to the threads with the fewest at hand.
  function pump() {
    while (waiting.length) {
      const worker = workers.reduce((best, w) => (!best || w.jobs.size < best.jobs.size ? w : best), null);
      if (!worker || worker.jobs.size >= PER_THREAD) break;
      const job = waiting.shift();
      const id = nextId++;
      worker.jobs.set(id, job);
      worker.postMessage({ id, handler: job.handler, width: job.width, height: job.height });
    }
    for (const w of workers) {
      if (w.jobs.size) w.ref();
      else w.unref();
    }
  }

  // The threads start with the first drawing: a server that only serves pictures of things
  // (or a short-lived one in a tool) never starts them.
  let started = false;

  return {
    draw(handler, width, height) {
      if (closed) return Promise.reject(new Error('drawing threads closed'));
      if (!started) {
        started = true;
        for (let i = 0; i < threads; i++) start();
      }
      return new Promise((resolve, reject) => {
        waiting.push({ handler, width, height, resolve, reject });
        pump();
      });
    },
    async close() {
      closed = true;
      for (const job of waiting.splice(0)) job.reject(new Error('drawing threads closed'));
      // Held up until they are gone: a terminate of an unreferenced thread alone would let the
      // process leave before it resolves.
      await Promise.all(workers.map((w) => { w.ref(); return w.terminate(); }));
    },
  };
}

if (!isMainThread && workerData?.drawThread) {
  parentPort.on('message', async ({ id, handler, width, height }) => {
    try {
      let fallback = false;
      const png = await drawSeeded(handler, width, height, () => { fallback = true; });
      // The PNG has memory of its own (png.js), so it is handed over without a copy.
      const own = png && png.byteOffset === 0 && png.length === png.buffer.byteLength;
      const bytes = png ? (own ? png.buffer : png.buffer.slice(png.byteOffset, png.byteOffset + png.length)) : null;
      parentPort.postMessage({ id, png: bytes, fallback }, bytes ? [bytes] : []);
    } catch (err) {
      parentPort.postMessage({ id, error: String(err?.message ?? err) });
    }
  });
}
