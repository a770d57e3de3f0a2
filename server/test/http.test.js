import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import sharp from 'sharp';
import { OPS } from './operations.js';
import { codeOf, sha256, startService } from './helpers.js';

describe('HTTP behaviour', () => {
  let svc;
  before(async () => { svc = await startService({ LUMIVO_BODY_LIMIT: '4kb' }); });
  after(() => svc.stop());

  const post = (path, body, headers = {}) =>
    fetch(`${svc.url}${path}`, { method: 'POST', headers: { 'content-type': 'application/json', ...headers }, body });

  test('automatic persisted queries: unknown hash, then hash with text, then hash alone', async () => {
    for (const [endpoint, op, vars] of [
      ['content', 'RANDOM_COLUMN_WORDS', { count: 2 }],
      ['school', 'RESTORE_CODE', { email: 'parent@example.com' }],
      ['account', 'RECOVER_PASSWORD', { username: 'pro@example.com' }],
    ]) {
      const first = await svc.gql(endpoint, op, vars, { apq: 'hash-only' });
      assert.equal(codeOf(first), 'PERSISTED_QUERY_NOT_FOUND', op);
      assert.equal(first.errors[0].message, 'PersistedQueryNotFound');
      assert.equal((await svc.gql(endpoint, op, vars, { apq: true })).errors, undefined, op);
      assert.equal((await svc.gql(endpoint, op, vars, { apq: 'hash-only' })).errors, undefined, op);
    }
    // A hash that does not match the text is refused.
    const res = await post('/content/api', JSON.stringify({
      operationName: 'RANDOM_IMAGES', variables: { count: 1 }, query: OPS.RANDOM_IMAGES,
      extensions: { persistedQuery: { version: 1, sha256Hash: sha256('something else') } },
    }));
    assert.equal(res.status, 400);
    assert.equal(codeOf(await res.json()), 'BAD_REQUEST');
  });

  test('bad requests answer GraphQL errors and the service keeps serving', async () => {
    const cases = [
      ['malformed JSON', post('/school/api', '{"query": '), 400, 'BAD_REQUEST'],
      ['too large', post('/school/api', JSON.stringify({ query: OPS.RESTORE_CODE, variables: { email: 'x'.repeat(5000) } })), 413, 'PAYLOAD_TOO_LARGE'],
      ['empty object', post('/account/api', '{}'), 400, 'BAD_REQUEST'],
      ['unknown field', post('/account/api', JSON.stringify({ query: '{ everything }' })), 400, 'GRAPHQL_VALIDATION_FAILED'],
      ['unknown operation name', post('/content/api', JSON.stringify({ query: OPS.RANDOM_IMAGES, operationName: 'NOPE', variables: { count: 1 } })), 400, 'OPERATION_RESOLUTION_FAILURE'],
      ['missing variable', post('/content/api', JSON.stringify({ query: OPS.RANDOM_IMAGES, operationName: 'RANDOM_IMAGES' })), 400, 'BAD_USER_INPUT'],
      ['JSON that is not an object', post('/content/api', '[1, 2]'), 400, 'BAD_REQUEST'],
      ['a mutation on the content endpoint', post('/content/api', JSON.stringify({ query: 'mutation { randomImages(count: 1) { id } }' })), 400, 'GRAPHQL_VALIDATION_FAILED'],
      ['a subscription', post('/school/api', JSON.stringify({ query: 'subscription { softwareUserVerifyAccessTokenV3 }' })), 400, 'GRAPHQL_VALIDATION_FAILED'],
      ['too many root fields', post('/content/api', JSON.stringify({
        query: `{ ${Array.from({ length: 11 }, (_, i) => `a${i}: randomImages(count: 5000) { id }`).join(' ')} }`,
      })), 400, 'GRAPHQL_VALIDATION_FAILED'],
      ['too many root fields through a fragment', post('/content/api', JSON.stringify({
        query: `query Q { ...F } fragment F on Query { ${Array.from({ length: 11 }, (_, i) => `a${i}: randomColumnWords(count: 5000)`).join(' ')} }`,
      })), 400, 'GRAPHQL_VALIDATION_FAILED'],
    ];
    for (const [name, request, status, code] of cases) {
      const res = await request;
      assert.equal(res.status, status, name);
      assert.equal(codeOf(await res.json()), code, name);
    }
    const ok = await svc.gql('content', 'RANDOM_COLUMN_WORDS', { count: 1 });
    assert.equal(ok.data.randomColumnWords.length, 1);
  });

  test('cookies and a __typename at the root are accepted', async () => {
    const res = await post('/content/api', JSON.stringify({ query: '{ __typename }' }), { cookie: 'session=abc; other=1' });
    assert.deepEqual(await res.json(), { data: { __typename: 'Query' } });
  });

  test('pictures have exactly the asked size for every kind of handler', async () => {
    const { data } = await svc.gql('content', 'RANDOM_IMAGES', { count: 2 });
    const abstract = (await svc.gql('content', 'RANDOM_ABSTRACT_IMAGES', { count: 1 })).data.randomAbstractImages[0];
    const person = (await svc.gql('content', 'RANDOM_NAMES', { count: 1 })).data.randomNames[0];
    const handlers = [data.randomImages[0].handler, data.randomImages[1].handler, abstract.handler, person.imageHandler];
    for (const handler of handlers) {
      for (const [w, h] of [[100, 100], [150, 150], [16, 1024], [333, 77]]) {
        const res = await fetch(`${svc.url}/images/${w}/${h}/1/${handler}`);
        assert.equal(res.status, 200, `${handler} ${w}x${h}`);
        assert.equal(res.headers.get('content-type'), 'image/png');
        const meta = await sharp(Buffer.from(await res.arrayBuffer())).metadata();
        assert.deepEqual([meta.format, meta.width, meta.height], ['png', w, h], handler);
      }
    }
  });

  test('abstract pictures and faces are the same for the same handler and differ between handlers', async () => {
    const get = async (h) => Buffer.from(await (await fetch(`${svc.url}/images/64/64/1/${h}`)).arrayBuffer());
    const raw = async (h) => sharp(await get(h)).raw().toBuffer();
    for (const [a, b] of [['abs-0000002a', 'abs-0000002b'], ['face-0000002a', 'face-0000002b']]) {
      assert.ok((await raw(a)).equals(await raw(a)), a);
      assert.ok(!(await raw(a)).equals(await raw(b)), `${a} vs ${b}`);
    }
    // Abstract pictures are black and white: every pixel is grey, none coloured.
    const { data, info } = await sharp(await get('abs-1234abcd')).raw().toBuffer({ resolveWithObject: true });
    for (let i = 0; i < data.length; i += info.channels) {
      assert.ok(data[i] === data[i + 1] && data[i + 1] === data[i + 2], 'grey pixel');
    }
  });

  test('unknown handlers answer 404 and sizes outside 16–1024 answer 400', async () => {
    const cases = [
      ['/images/100/100/1/img-ffffff', 404],
      ['/images/100/100/1/abs-xyz', 404],
      ['/images/100/100/1/face-123', 404],
      ['/images/100/100/1/..%2Fpackage.json', 404],
      ['/images/100/100/2/abs-0000002a', 404],
      ['/images/15/100/1/abs-0000002a', 400],
      ['/images/100/1025/1/abs-0000002a', 400],
      ['/images/0/0/1/abs-0000002a', 400],
      ['/images/100000/100/1/abs-0000002a', 400],
      ['/images/100/123456789012/1/abs-0000002a', 400],
      ['/nowhere', 404],
    ];
    for (const [path, status] of cases) assert.equal((await fetch(svc.url + path)).status, status, path);
  });

  test('the outbox page lists the e-mails with their codes, escaped', async () => {
    await svc.gql('account', 'REGISTER_USER', { username: 'page@example.com', password: 'secret-pass', name: '<b>x</b>' });
    const code = /\b(\d{6})\b/.exec((await svc.outbox()).find((m) => m.to === 'page@example.com').body)[1];
    const res = await fetch(`${svc.url}/outbox`);
    assert.equal(res.status, 200);
    assert.match(res.headers.get('content-type'), /text\/html/);
    const html = await res.text();
    assert.ok(html.includes(code) && html.includes('page@example.com'));
    assert.ok(!html.includes('<b>x</b>'));
  });
});

test('LUMIVO_APQ_DISABLED makes an endpoint answer PERSISTED_QUERY_NOT_SUPPORTED', async () => {
  const svc = await startService({ LUMIVO_APQ_DISABLED: 'school' });
  try {
    const hashed = await svc.gql('school', 'SOFTWARE_USER_VERIFY_ACCESS_TOKEN', {}, { apq: true });
    assert.equal(codeOf(hashed), 'PERSISTED_QUERY_NOT_SUPPORTED');
    assert.equal(hashed.errors[0].message, 'PersistedQueryNotSupported');
    // Plain text still works there, and the other endpoints keep their persisted queries.
    assert.equal(codeOf(await svc.gql('school', 'SOFTWARE_USER_VERIFY_ACCESS_TOKEN', {}, {})), 'INVALID_TOKEN');
    assert.equal(codeOf(await svc.gql('content', 'RANDOM_IMAGES', { count: 1 }, { apq: 'hash-only' })),
      'PERSISTED_QUERY_NOT_FOUND');
  } finally {
    await svc.stop();
  }
});

test('things drawn together on a strip look the same as drawn alone', async () => {
  const { createPictureServer } = await import('../src/images.js');
  const { loadEmojiCatalogue } = await import('../src/pools.js');
  const { handlers } = loadEmojiCatalogue();
  const some = [...handlers].filter((_, i) => i % 97 === 0).slice(0, 12);
  const together = createPictureServer({ emojiHandlers: handlers, cacheBytes: 0 });
  const batch = await Promise.all(some.map((h) => together.picture(h, 64, 64)));
  assert.ok(together.stats.picturesOnStrips > together.stats.strips, 'some pictures shared a strip');
  for (const [i, handler] of some.entries()) {
    const alone = await createPictureServer({ emojiHandlers: handlers, cacheBytes: 0 }).picture(handler, 64, 64);
    const [a, b] = await Promise.all([batch[i], alone].map((png) => sharp(png).raw().toBuffer()));
    assert.equal(a.length, b.length);
    let diff = 0;
    for (let k = 0; k < a.length; k++) diff += Math.abs(a[k] - b[k]);
    assert.ok(diff / a.length < 1, `${handler} differs by ${diff / a.length} per channel`);
  }
});

test('every operation of the application validates on its endpoint, as a persisted query too', async () => {
  const { ENDPOINT_OF } = await import('./operations.js');
  const svc = await startService();
  const vars = {
    count: 1, email: 'parent@example.com', username: 'pro@example.com', password: 'long-enough', name: 'N',
    activationCode: '000000', userId: '1', notificationId: '1', refreshToken: 'x',
    input: undefined,
  };
  const inputs = {
    SOFTWARE_STUDENT_LOGIN: { studentCode: '100001', softwareCode: 'LUMIVO_MEMORY', deviceId: 'd' },
    TEACHER_LOGIN: { username: 'teacher@example.com', password: 'teacher-pass', softwareCode: 'LUMIVO_MEMORY', deviceId: 'd' },
    USER_LOGIN: { deviceId: 'd', params: { username: 'pro@example.com', password: 'pro-pass-123' } },
    SOFTWARE_LOG: { exercise: 'randomWords', spentMinutes: 0.5, correct: 0, wrong: 0 },
  };
  try {
    for (const [endpoint, ops] of Object.entries(ENDPOINT_OF)) {
      for (const op of ops) {
        const variables = { ...vars, input: inputs[op] };
        assert.equal(codeOf(await svc.gql(endpoint, op, variables, { apq: 'hash-only' })), 'PERSISTED_QUERY_NOT_FOUND', op);
        const answer = await svc.gql(endpoint, op, variables, { apq: true, raw: true });
        const code = codeOf(answer.json);
        assert.ok(!['GRAPHQL_VALIDATION_FAILED', 'BAD_USER_INPUT', 'GRAPHQL_PARSE_FAILED', 'INTERNAL_SERVER_ERROR'].includes(code),
          `${endpoint} ${op}: ${JSON.stringify(answer.json)}`);
        assert.equal(answer.status, 200, `${endpoint} ${op}`);
      }
    }
  } finally {
    await svc.stop();
  }
});
