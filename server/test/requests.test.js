// What one request may ask for, and what the service keeps of it: query texts, costs, logs,
// files and the pages only this machine may read.
import assert from 'node:assert/strict';
import { statSync } from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import Database from 'better-sqlite3';
import { buildSchema, getIntrospectionQuery, parse } from 'graphql';
import { openDatabase } from '../src/db.js';
import { MAX_COUNT } from '../src/pools.js';
import { operationCost } from '../src/limits.js';
import { contentTypeDefs } from '../src/schema.js';
import { DEVICE, codeOf, sleep, startService } from './helpers.js';

const PERSON = 'id enFirstName enLastName imageHandler mnFirstName mnLastName __typename';

describe('query texts and costs', () => {
  let svc;
  // The content endpoint on this thread, so that its document cache can be looked at.
  before(async () => { svc = await startService({ LUMIVO_QUERY_LIMIT: '16kb', LUMIVO_CONTENT_THREAD: '0' }); });
  after(() => svc.stop());

  const post = async (query, variables) => {
    const res = await fetch(`${svc.url}/content/api`, {
      method: 'POST', headers: { 'content-type': 'application/json' }, body: JSON.stringify({ query, variables }),
    });
    return { status: res.status, json: await res.json() };
  };

  test('a query text over the limit is refused with QUERY_TOO_LARGE before it is parsed', async () => {
    const big = `# ${'x'.repeat(16 * 1024)}\n{ __typename }`;
    const answer = await post(big);
    assert.equal(answer.status, 413);
    assert.equal(codeOf(answer.json), 'QUERY_TOO_LARGE');
    assert.equal(svc.service.documentStores.content.size, 0);
  });

  test('distinct query texts stay within the document cache by their real size', async () => {
    const store = svc.service.documentStores.content;
    const text = (i) => `# ${i}\n# ${'x'.repeat(15 * 1024)}\n{ __typename }`;
    for (let i = 0; i < 700; i += 50) {
      await Promise.all(Array.from({ length: 50 }, (_, k) => post(text(i + k))));
    }
    // 700 texts of 15 kB are 10 MB: the cache keeps what fits, counting each text it holds.
    assert.ok(store.bytes <= store.maxBytes, `${store.bytes} > ${store.maxBytes}`);
    let sources = 0;
    for (const { value } of store.map.values()) sources += value.loc.source.body.length;
    assert.ok(sources <= store.maxBytes / 2, `the cached documents hold ${sources} bytes of text`);
    assert.ok(store.size > 10 && store.size < 700, `${store.size} documents cached`);
  });

  test('costs: fields count once per item of the lists around them; too costly operations are refused', async () => {
    const aliases = (n, field = 'id') => Array.from({ length: n }, (_, i) => `a${i}: ${field}`).join(' ');
    const cases = [
      ['the application\'s largest draw', `query Q($n: Int!) { randomNames(count: $n) { ${PERSON} } }`, { n: 5000 }, 200],
      ['500 aliases under one list', `{ randomNames(count: 5000) { ${aliases(500)} } }`, {}, 'GRAPHQL_VALIDATION_FAILED'],
      ['1,000 aliases: too many tokens to parse', `{ randomNames(count: 5000) { ${aliases(1000)} } }`, {}, 'GRAPHQL_PARSE_FAILED'],
      ['two full draws of 5,000 names', `{ a: randomNames(count: 5000) { ${PERSON} } b: randomNames(count: 5000) { ${PERSON} } }`, {}, 'GRAPHQL_VALIDATION_FAILED'],
      ['a fragment spread many times', `{ randomNames(count: 5000) { ...P ...P ...P ...P ...P ...P ...P ...P ...P ...P } } fragment P on Person { ${PERSON} }`, {}, 'GRAPHQL_VALIDATION_FAILED'],
      ['counts from variables, small', `query Q($n: Int!) { a: randomNames(count: $n) { ${PERSON} } b: randomImages(count: $n) { id handler } }`, { n: 10 }, 200],
      ['a count past the cap counts as the cap', `{ randomColumnWords(count: 100000000) }`, {}, 200],
      ['introspection', getIntrospectionQuery(), {}, 200],
    ];
    for (const [name, query, variables, expected] of cases) {
      const answer = await post(query, variables);
      assert.equal(answer.status, expected === 200 ? 200 : 400, `${name}: ${JSON.stringify(answer.json).slice(0, 200)}`);
      if (expected !== 200) assert.equal(codeOf(answer.json), expected, name);
    }
  });

  test('the cost of an operation', () => {
    const schema = buildSchema(contentTypeDefs);
    const cost = (query, variables = {}) => {
      const document = parse(query);
      return operationCost({ schema, document, operation: document.definitions[0], variables, listSizes: {} });
    };
    const table = [
      ['{ __typename }', {}, 1],
      ['{ randomColumnWords(count: 3) }', {}, 4],
      ['{ randomImages(count: 2) { id handler } }', {}, 5],
      ['query Q($n: Int!) { randomImages(count: $n) { id } }', { n: 7 }, 8],
      ['query Q($n: Int!) { randomImages(count: $n) { id } }', { n: 'many' }, 1 + MAX_COUNT],
      ['{ randomImages(count: -4) { id } }', {}, 1],
      ['{ a: randomImages(count: 2) { id } b: randomImages(count: 2) { ...F } } fragment F on Image { id handler }', {}, 3 + 5],
    ];
    for (const [query, variables, expected] of table) assert.equal(cost(query, variables), expected, query);
  });
});

describe('log lines, files and loopback pages', () => {
  let svc;
  const lines = [];
  before(async () => { svc = await startService({ LUMIVO_QUIET: '0' }, { log: (line) => lines.push(line) }); });
  after(() => svc.stop());

  test('a line break in an operation name cannot forge a log line', async () => {
    lines.length = 0;
    await fetch(`${svc.url}/content/api`, {
      method: 'POST',
      headers: { 'content-type': 'application/json' },
      body: JSON.stringify({ query: '{ __typename }', operationName: 'X\n[school] TEACHER_LOGIN 200 0 ms\r\u001b[2J' }),
    });
    const logged = lines.find((l) => l.startsWith('[content]'));
    assert.ok(logged, lines.join('\n'));
    assert.ok(!/[\n\r\u001b]/.test(logged), JSON.stringify(logged));
    assert.match(logged, /X\\u000a\[school\]/);
  });

  test('an upload cut short logs one line, no stack', async () => {
    lines.length = 0;
    await new Promise((resolve) => {
      const req = http.request(`${svc.url}/account/api`, {
        method: 'POST', headers: { 'content-type': 'application/json', 'content-length': 10000 },
      });
      req.on('error', () => resolve());
      req.write('{"query": "');
      setTimeout(() => { req.destroy(); resolve(); }, 50);
    });
    await sleep(100);
    assert.equal(lines.length, 1, lines.join('\n'));
    assert.match(lines[0], /aborted/);
    assert.ok(!lines[0].includes('\n'));
  });

  test('the outbox answers only requests sent to a loopback name', async () => {
    const port = new URL(svc.url).port;
    const get = (host) => new Promise((resolve, reject) => {
      const options = host === null ? { setHost: false } : { headers: { host } };
      http.get(`${svc.url}/outbox.json`, options, (res) => { res.resume(); resolve(res.statusCode); }).on('error', reject);
    });
    const cases = [
      [`127.0.0.1:${port}`, 200], [`localhost:${port}`, 200], ['localhost', 200], [`[::1]:${port}`, 200],
      [`attacker.example:${port}`, 403], ['127.0.0.1.attacker.example', 403],
      [null, 400], // no Host at all: refused by the HTTP server itself
    ];
    for (const [host, status] of cases) assert.equal(await get(host), status, String(host));
  });

  test('a request target that is no valid address answers 400, without an error in the log', async () => {
    const lines = [];
    const own = await startService({ LUMIVO_QUIET: '' }, { log: (line) => lines.push(line) });
    try {
      const { port } = new URL(own.url);
      for (const target of ['http://[/x', 'http://[::1/images/16/16/1/abs-00000001', 'http://a b/']) {
        const answer = await new Promise((resolve, reject) => {
          const socket = net.connect(Number(port), '127.0.0.1', () => socket.end(`GET ${target} HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n`));
          let text = '';
          socket.on('data', (d) => { text += d; });
          socket.on('end', () => resolve(text));
          socket.on('error', reject);
        });
        assert.match(answer, /^HTTP\/1\.1 400 /, target);
      }
      assert.deepEqual(lines.filter((l) => /error|\bat /.test(l)), []);
    } finally {
      await own.stop();
    }
  });

  test('the outbox is there only when switched on, and not through a proxy', async () => {
    const get = (url, { from, headers } = {}) => new Promise((resolve, reject) => {
      http.get(`${url}/outbox.json`, { localAddress: from, headers }, (res) => { res.resume(); resolve(res.statusCode); }).on('error', reject);
    });
    const proxy = await startService({ LUMIVO_TRUSTED_PROXIES: '127.0.0.2' });
    const off = await startService({ LUMIVO_OUTBOX: '' });
    try {
      const cases = [
        [off, {}, 404],
        [proxy, {}, 200],
        [proxy, { from: '127.0.0.2' }, 403],
        [proxy, { headers: { 'x-forwarded-for': '127.0.0.1' } }, 403],
        [proxy, { headers: { forwarded: 'for=127.0.0.1' } }, 403],
      ];
      for (const [svc2, options, status] of cases) assert.equal(await get(svc2.url, options), status, JSON.stringify(options));
    } finally {
      await proxy.stop();
      await off.stop();
    }
  });

  test('X-Forwarded-For names the client only when a configured proxy sends it', async () => {
    const svc2 = await startService({ LUMIVO_TRUSTED_PROXIES: '127.0.0.2', LUMIVO_LOGIN_FAILURE_LIMIT: '2' });
    const login = (from, forwardedFor) => svc2.gql('account', 'USER_LOGIN',
      { input: { deviceId: DEVICE, params: { username: 'pro@example.com', password: 'wrong-pass' } } },
      { from, headers: { 'x-forwarded-for': forwardedFor } });
    try {
      // Through the proxy: each client has its own count, the hop nearest the proxy is the client.
      for (let i = 0; i < 2; i++) assert.equal(codeOf(await login('127.0.0.2', '198.51.100.9, 203.0.113.5')), 'BAD_CREDENTIALS');
      assert.equal(codeOf(await login('127.0.0.2', '203.0.113.5')), 'TOO_MANY_ATTEMPTS');
      assert.equal(codeOf(await login('127.0.0.2', '203.0.113.6')), 'BAD_CREDENTIALS');
      // From anyone else the header is ignored: a new made-up address each time changes nothing.
      for (let i = 0; i < 2; i++) assert.equal(codeOf(await login('127.0.0.3', `203.0.113.${10 + i}`)), 'BAD_CREDENTIALS');
      assert.equal(codeOf(await login('127.0.0.3', '203.0.113.99')), 'TOO_MANY_ATTEMPTS');
    } finally {
      await svc2.stop();
    }
  });

  test('the database and its -wal and -shm files are readable by their owner only', async () => {
    await svc.gql('account', 'RECOVER_PASSWORD', { username: 'pro@example.com' });
    for (const suffix of ['', '-wal', '-shm']) {
      const mode = statSync(path.join(svc.dataDir, `lumivo.sqlite${suffix}`)).mode & 0o777;
      assert.equal(mode & 0o077, 0, `lumivo.sqlite${suffix} has mode ${mode.toString(8)}`);
    }
  });
});

test('a data folder the service makes is its owner\'s only; an older database gains the sign-ins\' last use', async () => {
  const { mkdirSync, mkdtempSync, rmSync } = await import('node:fs');
  const { tmpdir } = await import('node:os');
  const parent = mkdtempSync(path.join(tmpdir(), 'lumivo-dir-'));
  const dir = path.join(parent, 'nested', 'data');
  const old = path.join(parent, 'old');
  try {
    openDatabase(dir).close();
    assert.equal(statSync(dir).mode & 0o777, 0o700);
    assert.equal(statSync(path.join(dir, 'lumivo.sqlite')).mode & 0o777, 0o600);

    mkdirSync(old, { mode: 0o755 });
    const before = new Database(path.join(old, 'lumivo.sqlite'));
    before.exec(`CREATE TABLE sessions (id INTEGER PRIMARY KEY, realm TEXT NOT NULL, principal_type TEXT NOT NULL,
      principal_id INTEGER NOT NULL, device_id TEXT NOT NULL, created_at INTEGER NOT NULL, expires_at INTEGER NOT NULL);
      INSERT INTO sessions VALUES (1, 'school', 'student', 1, 'd', 1000, 2000);`);
    before.close();
    const db = openDatabase(old);
    assert.deepEqual(db.prepare('SELECT last_used_at FROM sessions').get(), { last_used_at: 1000 });
    db.close();
    assert.equal(statSync(path.join(old, 'lumivo.sqlite')).mode & 0o777, 0o600, 'an existing file is made private');
  } finally {
    rmSync(parent, { recursive: true, force: true });
  }
});

test('requests given up while they wait for their turn do not keep their address waiting', { timeout: 30_000 }, async () => {
  const svc = await startService({ LUMIVO_LOGIN_FAILURE_LIMIT: '0' });
  const send = (body, { abort = false } = {}) => new Promise((resolve) => {
    const req = http.request(`${svc.url}/account/api`, {
      method: 'POST', agent: false, headers: { 'content-type': 'application/json', 'content-length': abort ? 5000 : Buffer.byteLength(body) },
    }, (res) => { res.resume(); res.on('end', () => resolve(res.statusCode)); });
    req.on('error', () => resolve('aborted'));
    if (abort) {
      req.write(body.slice(0, 10));
      setTimeout(() => req.destroy(), 20);
    } else {
      req.end(body);
    }
  });
  const login = (password) => JSON.stringify({
    query: 'mutation L($i: UserLoginInput3!) { userLoginV3(input: $i) { status } }',
    variables: { i: { deviceId: 'd', params: { username: 'pro@example.com', password } } },
  });
  try {
    // Eight slow sign-ins take the address's turns; twelve more are given up while they wait.
    const slow = Array.from({ length: 8 }, (_, i) => send(login(`wrong-pass-${i}`)));
    const given = Array.from({ length: 12 }, () => send(login('x'), { abort: true }));
    assert.deepEqual(new Set(await Promise.all(given)), new Set(['aborted']));
    await Promise.all(slow);
    assert.equal(await send(JSON.stringify({ query: '{ userVerifyAccessTokenV3 }' })), 200);
  } finally {
    await svc.stop();
  }
});

describe('heavy draws', () => {
  const names = (svc, from) => svc.gql('content', 'RANDOM_NAMES', { count: 5000 }, { from });
  const signIn = (svc) => svc.gql('school', 'SOFTWARE_STUDENT_LOGIN',
    { input: { studentCode: '100001', softwareCode: 'LUMIVO_MEMORY', deviceId: DEVICE } }, { from: '127.0.0.1' });

  test('sign-ins are answered at once beside many draws of 5,000 names from other addresses', async () => {
    const svc = await startService({ LUMIVO_COST_PER_SECOND: '0' });
    try {
      const heavy = Array.from({ length: 24 }, (_, i) => names(svc, `127.0.0.${2 + (i % 3)}`));
      await sleep(30);
      const times = [];
      for (let i = 0; i < 5; i++) {
        const started = performance.now();
        assert.equal((await signIn(svc)).data.softwareStudentLoginV3.status, 'success');
        times.push(performance.now() - started);
      }
      const answers = await Promise.all(heavy);
      assert.ok(answers.every((a) => a.data.randomNames.length === 5000));
      assert.ok(Math.max(...times) < 150, `sign-ins took ${times.map((t) => t.toFixed(0)).join(', ')} ms`);
    } finally {
      await svc.stop();
    }
  });

  test('each address has a budget of cost a second: its heavy draws wait their turn, others do not', async () => {
    const svc = await startService({ LUMIVO_COST_PER_SECOND: '40000' });
    try {
      const started = performance.now();
      for (let i = 0; i < 4; i++) assert.equal((await names(svc, '127.0.0.2')).data.randomNames.length, 5000);
      const heavyMs = performance.now() - started;
      // 4 × 35,001 against 40,000 a second, of which one second's worth is there at once.
      assert.ok(heavyMs >= 1400, `four draws took ${heavyMs.toFixed(0)} ms`);
      const other = performance.now();
      assert.equal((await names(svc, '127.0.0.3')).data.randomNames.length, 5000);
      assert.ok(performance.now() - other < 1000, 'another address is not held up');
    } finally {
      await svc.stop();
    }
  });
});

describe('slow and idle connections', () => {
  /** A raw connection from `from`; resolves `closed` with the time it was closed by the service and what it answered. */
  function connect(url, from) {
    const { port } = new URL(url);
    const socket = net.connect({ port: Number(port), host: '127.0.0.1', localAddress: from });
    const opened = performance.now();
    let text = '';
    socket.on('data', (d) => { text += d; });
    const closed = new Promise((resolve) => socket.on('close', () => resolve({ ms: performance.now() - opened, text })));
    socket.on('error', () => {});
    return { socket, closed, ready: new Promise((resolve) => socket.once('connect', resolve)) };
  }

  test('headers sent a line at a time, and a body sent a byte at a time, are cut off by their time-outs', async () => {
    const svc = await startService({ LUMIVO_HEADERS_TIMEOUT: '1', LUMIVO_REQUEST_TIMEOUT: '2' });
    const timers = [];
    try {
      const trickle = (conn, start, piece) => conn.ready.then(() => {
        conn.socket.write(start);
        timers.push(setInterval(() => conn.socket.writable && conn.socket.write(piece), 200));
      });
      const headers = connect(svc.url);
      await trickle(headers, 'GET /health HTTP/1.1\r\nHost: localhost\r\n', 'X-Slow: 1\r\n');
      const body = connect(svc.url);
      await trickle(body, 'POST /content/api HTTP/1.1\r\nHost: localhost\r\nContent-Type: application/json\r\nContent-Length: 1000\r\n\r\n', ' ');
      const [h, b] = await Promise.all([headers.closed, body.closed]);
      assert.ok(h.ms < 3500, `headers cut after ${h.ms.toFixed(0)} ms`);
      assert.ok(b.ms < 5000, `body cut after ${b.ms.toFixed(0)} ms`);
      for (const { text } of [h, b]) assert.ok(!/HTTP\/1\.1 (?!408)/.test(text), text); // nothing was served
    } finally {
      timers.forEach(clearInterval);
      await svc.stop();
    }
  });

  test('connections are capped per address; other addresses still get in', async () => {
    const svc = await startService({ LUMIVO_CONNECTIONS_PER_ADDRESS: '3' });
    const conns = [];
    try {
      for (let i = 0; i < 3; i++) {
        conns.push(connect(svc.url, '127.0.0.2'));
        await conns.at(-1).ready;
      }
      const refused = connect(svc.url, '127.0.0.2');
      const { ms, text } = await refused.closed;
      assert.equal(text, '');
      assert.ok(ms < 1000);
      const answer = await svc.gql('content', 'RANDOM_NAMES', { count: 1 }, { from: '127.0.0.3', raw: true });
      assert.equal(answer.status, 200);
      // A connection that closes frees its place.
      conns.shift().socket.destroy();
      await sleep(50);
      const again = connect(svc.url, '127.0.0.2');
      await again.ready;
      again.socket.write('GET /health HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n');
      assert.match((await again.closed).text, /^HTTP\/1\.1 200/);
    } finally {
      for (const c of conns) c.socket.destroy();
      await svc.stop();
    }
  });
});
