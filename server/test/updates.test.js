import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import http from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { startService } from './helpers.js';

/** A GET with the path exactly as written: fetch() would tidy away the "..". */
function rawGet(url, rawPath) {
  const { hostname, port } = new URL(url);
  return new Promise((resolve, reject) => {
    const req = http.request({ hostname, port, path: rawPath, method: 'GET' }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', reject);
    req.end();
  });
}

describe('update files', () => {
  let svc;
  let outside;
  const updateDir = mkdtempSync(path.join(tmpdir(), 'lumivo-updates-'));
  const manifest = JSON.stringify({ version: '9.0.0', notes: 'n', pub_date: '2024-05-01T12:00:00Z', platforms: {} });
  const archive = Buffer.from(Array.from({ length: 70000 }, (_, i) => i % 251));

  before(async () => {
    outside = mkdtempSync(path.join(tmpdir(), 'lumivo-outside-'));
    writeFileSync(path.join(outside, 'secret.txt'), 'secret');
    writeFileSync(path.join(updateDir, 'update-manifest.json'), manifest);
    writeFileSync(path.join(updateDir, 'lumivo-memory-9.0.0-Linux.tar.gz'), archive);
    writeFileSync(path.join(updateDir, '.hidden'), 'hidden');
    mkdirSync(path.join(updateDir, 'sub'));
    writeFileSync(path.join(updateDir, 'sub', 'inner.txt'), 'inner');
    symlinkSync(path.join(outside, 'secret.txt'), path.join(updateDir, 'linked.txt'));
    svc = await startService({ LUMIVO_UPDATE_DIR: updateDir });
  });
  after(async () => {
    await svc.stop();
    rmSync(updateDir, { recursive: true, force: true });
    rmSync(outside, { recursive: true, force: true });
  });

  test('the manifest and the files beside it are served as they are', async () => {
    const m = await rawGet(svc.url, '/lumivo-memory/stable/update-manifest.json');
    assert.equal(m.status, 200);
    assert.match(m.headers['content-type'], /^application\/json/);
    assert.equal(m.body.toString(), manifest);
    const a = await rawGet(svc.url, '/lumivo-memory/stable/lumivo-memory-9.0.0-Linux.tar.gz');
    assert.equal(a.status, 200);
    assert.equal(Number(a.headers['content-length']), archive.length);
    assert.ok(a.body.equals(archive));
  });

  test('only plain names of files in the folder', async () => {
    for (const rawPath of [
      '/lumivo-memory/stable/../../../../etc/passwd',
      `/lumivo-memory/stable/..%2f..%2f${path.basename(outside)}%2fsecret.txt`,
      '/lumivo-memory/stable/%2e%2e/secret.txt',
      '/lumivo-memory/stable/.hidden',
      '/lumivo-memory/stable/sub/inner.txt',
      '/lumivo-memory/stable/sub',
      '/lumivo-memory/stable/linked.txt',
      '/lumivo-memory/stable/',
      '/lumivo-memory/stable/missing.json',
    ]) {
      const res = await rawGet(svc.url, rawPath);
      assert.equal(res.status, 404, rawPath);
      assert.ok(!res.body.toString().includes('secret'), rawPath);
    }
  });

  test('no folder, no manifest', async () => {
    const other = await startService({ LUMIVO_UPDATE_DIR: path.join(updateDir, 'absent') });
    try {
      assert.equal((await rawGet(other.url, '/lumivo-memory/stable/update-manifest.json')).status, 404);
    } finally {
      await other.stop();
    }
  });
});
