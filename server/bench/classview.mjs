// npm run bench:class: the class view of a large school. Fills a fresh database with a school of
// 2,000 students and a year of practice (about 1.5 million logs), then times the class page, one
// student's page and the CSV export over loopback HTTP against their targets.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { createService } from '../src/app.js';
import { loadConfig } from '../src/config.js';
import { createWebSessions } from '../src/classview/web-sessions.js';
import { openDatabase } from '../src/db.js';

const STUDENTS = 2000;
const DAYS = 365;
const EXERCISES = ['randomWords', 'randomNumbers', 'randomImages', 'speedCards', 'namesAndFaces', 'binaryNumbers'];
const TARGETS = { class: 300, student: 100, export: 3000 };
const DAY_MS = 86_400_000;

const dataDir = mkdtempSync(path.join(tmpdir(), 'lumivo-bench-class-'));

// A fixed pseudo-random sequence, so that every run measures the same data.
let seed = 42;
const random = () => ((seed = (seed * 1103515245 + 12345) % 2 ** 31) / 2 ** 31);

function fill() {
  const db = openDatabase(dataDir);
  const started = performance.now();
  const school = Number(db.prepare("INSERT INTO schools (name) VALUES ('Bench School')").run().lastInsertRowid);
  const teacher = Number(db.prepare(`INSERT INTO teachers (email, full_name, password_hash, school_id)
    VALUES ('bench@example.com', 'Bench Teacher', 'none', ?)`).run(school).lastInsertRowid);
  const student = db.prepare(`INSERT INTO students (code, first_name, last_name, school_id, created_at) VALUES (?, ?, ?, ?, ?)`);
  const log = db.prepare(`INSERT INTO practice_logs (student_id, exercise, spent_minutes, correct, wrong, device_id, created_at,
    point, level_index, format, passed) VALUES (?, ?, ?, ?, ?, 'bench', ?, ?, ?, ?, ?)`);
  const now = Date.now();
  let rows = 0;
  let firstStudent = 0;
  db.transaction(() => {
    for (let s = 0; s < STUDENTS; s += 1) {
      const id = Number(student.run(String(500000 + s), `Name${s}`, `Family${s}`, school, now).lastInsertRowid);
      firstStudent ||= id;
      const keen = 0.5 + random(); // some practise more than others
      for (let d = DAYS - 1; d >= 0; d -= 1) {
        const runs = Math.floor(random() * 5 * keen); // about two a day
        for (let r = 0; r < runs; r += 1) {
          const correct = Math.floor(random() * 40);
          const level = random() < 0.4;
          log.run(id, EXERCISES[Math.floor(random() * EXERCISES.length)], 1 + random() * 6, correct, Math.floor(random() * 8),
            now - d * DAY_MS - Math.floor(random() * DAY_MS / 2), correct, level ? Math.floor(random() * 10) : null,
            level ? 'level' : 'free', level ? Number(random() < 0.2) : null);
          rows += 1;
        }
      }
    }
  })();
  db.close();
  console.log(`filled ${STUDENTS} students, ${rows.toLocaleString('en')} practice logs in ${((performance.now() - started) / 1000).toFixed(1)} s`);
  return { teacher, firstStudent };
}

async function time(url, cookie) {
  const started = performance.now();
  const res = await fetch(url, { headers: { cookie } });
  const body = await res.text();
  if (res.status !== 200) throw new Error(`${url} answered ${res.status}`);
  const server = /dur=([\d.]+)/.exec(res.headers.get('server-timing') ?? '')?.[1];
  return { ms: performance.now() - started, server: server === undefined ? undefined : Number(server), bytes: Buffer.byteLength(body) };
}

async function main() {
  const { teacher, firstStudent } = fill();
  const config = loadConfig({ PORT: '0', LUMIVO_DATA_DIR: dataDir, LUMIVO_QUIET: '1', LUMIVO_PREWARM_IMAGES: '0' });
  const opened = performance.now();
  const service = await createService(config);
  console.log(`service opened the database in ${(performance.now() - opened).toFixed(0)} ms`);
  const { url } = await service.listen();
  const { token } = createWebSessions(service.db, config).start(teacher);
  const cookie = `lumivo_class=${token}`;
  let failed = false;
  for (const [name, path, runs] of [
    ['class', '/class', 5],
    ['student', `/class/students/${firstStudent + 7}`, 5],
    ['export', '/class/export.csv', 3],
  ]) {
    await time(url + path, cookie); // warm the page cache
    const results = [];
    for (let i = 0; i < runs; i += 1) results.push(await time(url + path, cookie));
    // The pages say their own time (Server-Timing); the export is timed whole at the client.
    const ms = results.map((r) => r.server ?? r.ms).sort((a, b) => a - b);
    const wall = results.map((r) => r.ms).sort((a, b) => a - b);
    const worst = ms[ms.length - 1];
    const ok = worst <= TARGETS[name];
    failed ||= !ok;
    console.log(`${name.padEnd(8)} server median ${ms[Math.floor(ms.length / 2)].toFixed(0)} ms, worst ${worst.toFixed(0)} ms`
      + ` (target ≤ ${TARGETS[name]} ms); at the client ${wall[Math.floor(wall.length / 2)].toFixed(0)} ms,`
      + ` ${(results[0].bytes / 1024).toFixed(0)} kB ${ok ? 'ok' : 'MISSED'}`);
  }
  await service.close();
  if (process.env.LUMIVO_BENCH_KEEP) console.log(`data kept in ${dataDir}`);
  else rmSync(dataDir, { recursive: true, force: true });
  process.exitCode = failed ? 1 : 0;
}

main().catch((err) => {
  console.error(err);
  rmSync(dataDir, { recursive: true, force: true });
  process.exit(1);
});
