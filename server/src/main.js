// npm start: runs the service until it is stopped.
import { createService } from './app.js';
import { loadConfig } from './config.js';
import { demoSummary } from './seed.js';

let config;
try {
  config = loadConfig();
} catch (err) {
  console.error(`Lumivo service: ${err.message}`);
  process.exit(2);
}

const service = await createService(config);
let url;
try {
  ({ url } = await service.listen());
} catch (err) {
  console.error(`Lumivo service: cannot listen on ${config.host}:${config.port}: ${err.code ?? err.message}`);
  await service.close().catch(() => {});
  process.exit(1);
}
console.log(demoSummary(config));
console.log(`Outbox (e-mails with codes): ${url}/outbox`);
console.log(`Content pools: ${JSON.stringify(service.pools.sizes)} (language ${config.contentLanguage})`);
console.log(`Lumivo service ready on ${url}`);
if (config.prewarmImages) {
  service.pictures.prewarm(100, 100).then(() => console.log('Pictures of things rendered at 100 × 100'));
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
