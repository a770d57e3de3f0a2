// npm run bench: measures the service against its performance targets on this machine.
// Starts its own service (fresh data folder, free port) in a child process and stops it at the end.
import { spawn } from 'node:child_process';
import http from 'node:http';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const dataDir = mkdtempSync(path.join(tmpdir(), 'lumivo-bench-'));
const child = spawn(process.execPath, [path.join(root, 'src', 'main.js')], {
  env: { ...process.env, PORT: '0', LUMIVO_DATA_DIR: dataDir, LUMIVO_LOGIN_FAILURE_LIMIT: '0' },
  stdio: ['ignore', 'pipe', 'inherit'],
});
let out = '';
const base = await new Promise((resolve, reject) => {
  child.stdout.on('data', (d) => {
    out += d;
    const m = /Lumivo service ready on (\S+)/.exec(out);
    if (m) resolve(m[1]);
  });
  child.on('exit', (code) => reject(new Error(`service exited with ${code}`)));
});

const post = async (endpoint, query, variables) => {
  const res = await fetch(`${base}/${endpoint}/api`, {
    method: 'POST',
    headers: { 'content-type': 'application/json' },
    body: JSON.stringify({ query, variables }),
  });
  return res.json();
};
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
async function timed(fn) {
  const t = performance.now();
  const value = await fn();
  return { ms: performance.now() - t, value };
}

// CPU time the service process has used, in ms (Linux), to tell our cost from a busy machine's.
function serviceCpuMs() {
  try {
    const fields = readFileSync(`/proc/${child.pid}/stat`, 'utf8').split(') ')[1].split(' ');
    return ((Number(fields[11]) + Number(fields[12])) * 1000) / 100;
  } catch {
    return NaN;
  }
}

const results = [];
function report(name, ms, limit) {
  results.push({ name, ms, limit });
  console.log(`${name.padEnd(52)} ${ms.toFixed(1).padStart(8)} ms   (target ≤ ${limit} ms) ${ms <= limit ? 'ok' : 'SLOW'}`);
}

const IMAGES = 'query RANDOM_IMAGES($count: Int!) { randomImages(count: $count) { id handler __typename } }';
for (let i = 0; i < 3; i++) await post('content', IMAGES, { count: 1200 });
const imageRuns = [];
let handlers;
for (let i = 0; i < 20; i++) {
  const { ms, value } = await timed(() => post('content', IMAGES, { count: 1200 }));
  imageRuns.push(ms);
  handlers = value.data.randomImages.map((x) => x.handler);
}
report('RANDOM_IMAGES count 1200 (median of 20)', median(imageRuns), 50);

// Pictures are fetched over 50 kept-alive connections, as a picture loader with 50 requests in flight does.
const agent = new http.Agent({ keepAlive: true, maxSockets: 50 });
function getPicture(url) {
  return new Promise((resolve, reject) => {
    http.get(url, { agent }, (res) => {
      let bytes = 0;
      res.on('data', (d) => { bytes += d.length; });
      res.on('end', () => (res.statusCode === 200 ? resolve(bytes) : reject(new Error(`${url}: ${res.statusCode}`))));
    }).on('error', reject);
  });
}
async function fetchAll(list, size, parallel) {
  let next = 0;
  let bytes = 0;
  async function worker() {
    while (next < list.length) bytes += await getPicture(`${base}/images/${size}/${size}/1/${list[next++]}`);
  }
  await Promise.all(Array.from({ length: parallel }, worker));
  return bytes;
}
let cpu = serviceCpuMs();
const cold = await timed(() => fetchAll(handlers, 100, 50));
report('1200 pictures at 100×100, 50 at a time, cold', cold.ms, 2000);
console.log(`  service CPU time: ${(serviceCpuMs() - cpu).toFixed(0)} ms`);
cpu = serviceCpuMs();
const warm = await timed(() => fetchAll(handlers, 100, 50));
report('the same 1200 pictures again, warm', warm.ms, 400);
console.log(`  service CPU time: ${(serviceCpuMs() - cpu).toFixed(0)} ms`);

const LOGIN = 'mutation USER_LOGIN($input: UserLoginInput3!) { userLoginV3(input: $input) { status reason userData { accessToken refreshToken user { id __typename } __typename } __typename } }';
const TEACHER = 'mutation TEACHER_LOGIN($input: TeacherLoginInput!) { teacherLoginV3(input: $input) { status reason token refreshToken __typename } }';
const STUDENT = 'mutation SOFTWARE_STUDENT_LOGIN($input: StudentLoginInput3!) { softwareStudentLoginV3(input: $input) { status reason data { token __typename } __typename } }';
for (const [name, endpoint, query, input] of [
  ['USER_LOGIN', 'account', LOGIN, { deviceId: 'bench', params: { username: 'pro@example.com', password: 'pro-pass-123' } }],
  ['TEACHER_LOGIN', 'school', TEACHER, { username: 'teacher@example.com', password: 'teacher-pass', softwareCode: 'LUMIVO_MEMORY', deviceId: 'bench' }],
  ['SOFTWARE_STUDENT_LOGIN', 'school', STUDENT, { studentCode: '100001', softwareCode: 'LUMIVO_MEMORY', deviceId: 'bench' }],
]) {
  const runs = [];
  for (let i = 0; i < 20; i++) {
    const { ms, value } = await timed(() => post(endpoint, query, { input }));
    if (JSON.stringify(value).includes('errors')) throw new Error(JSON.stringify(value));
    runs.push(ms);
  }
  report(`${name} (median of 20, max ${Math.max(...runs).toFixed(1)} ms)`, median(runs), 150);
}

agent.destroy();
child.kill('SIGTERM');
await new Promise((r) => child.on('exit', r));
rmSync(dataDir, { recursive: true, force: true });
process.exitCode = results.every((r) => r.ms <= r.limit) ? 0 : 1;
