// npm start: runs the service until it is stopped.
import './threadpool.js';
import { createService } from './app.js';
import { loadConfig } from './config.js';
import { StartError } from './db.js';
import { demoSummary } from './seed.js';

let config;
try {
  config = loadConfig();
} catch (err) {
  console.error(`Lumivo service: ${err.message}`);
  process.exit(2);
}

let service;
try {
  service = await createService(config);
} catch (err) {
  if (!(err instanceof StartError)) throw err;
  console.error(`Lumivo service: ${err.message}`);
  process.exit(1);
}
let url;
try {
  ({ url } = await service.listen());
} catch (err) {
  console.error(`Lumivo service: cannot listen on ${config.host}:${config.port}: ${err.code ?? err.message}`);
  await service.close().catch(() => {});
  process.exit(1);
}
console.log(demoSummary(config));
console.log(config.outbox
  ? `Outbox (e-mails with codes): ${url}/outbox`
  : 'Outbox off (LUMIVO_OUTBOX=1 shows the e-mailed codes at /outbox on this machine)');
console.log(`Content pools: ${JSON.stringify(service.pools.sizes)} (language ${config.contentLanguage})`);
// Pictures of things at the sizes the application asks for are drawn once, in the background
// (sign-ins are served meanwhile), and kept on disk for every later start.
const toDraw = config.prewarmImages ? service.pictures.toDraw() : 0;
if (toDraw) console.log(`Pre-rendering pictures of things at 100 × 100 and 150 × 150 in the background (${toDraw} to draw)`);
console.log(`Lumivo service ready on ${url}`);
if (toDraw) {
  const started = performance.now();
  service.pictures.prerender().then(
    (drawn) => {
      const stopped = service.pictures.store.full;
      console.log(`Pictures pre-rendered: ${drawn} drawn in ${((performance.now() - started) / 1000).toFixed(1)} s${
        stopped ? `, then stopped: ${stopped}` : ''}`);
    },
    (err) => console.error(`warning: pre-rendering pictures failed: ${err.message}`),
  );
}

let stopping = false;
for (const signal of ['SIGINT', 'SIGTERM']) {
  process.on(signal, async () => {
    if (stopping) return;
    stopping = true;
    await service.close();
    process.exit(0);
  });
}
