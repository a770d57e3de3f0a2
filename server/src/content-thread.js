// The content endpoint on a thread of its own. Its draws are long lists (5,000 names, 1,600
// events) whose answers take the GraphQL executor a good while to build; on the service's own
// thread they would hold every sign-in and picture meanwhile.
import { Worker, isMainThread, parentPort, workerData } from 'node:worker_threads';
import { startGraphQL } from './graphql.js';
import { loadPools } from './pools.js';
import { contentResolvers, contentTypeDefs } from './schema.js';

/** Starts the thread; resolves the endpoint as startGraphQL does (its document cache stays on the thread). */
export function startContentThread(settings, { log, say }) {
  const worker = new Worker(new URL(import.meta.url), { workerData: settings });
  const waiting = new Map(); // id -> resolve
  let nextId = 0;
  let failed = null;
  const ready = new Promise((resolve, reject) => {
    worker.on('message', (msg) => {
      if (msg.ready) resolve();
      else if (msg.log !== undefined) (msg.quiet ? say : log)(msg.log);
      else {
        waiting.get(msg.id)?.(msg);
        waiting.delete(msg.id);
      }
    });
    worker.on('error', (err) => {
      failed = err;
      log(`error: the content thread failed: ${err?.stack ?? err}`);
      reject(err);
    });
    worker.on('exit', () => {
      failed ??= new Error('the content thread has stopped');
      for (const resolve of waiting.values()) resolve({ status: 503, headers: { 'content-type': 'application/json' }, body: unavailable, cost: 0 });
      waiting.clear();
    });
  });
  const unavailable = JSON.stringify({ errors: [{ message: 'Content is not available', extensions: { code: 'INTERNAL_SERVER_ERROR' } }] });
  return ready.then(() => ({
    documentStore: null,
    execute(request, context) {
      if (failed) return Promise.resolve({ status: 503, headers: { 'content-type': 'application/json' }, body: unavailable, cost: 0 });
      const id = nextId++;
      return new Promise((resolve) => {
        waiting.set(id, resolve);
        worker.postMessage({ id, request, context });
      });
    },
    async stop() {
      await worker.terminate();
    },
  }));
}

if (!isMainThread && workerData?.poolDir) {
  const post = (quiet) => (line) => parentPort.postMessage({ log: line, quiet });
  const pools = loadPools(workerData, post(true));
  const endpoint = await startGraphQL({
    typeDefs: contentTypeDefs,
    resolvers: contentResolvers(pools),
    apq: workerData.apq,
    maxQueryCost: workerData.maxQueryCost,
    log: post(false),
    say: post(true),
  });
  parentPort.on('message', async ({ id, request, context }) => {
    const answer = await endpoint.execute(request, context);
    parentPort.postMessage({ id, ...answer });
  });
  parentPort.postMessage({ ready: true });
}
