import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { FIXTURE_POOLS } from './helpers.js';

const MAIN = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'src', 'main.js');

function run(env) {
  const child = spawn(process.execPath, [MAIN], { env: { ...process.env, ...env }, stdio: ['ignore', 'pipe', 'pipe'] });
  let out = '';
  child.stdout.on('data', (d) => { out += d; });
  child.stderr.on('data', (d) => { out += d; });
  const exited = new Promise((resolve) => child.on('exit', (code) => resolve(code)));
  return { child, exited, output: () => out };
}

test('npm start prints the demo accounts and the ready line, serves, and stops on SIGTERM', async () => {
  const dataDir = mkdtempSync(path.join(tmpdir(), 'lumivo-start-'));
  const proc = run({ PORT: '0', LUMIVO_DATA_DIR: dataDir, LUMIVO_POOL_DIR: FIXTURE_POOLS, LUMIVO_PREWARM_IMAGES: '0' });
  try {
    const url = await new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no ready line:\n${proc.output()}`)), 20000);
      proc.child.stdout.on('data', () => {
        const m = /^Lumivo service ready on (http:\/\/127\.0\.0\.1:(\d+))$/m.exec(proc.output());
        if (m) { clearTimeout(timer); resolve(m[1]); }
      });
      proc.exited.then((code) => reject(new Error(`exited with ${code}:\n${proc.output()}`)));
    });
    const text = proc.output();
    for (const expected of ['100001', '100002', 'teacher@example.com / teacher-pass', 'pro@example.com / pro-pass-123']) {
      assert.ok(text.includes(expected), expected);
    }
    assert.notEqual(new URL(url).port, '0');
    const res = await fetch(`${url}/content/api`, {
      method: 'POST',
      headers: { 'content-type': 'application/json' },
      body: JSON.stringify({ query: '{ randomColumnWords(count: 3) }' }),
    });
    assert.equal((await res.json()).data.randomColumnWords.length, 3);

    // Sign-ins put no password or token into the log.
    await fetch(`${url}/school/api`, {
      method: 'POST',
      headers: { 'content-type': 'application/json', authorization: 'Bearer2 secret-access-token' },
      body: JSON.stringify({ query: 'mutation { teacherLoginV3(input: {username: "teacher@example.com", password: "typed-wrong-pass", softwareCode: "LUMIVO_MEMORY", deviceId: "d"}) { status } }' }),
    });
    assert.ok(!proc.output().includes('typed-wrong-pass') && !proc.output().includes('secret-access-token'));
  } finally {
    proc.child.kill('SIGTERM');
    assert.equal(await proc.exited, 0);
    rmSync(dataDir, { recursive: true, force: true });
  }
});

test('a setting with a bad value stops the start with a message', async () => {
  const proc = run({ PORT: 'eighty' });
  assert.equal(await proc.exited, 2);
  assert.match(proc.output(), /PORT must be a whole number/);
});

test('a damaged database stops the start with one line naming the file and what to do', async () => {
  const dataDir = mkdtempSync(path.join(tmpdir(), 'lumivo-start-'));
  const file = path.join(dataDir, 'lumivo.sqlite');
  const env = { PORT: '0', LUMIVO_DATA_DIR: dataDir, LUMIVO_POOL_DIR: FIXTURE_POOLS, LUMIVO_PREWARM_IMAGES: '0' };
  const damages = [
    ['not a database at all', () => writeFileSync(file, randomBytes(64 * 1024))],
    ['everything past its header overwritten', () => {
      const bytes = readFileSync(file);
      randomBytes(bytes.length - 100).copy(bytes, 100);
      writeFileSync(file, bytes);
      for (const suffix of ['-wal', '-shm']) rmSync(file + suffix, { force: true });
    }],
  ];
  try {
    for (const [what, damage] of damages) {
      rmSync(dataDir, { recursive: true, force: true });
      const made = run(env); // a sound database first, closed again
      await new Promise((resolve) => made.child.stdout.on('data', () => { if (/ready on/.test(made.output())) resolve(); }));
      made.child.kill('SIGTERM');
      await made.exited;
      damage();
      const proc = run(env);
      assert.equal(await proc.exited, 1, what);
      const lines = proc.output().trim().split('\n');
      assert.equal(lines.length, 1, `${what}:\n${proc.output()}`);
      assert.ok(lines[0].includes(file) && /damaged/.test(lines[0]) && /move that file/.test(lines[0]), lines[0]);
    }
  } finally {
    rmSync(dataDir, { recursive: true, force: true });
  }
});
