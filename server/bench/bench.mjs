// npm run bench: measures the service against its performance targets on this machine.
// Starts its own service (fresh data folder, free port) in a child process and stops it at the end.
// `npm run bench -- pictures burst` runs only the named parts (basic, pictures, renders, queries, burst, aliases, memory, load).
import { spawn } from 'node:child_process';
import http from 'node:http';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const PARTS = ['basic', 'pictures', 'renders', 'queries', 'burst', 'aliases', 'memory', 'load'];
const wanted = process.argv.slice(2).length ? process.argv.slice(2) : PARTS;
for (const part of wanted) if (!PARTS.includes(part)) throw new Error(`unknown part "${part}"; parts: ${PARTS.join(', ')}`);

const dataDir = mkdtempSync(path.join(tmpdir(), 'lumivo-bench-'));

/** Starts the service as `npm start` does; resolves once it is ready (and its pictures are, when it says so). */
async function startService(extraEnv = {}) {
  const child = spawn(process.execPath, [path.join(root, 'src', 'main.js')], {
    env: { ...process.env, PORT: '0', LUMIVO_DATA_DIR: dataDir, LUMIVO_LOGIN_FAILURE_LIMIT: '0', ...extraEnv },
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  let out = '';
  const lines = [];
  const waiters = [];
  child.stdout.on('data', (d) => {
    out += d;
    for (const w of waiters) if (w.re.test(out)) w.resolve();
  });
  const waitFor = (re, ms) => new Promise((resolve, reject) => {
    if (re.test(out)) return resolve();
    const timer = setTimeout(() => reject(new Error(`no line ${re} within ${ms} ms`)), ms);
    waiters.push({ re, resolve: () => { clearTimeout(timer); resolve(); } });
  });
  const exited = new Promise((resolve) => child.on('exit', resolve));
  const spawned = performance.now();
  const ready = await Promise.race([
    waitFor(/Lumivo service ready on (\S+)/, 60_000).then(() => /Lumivo service ready on (\S+)/.exec(out)[1]),
    exited.then((code) => { throw new Error(`service exited with ${code}`); }),
  ]);
  return {
    child,
    readyMs: performance.now() - spawned,
    base: ready,
    lines,
    exited,
    output: () => out,
    waitFor,
    async stop() {
      child.kill('SIGTERM');
      await exited;
    },
  };
}

// CPU time the service process has used, in ms (Linux), to tell our cost from a busy machine's.
function cpuMs(pid) {
  try {
    const fields = readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
    return ((Number(fields[11]) + Number(fields[12])) * 1000) / 100;
  } catch {
    return NaN;
  }
}
function rssMb(pid) {
  try {
    return Number(/VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'))[1]) / 1024;
  } catch {
    return NaN;
  }
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
async function timed(fn) {
  const t = performance.now();
  const value = await fn();
  return { ms: performance.now() - t, value };
}

const results = [];
function report(name, value, limit, unit = 'ms') {
  results.push({ name, value, limit });
  console.log(`${name.padEnd(60)} ${value.toFixed(1).padStart(9)} ${unit.padEnd(3)} (target ≤ ${limit} ${unit}) ${value <= limit ? 'ok' : 'MISSED'}`);
}
const note = (text) => console.log(`  ${text}`);

/** One request over plain http (from `localAddress` when given); resolves status, bytes and time. */
function request(base, method, urlPath, { body, headers = {}, agent, localAddress, timeout = 120_000, onSent } = {}) {
  return new Promise((resolve, reject) => {
    const started = performance.now();
    const req = http.request(`${base}${urlPath}`, {
      method, agent, localAddress, timeout,
      headers: body ? { 'content-type': 'application/json', 'content-length': Buffer.byteLength(body), ...headers } : headers,
    }, (res) => {
      const chunks = [];
      res.on('data', (d) => chunks.push(d));
      res.on('end', () => resolve({ status: res.statusCode, body: Buffer.concat(chunks), ms: performance.now() - started }));
    });
    req.on('error', reject);
    req.on('timeout', () => req.destroy(new Error('timed out')));
    if (onSent) req.on('finish', onSent);
    req.end(body);
  });
}
const gql = async (base, endpoint, query, variables, options = {}) => {
  const res = await request(base, 'POST', `/${endpoint}/api`, { ...options, body: JSON.stringify({ query, variables }) });
  let json;
  try { json = JSON.parse(res.body.toString('utf8')); } catch { json = null; }
  return { ...res, json };
};

const IMAGES = 'query RANDOM_IMAGES($count: Int!) { randomImages(count: $count) { id handler __typename } }';
const LOGIN = 'mutation USER_LOGIN($input: UserLoginInput3!) { userLoginV3(input: $input) { status reason userData { accessToken refreshToken user { id __typename } __typename } __typename } }';
const TEACHER = 'mutation TEACHER_LOGIN($input: TeacherLoginInput!) { teacherLoginV3(input: $input) { status reason token refreshToken __typename } }';
const STUDENT = 'mutation SOFTWARE_STUDENT_LOGIN($input: StudentLoginInput3!) { softwareStudentLoginV3(input: $input) { status reason data { token __typename } __typename } }';
const proLogin = (deviceId = 'bench') => ({ input: { deviceId, params: { username: 'pro@example.com', password: 'pro-pass-123' } } });

// Pictures are fetched over 50 kept-alive connections, as a picture loader with 50 requests in flight does.
async function fetchAll(base, list, size, parallel, copies = 1) {
  const agent = new http.Agent({ keepAlive: true, maxSockets: parallel });
  const urls = list.flatMap((h) => Array.from({ length: copies }, () => `/images/${size}/${size}/1/${h}`));
  let next = 0;
  let bytes = 0;
  async function worker() {
    while (next < urls.length) {
      const url = urls[next++];
      const res = await request(base, 'GET', url, { agent });
      if (res.status !== 200) throw new Error(`${url}: ${res.status}`);
      bytes += res.body.length;
    }
  }
  await Promise.all(Array.from({ length: parallel }, worker));
  agent.destroy();
  return bytes;
}

async function timedPictures(svc, label, list, limitMs, limitCpu) {
  const cpu = cpuMs(svc.child.pid);
  const run = await timed(() => fetchAll(svc.base, list, 100, 50));
  const used = cpuMs(svc.child.pid) - cpu;
  report(`${label}: wall`, run.ms, limitMs);
  if (limitCpu !== undefined) report(`${label}: service CPU`, used, limitCpu);
  else note(`service CPU time: ${used.toFixed(0)} ms`);
}

async function handlersOf(svc, count) {
  return (await gql(svc.base, 'content', IMAGES, { count })).json.data.randomImages.map((x) => x.handler);
}

// ---------------------------------------------------------------------------------------------
async function basic(svc) {
  console.log('\n== content query and sign-ins');
  for (let i = 0; i < 3; i++) await handlersOf(svc, 1200);
  const runs = [];
  for (let i = 0; i < 20; i++) runs.push((await timed(() => handlersOf(svc, 1200))).ms);
  report('RANDOM_IMAGES count 1200 (median of 20)', median(runs), 50);
  for (const [name, endpoint, query, input] of [
    ['USER_LOGIN', 'account', LOGIN, proLogin().input],
    ['TEACHER_LOGIN', 'school', TEACHER, { username: 'teacher@example.com', password: 'teacher-pass', softwareCode: 'LUMIVO_MEMORY', deviceId: 'bench' }],
    ['SOFTWARE_STUDENT_LOGIN', 'school', STUDENT, { studentCode: '100001', softwareCode: 'LUMIVO_MEMORY', deviceId: 'bench' }],
  ]) {
    const times = [];
    for (let i = 0; i < 20; i++) {
      const res = await gql(svc.base, endpoint, query, { input });
      if (!res.json || res.json.errors) throw new Error(res.body.toString());
      times.push(res.ms);
    }
    report(`${name} (median of 20, max ${Math.max(...times).toFixed(1)} ms)`, median(times), 150);
  }
}

// Cold: the service has just been restarted, so only what it keeps on disk is warm.
async function pictures(svc) {
  console.log('\n== pictures of things at 100 × 100, 1200 of them, 50 requests in flight');
  const handlers = await handlersOf(svc, 1200);
  const restarted = await restart(svc);
  await timedPictures(restarted, '1200 pictures, cold after a restart', handlers, 2000, 1000);
  await timedPictures(restarted, 'the same 1200 pictures again, warm', handlers, 400);

  // Bursts of identical requests must not fill the cache's count with copies of one picture: with
  // 16 MB the cache holds these 1200 pictures several times over.
  const other = await handlersOf(restarted, 1200);
  const fresh = await restart(restarted, { LUMIVO_IMAGE_CACHE_MB: '16' });
  await fetchAll(fresh.base, other, 100, 50, 4);
  await timedPictures(fresh, '1200 pictures warm after bursts of 4 identical requests', other, 400);
  return fresh;
}

async function restart(svc, env = {}) {
  await svc.stop();
  const next = await startService(env);
  await prerendered(next);
  return next;
}

async function prerendered(svc) {
  if (!/pre-rendering pictures/i.test(svc.output())) return;
  const started = performance.now();
  await svc.waitFor(/pictures pre-rendered.*\n/i, 600_000);
  note(`${/pictures pre-rendered.*/i.exec(svc.output())[0]} (ready for sign-ins after ${svc.readyMs.toFixed(0)} ms, waited ${(performance.now() - started).toFixed(0)} ms more)`);
}

// 300 distinct large pictures asked for at once: memory must stay bounded while they are drawn.
async function renders(svc) {
  console.log('\n== 300 distinct 1024 × 1024 pictures asked for at once');
  const before = rssMb(svc.child.pid);
  let peak = before;
  const sampler = setInterval(() => { peak = Math.max(peak, rssMb(svc.child.pid)); }, 50);
  const agent = new http.Agent({ keepAlive: true, maxSockets: 300 });
  const started = performance.now();
  const statuses = await Promise.all(Array.from({ length: 300 }, (_, i) =>
    request(svc.base, 'GET', `/images/1024/1024/1/abs-${(0x5000 + i).toString(16).padStart(8, '0')}`, { agent })
      .then((r) => r.status, () => 'ERROR')));
  clearInterval(sampler);
  agent.destroy();
  note(`all answered in ${((performance.now() - started) / 1000).toFixed(1)} s: ${statuses.filter((s) => s === 200).length} of 300 with 200; resident memory ${before.toFixed(0)} MB before`);
  report('resident memory at its highest while drawing', peak, 600, 'MB');
  await new Promise((r) => setTimeout(r, 2000));
  report('resident memory 2 s after', rssMb(svc.child.pid), 600, 'MB');
}

/** Asks for every path with `inFlight` requests at a time; resolves the statuses counted and the highest resident memory. */
async function fetchPaths(svc, paths, inFlight) {
  const agent = new http.Agent({ keepAlive: true, maxSockets: inFlight });
  const statuses = new Map();
  let peak = rssMb(svc.child.pid);
  const sampler = setInterval(() => { peak = Math.max(peak, rssMb(svc.child.pid)); }, 50);
  let next = 0;
  async function worker() {
    while (next < paths.length) {
      const res = await request(svc.base, 'GET', paths[next++], { agent }).catch(() => ({ status: 'ERROR' }));
      statuses.set(res.status, (statuses.get(res.status) ?? 0) + 1);
    }
  }
  await Promise.all(Array.from({ length: inFlight }, worker));
  clearInterval(sampler);
  agent.destroy();
  return { statuses: JSON.stringify(Object.fromEntries(statuses)), peak: Math.max(peak, rssMb(svc.child.pid)) };
}

// What the picture cache holds must be what it counts: 60,000 tiny pictures with a 16 MB cache
// against none at all, then things at many sizes.
async function memory() {
  console.log('\n== picture cache memory: 60,000 distinct tiny pictures, then things at many sizes');
  const tiny = Array.from({ length: 60_000 }, (_, i) => `/images/16/16/1/abs-${(0x10000 + i).toString(16).padStart(8, '0')}`);
  const emoji = JSON.parse(readFileSync(path.join(root, 'assets', 'emoji.json'), 'utf8'));
  const things = emoji.pictures.map((p) => p.handler);
  const sizes = Array.from({ length: 3000 }, (_, i) => `/images/${16 + ((i * 37) % 497)}/${16 + ((i * 53) % 497)}/1/${things[i % things.length]}`);
  for (const mb of ['16', '0']) {
    const own = await startService({ LUMIVO_IMAGE_CACHE_MB: mb, LUMIVO_PREWARM_IMAGES: '0' });
    try {
      const started = performance.now();
      const { statuses } = await fetchPaths(own, tiny, 64);
      await new Promise((r) => setTimeout(r, 2000));
      note(`cache ${mb} MB: ${((performance.now() - started) / 1000).toFixed(1)} s, statuses ${statuses}`);
      report(`resident memory after 60,000 tiny pictures, cache ${mb} MB`, rssMb(own.child.pid), 250, 'MB');
      const many = await fetchPaths(own, sizes, 64);
      note(`cache ${mb} MB, 3,000 things at sizes 16–512: statuses ${many.statuses}`);
      report(`resident memory at its highest with many sizes, cache ${mb} MB`, many.peak, 400, 'MB');
    } finally {
      await own.stop();
    }
  }
}

const percentile = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor((xs.length * p) / 100))];

// 200 clients, each from its own loopback address with six connections as the application has:
// two rounds each of a student sign-in and the pictures of a run (things from disk, abstract
// shapes and faces drawn anew). Bounded: 200 × 2 rounds, at most two minutes.
async function load() {
  console.log('\n== 200 clients at once: student sign-ins and the pictures of their runs');
  const own = await startService({ LUMIVO_DEVICE_LIMIT: '1000', LUMIVO_LOGIN_FAILURE_LIMIT: '' });
  try {
    await prerendered(own);
    const pictureMs = [];
    const kindMs = { things: [], drawn: [] };
    const signInMs = [];
    const failures = new Map();
    const fail = (what) => failures.set(what, (failures.get(what) ?? 0) + 1);
    const deadline = performance.now() + 120_000;
    const started = performance.now();
    const cpu = cpuMs(own.child.pid);
    async function client(i) {
      const localAddress = `127.0.1.${i + 1}`;
      const agent = new http.Agent({ keepAlive: true, maxSockets: 6 });
      const options = { agent, localAddress, timeout: 30_000 };
      try {
        for (let round = 0; round < 2 && performance.now() < deadline; round++) {
          const signIn = await gql(own.base, 'school', STUDENT, { input: { studentCode: '100001', softwareCode: 'LUMIVO_MEMORY', deviceId: `bench-${i}` } }, options)
            .catch(() => ({ status: 'ERROR' }));
          if (signIn.json?.data?.softwareStudentLoginV3?.status === 'success') signInMs.push(signIn.ms);
          else fail(`sign-in ${signIn.status}`);
          const things = await gql(own.base, 'content', IMAGES, { count: 30 }, options).catch(() => null);
          const paths = [
            ...(things?.json?.data?.randomImages ?? []).map((x) => `/images/100/100/1/${x.handler}`),
            ...Array.from({ length: 12 }, (_, k) => `/images/150/150/1/abs-${((i * 997 + round * 101 + k) * 2654435761 >>> 0).toString(16).padStart(8, '0')}`),
            ...Array.from({ length: 8 }, (_, k) => `/images/120/120/1/face-${((i * 613 + round * 37 + k) * 40503 >>> 0).toString(16).padStart(8, '0')}`),
          ];
          let next = 0;
          await Promise.all(Array.from({ length: 6 }, async () => {
            while (next < paths.length) {
              const picture = paths[next++];
              const res = await request(own.base, 'GET', picture, options).catch((err) => ({ status: err.message }));
              if (res.status === 200) {
                pictureMs.push(res.ms);
                kindMs[picture.includes('/img-') ? 'things' : 'drawn'].push(res.ms);
              }
              else fail(`picture ${res.status}`);
            }
          }));
        }
      } finally {
        agent.destroy();
      }
    }
    await Promise.all(Array.from({ length: 200 }, (_, i) => client(i)));
    note(`${pictureMs.length} pictures and ${signInMs.length} sign-ins in ${((performance.now() - started) / 1000).toFixed(1)} s, service CPU ${(cpuMs(own.child.pid) - cpu).toFixed(0)} ms; picture p50 ${percentile(pictureMs, 50).toFixed(0)} ms, sign-in p50 ${percentile(signInMs, 50).toFixed(0)} ms`);
    note(`p99 of things from disk ${percentile(kindMs.things, 99).toFixed(0)} ms, of shapes and faces drawn anew ${percentile(kindMs.drawn, 99).toFixed(0)} ms`);
    report(`failed requests (${JSON.stringify(Object.fromEntries(failures))})`, [...failures.values()].reduce((a, b) => a + b, 0), 0, '');
    report('picture p99 at 200 clients', percentile(pictureMs, 99), 1000);
    report('student sign-in p99 at 200 clients', percentile(signInMs, 99), 300);
  } finally {
    await own.stop();
  }
}

// Many distinct large query texts must not grow the process without bound.
async function queries(svc) {
  console.log('\n== 20,000 distinct large query texts');
  const agent = new http.Agent({ keepAlive: true, maxSockets: 8 });
  for (const size of [200 * 1024, 15 * 1024]) {
    const before = rssMb(svc.child.pid);
    const padding = '#'.padEnd(size, ' x');
    let next = 0;
    const statuses = new Map();
    const started = performance.now();
    async function worker() {
      while (next < 20_000) {
        const i = next++;
        const body = JSON.stringify({ query: `# ${i}\n${padding}\n{ __typename }` });
        const res = await request(svc.base, 'POST', '/content/api', { body, agent }).catch(() => ({ status: 'ERROR' }));
        statuses.set(res.status, (statuses.get(res.status) ?? 0) + 1);
        if (svc.child.exitCode !== null || svc.child.signalCode !== null) return;
      }
    }
    await Promise.all(Array.from({ length: 8 }, worker));
    note(`${size / 1024} kB each: ${((performance.now() - started) / 1000).toFixed(1)} s, statuses ${JSON.stringify(Object.fromEntries(statuses))}`);
    if (svc.child.exitCode !== null || svc.child.signalCode !== null) {
      note(`the service died (${svc.child.exitCode ?? svc.child.signalCode}) after ${next} requests`);
      report(`resident memory after 20,000 distinct ${size / 1024} kB queries`, Infinity, 400, 'MB');
      break;
    }
    report(`resident memory after 20,000 distinct ${size / 1024} kB queries (was ${before.toFixed(0)} MB)`, rssMb(svc.child.pid), 400, 'MB');
  }
  agent.destroy();
}

// A burst of wrong passwords from 127.0.0.2 while a user signs in from 127.0.0.1.
async function burst(svc) {
  console.log('\n== sign-in during a burst of 500 wrong passwords from another address');
  for (const [label, env] of [['no failure limit', { LUMIVO_LOGIN_FAILURE_LIMIT: '0' }], ['default failure limit', { LUMIVO_LOGIN_FAILURE_LIMIT: '' }]]) {
    const own = await startService(env);
    const cpu = cpuMs(own.child.pid);
    let sent = 0;
    let allSent;
    const flushed = new Promise((resolve) => { allSent = resolve; });
    const attacker = Array.from({ length: 500 }, (_, i) => gql(own.base, 'account', LOGIN,
      { input: { deviceId: 'x', params: { username: 'pro@example.com', password: `guess-${i}` } } },
      { localAddress: '127.0.0.2', onSent: () => { if (++sent === 500) allSent(); } }).catch((err) => ({ error: err })));
    // The user's sign-ins start once this client has sent the whole burst, so that their time is
    // the service's, not this process's own backlog.
    await flushed;
    const times = [];
    for (let i = 0; i < 5; i++) {
      const res = await gql(own.base, 'account', LOGIN, proLogin(), { localAddress: '127.0.0.1' });
      if (res.json?.data?.userLoginV3?.status !== 'success') throw new Error(`legitimate sign-in failed: ${res.body}`);
      times.push(res.ms);
    }
    const codes = new Map();
    for (const r of await Promise.all(attacker)) {
      const code = r.error ? 'ERROR' : r.json?.errors?.[0]?.extensions?.code ?? 'OK';
      codes.set(code, (codes.get(code) ?? 0) + 1);
    }
    note(`${label}: the burst was answered ${JSON.stringify(Object.fromEntries(codes))}; the sign-ins took ${times.map((t) => t.toFixed(0)).join(', ')} ms; service CPU ${(cpuMs(own.child.pid) - cpu).toFixed(0)} ms`);
    report(`legitimate sign-in during the burst, ${label} (slowest of 5)`, Math.max(...times), 1000);
    await own.stop();
  }
}

// 1,000 aliases under randomNames(5000): the event loop must stay free for others.
async function aliases(svc) {
  console.log('\n== 1,000 aliases under randomNames(5000) in one request');
  const query = `{ randomNames(count: 5000) { ${Array.from({ length: 1000 }, (_, i) => `a${i}: id`).join(' ')} } }`;
  const attack = gql(svc.base, 'content', query, {}, { timeout: 300_000 }).catch((err) => ({ error: err }));
  let slowest = 0;
  let done = false;
  attack.then(() => { done = true; });
  // Small requests every 20 ms: the slowest answer shows how long the service's loop was held.
  while (!done) {
    const res = await request(svc.base, 'GET', '/health');
    slowest = Math.max(slowest, res.ms);
    await new Promise((r) => setTimeout(r, 20));
  }
  const res = await attack;
  note(`the attack was answered ${res.error ? res.error.message : `${res.status} with ${(res.body.length / 1e6).toFixed(1)} MB`} (${query.length} bytes asked)`);
  report('slowest /health answer during the attack', slowest, 200);
}

// ---------------------------------------------------------------------------------------------
let svc = await startService();
try {
  if (/pre-rendering pictures/i.test(svc.output())) {
    // The first start draws its pictures in the background: sign-ins are served meanwhile.
    console.log('\n== sign-ins while the first start pre-renders its pictures');
    const times = [];
    for (let i = 0; i < 5; i++) {
      const res = await gql(svc.base, 'account', LOGIN, proLogin());
      if (res.json?.data?.userLoginV3?.status !== 'success') throw new Error(`sign-in failed: ${res.body}`);
      times.push(res.ms);
    }
    note(`the sign-ins took ${times.map((t) => t.toFixed(0)).join(', ')} ms`);
    report(`USER_LOGIN during pre-rendering (slowest of 5, ready after ${svc.readyMs.toFixed(0)} ms)`, Math.max(...times), 150);
  }
  await prerendered(svc);
  if (wanted.includes('basic')) await basic(svc);
  if (wanted.includes('pictures')) svc = await pictures(svc);
  if (wanted.includes('renders')) await renders(svc);
  if (wanted.includes('aliases')) await aliases(svc);
  if (wanted.includes('queries')) await queries(svc);
  if (wanted.includes('burst')) await burst(svc);
  if (wanted.includes('memory')) await memory();
  if (wanted.includes('load')) await load();
} finally {
  if (svc.child.exitCode === null) await svc.stop();
  rmSync(dataDir, { recursive: true, force: true });
}
process.exitCode = results.every((r) => r.value <= r.limit) ? 0 : 1;
