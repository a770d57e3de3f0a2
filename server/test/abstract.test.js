// The abstract shapes: the server's pictures stay what they were for every seed, and the
// compositions for large sets are repeatable and varied enough to pick hundreds of unlike ones.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { test } from 'node:test';
import { abstractComposition, abstractSvg } from '../src/abstract.js';

test('abstractSvg draws the same pictures as before for a spread of seeds', () => {
  const hash = createHash('sha256');
  for (let i = 0; i < 2000; i++) hash.update(abstractSvg((i * 2654435761) >>> 0, 150));
  assert.equal(hash.digest('hex'), 'cb2eaddeea0eb39a5593af36720275c524931f4c67d97adb2a90ef4080740016');
});

test('a composition depends only on its seed and size', () => {
  for (const seed of [0, 1, 0xdeadbeef]) {
    assert.deepEqual(abstractComposition(seed, 200), abstractComposition(seed, 200));
    assert.match(abstractComposition(seed, 64).svg, /^<svg [^>]*width="64" height="64" viewBox="0 0 100 100">/);
  }
});

test('compositions come in every arrangement with enough distinct signatures for a set of 730', () => {
  const signatures = new Set();
  for (let seed = 0; seed < 3000; seed++) signatures.add(abstractComposition(seed, 100).signature);
  const arrangements = new Set([...signatures].map((s) => s.split(':')[0]));
  assert.deepEqual([...arrangements].sort(), ['corner', 'nest', 'pair', 'single', 'split', 'trio']);
  assert.ok(signatures.size >= 1000, `${signatures.size} distinct signatures`);
});
