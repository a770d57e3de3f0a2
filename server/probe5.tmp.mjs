import http from 'node:http';
import { startService } from './test/helpers.js';
import { OPS } from './test/operations.js';
const svc = await startService({ LUMIVO_LOGIN_FAILURE_LIMIT: '0' });
const body = (pw) => JSON.stringify({ query: OPS.USER_LOGIN, operationName: 'USER_LOGIN', variables: { input: { deviceId: 'x', params: { username: 'pro@example.com', password: pw } } } });
const agent = new http.Agent({ keepAlive: true, maxSockets: 600 });
const post = (b, localAddress) => new Promise((res, rej) => { const t = performance.now(); const r = http.request(`${svc.url}/account/api`, { method: 'POST', agent, localAddress, headers: { 'content-type': 'application/json', 'content-length': Buffer.byteLength(b) } }, (x) => { x.resume(); x.on('end', () => res(performance.now() - t)); }); r.on('error', rej); r.end(b); });
for (let round = 0; round < 3; round++) {
  const cpu = process.cpuUsage();
  const t = performance.now();
  const all = await Promise.all(Array.from({ length: 500 }, (_, i) => post(body('wrong-' + i), '127.0.0.2')));
  const c = process.cpuUsage(cpu);
  console.log('500 burst', (performance.now() - t).toFixed(0), 'ms, cpu (client+server)', ((c.user + c.system) / 1000).toFixed(0), 'ms');
}
await svc.stop(); agent.destroy();
