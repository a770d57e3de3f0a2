// The service: one HTTP server with three GraphQL endpoints, the picture server and the outbox.
import { startContentThread } from './content-thread.js';
import { createCostBudget } from './cost-budget.js';
import { startGraphQL } from './graphql.js';
import { createReadStream } from 'node:fs';
import { lstat } from 'node:fs/promises';
import http from 'node:http';
import { isIP } from 'node:net';
import path from 'node:path';
import { printable } from './logtext.js';
import { createAccounts } from './accounts.js';
import { createClassView } from './classview/routes.js';
import { openDatabase } from './db.js';
import { MAX_SIZE, MIN_SIZE, createPictureServer } from './images.js';
import { createOutbox, outboxPage } from './outbox.js';
import { loadPools } from './pools.js';
import {
  accountResolvers, accountTypeDefs, contentResolvers, contentTypeDefs, schoolResolvers, schoolTypeDefs,
} from './schema.js';
import { seedDemo } from './seed.js';
import { createSessionStore } from './sessions.js';

const AUTH_SCHEME = 'Bearer2';
function jsonError(res, status, code, message) {
  const body = JSON.stringify({ errors: [{ message, extensions: { code } }] });
  res.writeHead(status, { 'content-type': 'application/json; charset=utf-8', 'content-length': Buffer.byteLength(body) });
  res.end(body);
}

// GraphQL requests of one client address handled at once; more wait their turn, unread, so a
// burst from one address cannot fill the service's one thread ahead of everyone else's requests.
const REQUESTS_PER_ADDRESS = 8;

/** Per key, at most `max` jobs at once; the others wait in order. */
function createKeyedSlots(max) {
  const slots = new Map(); // key -> { running, waiting: [] }
  return {
    async acquire(key) {
      let entry = slots.get(key);
      if (!entry) {
        entry = { running: 0, waiting: [] };
        slots.set(key, entry);
      }
      if (entry.running >= max) await new Promise((resolve) => entry.waiting.push(resolve));
      else entry.running += 1;
      return () => {
        const next = entry.waiting.shift();
        if (next) next(); // the slot passes straight on
        else if (--entry.running === 0) slots.delete(key);
      };
    },
  };
}

const ABORTED = Symbol('aborted');

/** Reads a request body up to `limit` bytes; resolves null when it is larger, ABORTED when the client went away. */
function readBody(req, limit) {
  return new Promise((resolve, reject) => {
    // A request that waited for its turn may have been given up by its client meanwhile.
    if (req.destroyed) {
      resolve(ABORTED);
      return;
    }
    req.on('close', () => { if (!req.complete) resolve(ABORTED); });
    const declared = Number(req.headers['content-length']);
    if (declared > limit) {
      resolve(null);
      req.resume();
      return;
    }
    const chunks = [];
    let size = 0;
    let tooLarge = false;
    req.on('data', (chunk) => {
      if (tooLarge) return;
      size += chunk.length;
      if (size > limit) {
        tooLarge = true;
        chunks.length = 0;
        return;
      }
      chunks.push(chunk);
    });
    req.on('end', () => resolve(tooLarge ? null : Buffer.concat(chunks)));
    req.on('error', (err) => (req.destroyed || err.code === 'ECONNRESET' ? resolve(ABORTED) : reject(err)));
  });
}

// The program's updates: the manifest and the files beside it, from one folder. Only plain
// names of files in that folder: no sub-folders, no hidden files, no escapes.
const UPDATE_PREFIX = '/lumivo-memory/stable/';
const UPDATE_FILE_NAME = /^[A-Za-z0-9_+-][A-Za-z0-9._+-]{0,199}$/;

function bearerToken(header) {
  if (typeof header !== 'string') return null;
  const [scheme, token, ...rest] = header.trim().split(/\s+/);
  return scheme === AUTH_SCHEME && token && !rest.length ? token : null;
}

const isLoopback = (address) =>
  address === '::1' || address?.startsWith('127.') || address?.startsWith('::ffff:127.');

// The name a request was sent to. A page that only this machine may read checks it too: a web
// page whose own name resolves to 127.0.0.1 would otherwise read it through the user's browser.
function isLoopbackHost(host) {
  if (typeof host !== 'string') return false;
  const m = /^(\[[^\]]*\]|[^:]*)(?::\d{1,5})?$/.exec(host.trim().toLowerCase());
  if (!m) return false;
  const name = m[1].replace(/\.$/, '');
  return name === 'localhost' || name === '[::1]' || /^127(\.\d{1,3}){3}$/.test(name);
}

/**
 * The address of the client behind a request. `X-Forwarded-For` is believed only from the
 * configured proxies: from anyone else it would let each request choose its own address, and
 * behind a proxy without it everyone would share the proxy's. The nearest hop that is not a
 * proxy of ours is the client; a malformed hop ends the trust there.
 */
export function clientAddress(req, trustedProxies) {
  let address = req.socket.remoteAddress ?? '';
  const forwarded = req.headers['x-forwarded-for'];
  if (!trustedProxies.has(address) || typeof forwarded !== 'string') return address;
  const hops = forwarded.split(',').map((h) => h.trim());
  while (trustedProxies.has(address) && hops.length) {
    const hop = hops.pop();
    if (!isIP(hop)) break;
    address = hop;
  }
  return address;
}

export async function createService(config, { log = console.log } = {}) {
  const say = config.quiet ? () => {} : log;
  const db = openDatabase(config.dataDir);
  const sessions = createSessionStore(db, config);
  sessions.purge();
  const outbox = createOutbox(db, say);
  await seedDemo(db, config);
  const pools = loadPools(config, (msg) => say(`warning: ${msg}`));
  const accounts = createAccounts({ db, sessions, outbox, config });
  const classView = createClassView({ db, accounts, config });
  const pictures = createPictureServer({
    emojiHandlers: pools.emojiHandlers,
    cacheBytes: config.imageCacheBytes,
    storeDir: path.join(config.dataDir, 'pictures'),
    storeBytes: config.pictureDiskBytes,
    onStoreFull: (reason) => log(`warning: pictures are no longer kept on disk: ${reason}; they are still drawn when asked for`),
  });

  const graphqlOptions = { maxQueryCost: config.maxQueryCost, log, say };
  const graphql = {
    account: await startGraphQL({ typeDefs: accountTypeDefs, resolvers: accountResolvers(accounts), apq: !config.apqDisabled('account'), ...graphqlOptions }),
    school: await startGraphQL({ typeDefs: schoolTypeDefs, resolvers: schoolResolvers(accounts), apq: !config.apqDisabled('school'), ...graphqlOptions }),
    // The content endpoint draws long lists: it runs on a thread of its own (see content-thread.js),
    // so that a heavy draw does not hold sign-ins and pictures up.
    content: config.contentThread
      ? await startContentThread({ poolDir: config.poolDir, contentLanguage: config.contentLanguage, apq: !config.apqDisabled('content'), maxQueryCost: config.maxQueryCost }, { log, say })
      : await startGraphQL({ typeDefs: contentTypeDefs, resolvers: contentResolvers(pools), apq: !config.apqDisabled('content'), ...graphqlOptions }),
  };
  const documentStores = Object.fromEntries(Object.entries(graphql).map(([name, g]) => [name, g.documentStore]));
  const costs = createCostBudget(config.costPerSecond);

  // One line per operation: endpoint, name, status, error codes and time. Never variables,
  // headers or answers, which hold passwords and tokens.
  function logRequest(endpoint, body, status, answer, started) {
    if (config.quiet) return;
    const name = typeof body?.operationName === 'string' ? printable(body.operationName.slice(0, 64)) : '(unnamed)';
    let codes = '';
    if (answer.length < 65536 && answer.includes('"errors"')) {
      try {
        codes = ` ${JSON.parse(answer).errors.map((e) => e.extensions?.code ?? 'ERROR').join(',')}`;
      } catch {
        // not JSON: leave the codes out
      }
    }
    log(`[${endpoint}] ${name} ${status}${codes} ${(performance.now() - started).toFixed(0)} ms`);
  }

  const requestSlots = createKeyedSlots(REQUESTS_PER_ADDRESS);

  async function handleGraphQL(endpoint, req, res, url) {
    const release = await requestSlots.acquire(clientAddress(req, config.trustedProxies));
    try {
      return await answerGraphQL(endpoint, req, res, url);
    } finally {
      release();
    }
  }

  async function answerGraphQL(endpoint, req, res, url) {
    const started = performance.now();
    let body;
    if (req.method === 'POST') {
      const raw = await readBody(req, config.bodyLimit);
      if (raw === ABORTED) {
        if (!config.quiet) log(`[${endpoint}] request aborted by the client`);
        return undefined;
      }
      if (raw === null) return jsonError(res, 413, 'PAYLOAD_TOO_LARGE', 'The request body is too large');
      try {
        body = raw.length ? JSON.parse(raw.toString('utf8')) : undefined;
      } catch {
        return jsonError(res, 400, 'BAD_REQUEST', 'The request body is not valid JSON');
      }
    }
    const queryText = req.method === 'POST' ? body?.query : url.searchParams.get('query');
    if (typeof queryText === 'string' && Buffer.byteLength(queryText) > config.queryLimit) {
      return jsonError(res, 413, 'QUERY_TOO_LARGE', `The query text is larger than ${config.queryLimit} bytes`);
    }
    const headers = {};
    for (const [key, value] of Object.entries(req.headers)) {
      if (value !== undefined) headers[key] = Array.isArray(value) ? value.join(', ') : value;
    }
    const context = {
      endpoint,
      token: bearerToken(req.headers.authorization),
      remoteAddress: clientAddress(req, config.trustedProxies),
    };
    // Each address has a budget of cost a second; an address in debt waits until it is paid.
    await costs.wait(context.remoteAddress);
    const result = await graphql[endpoint].execute({ method: req.method.toUpperCase(), headers, search: url.search, body }, context);
    costs.charge(context.remoteAddress, result.cost);
    res.writeHead(result.status, result.headers);
    res.end(result.body);
    logRequest(endpoint, body, result.status, result.body, started);
  }

  async function handlePicture(req, res, match) {
    const [, w, h, handler] = match;
    const width = Number(w);
    const height = Number(h);
    if (width < MIN_SIZE || width > MAX_SIZE || height < MIN_SIZE || height > MAX_SIZE) {
      res.writeHead(400, { 'content-type': 'text/plain' });
      return res.end(`Picture sizes must be between ${MIN_SIZE} and ${MAX_SIZE}\n`);
    }
    const png = await pictures.picture(handler, width, height);
    if (!png) {
      res.writeHead(404, { 'content-type': 'text/plain' });
      return res.end('No such picture\n');
    }
    res.writeHead(200, {
      'content-type': 'image/png',
      'content-length': png.length,
      'cache-control': 'public, max-age=31536000, immutable',
    });
    res.end(req.method === 'HEAD' ? undefined : png);
  }

  async function handleUpdateFile(req, res, name) {
    const notFound = () => {
      res.writeHead(404, { 'content-type': 'text/plain' });
      res.end('No such update file\n');
    };
    if (!UPDATE_FILE_NAME.test(name)) return notFound();
    const file = path.join(config.updateDir, name);
    let stat;
    try {
      stat = await lstat(file);
    } catch {
      return notFound();
    }
    // A link could lead anywhere: only files that are really in the folder are served.
    if (!stat.isFile()) return notFound();
    res.writeHead(200, {
      'content-type': name.endsWith('.json') ? 'application/json; charset=utf-8' : 'application/octet-stream',
      'content-length': stat.size,
      'cache-control': 'no-cache',
    });
    if (req.method === 'HEAD') return res.end();
    await new Promise((resolve, reject) => {
      const stream = createReadStream(file);
      stream.on('error', (err) => {
        res.destroy();
        reject(err);
      });
      res.on('close', () => {
        stream.destroy();
        resolve();
      });
      stream.pipe(res);
    });
  }

  // The outbox shows codes that grant access to accounts: it is there only when switched on, and
  // only for this machine itself, not for requests passed on by a proxy, even one on this machine.
  const proxied = (req) => config.trustedProxies.has(req.socket.remoteAddress)
    || req.headers['x-forwarded-for'] !== undefined || req.headers.forwarded !== undefined;

  function handleOutbox(req, res, asJson) {
    if (!config.outbox) {
      res.writeHead(404, { 'content-type': 'text/plain' });
      return res.end('Not found\n');
    }
    if (proxied(req) || !(isLoopback(req.socket.remoteAddress) && isLoopbackHost(req.headers.host))) {
      res.writeHead(403, { 'content-type': 'text/plain' });
      return res.end('The outbox is only shown on the machine that runs the service, as localhost or 127.0.0.1\n');
    }
    const mails = outbox.list();
    const body = asJson ? JSON.stringify(mails) : outboxPage(mails);
    res.writeHead(200, {
      'content-type': asJson ? 'application/json; charset=utf-8' : 'text/html; charset=utf-8',
      'cache-control': 'no-store',
    });
    res.end(body);
  }

  async function route(req, res) {
    let url;
    try {
      url = new URL(req.url ?? '/', 'http://localhost');
    } catch {
      // A request target no URL can be made of (`http://[/x`): the client's fault, not ours.
      res.writeHead(400, { 'content-type': 'text/plain' });
      return res.end('The request target is not a valid address\n');
    }
    const path = url.pathname;
    const api = /^\/(content|account|school)\/api\/?$/.exec(path);
    if (api) return handleGraphQL(api[1], req, res, url);
    if (await classView.handle(req, res, url)) return undefined;
    if (req.method === 'GET' || req.method === 'HEAD') {
      const picture = /^\/images\/(\d{1,12})\/(\d{1,12})\/1\/([A-Za-z0-9-]{1,80})$/.exec(path);
      if (picture) return handlePicture(req, res, picture);
      if (path.startsWith(UPDATE_PREFIX)) return handleUpdateFile(req, res, path.slice(UPDATE_PREFIX.length));
      if (path === '/outbox') return handleOutbox(req, res, false);
      if (path === '/outbox.json') return handleOutbox(req, res, true);
      if (path === '/health') {
        res.writeHead(200, { 'content-type': 'application/json' });
        return res.end(JSON.stringify({ ok: true, pools: pools.sizes }));
      }
      if (path.startsWith('/images/')) {
        res.writeHead(404, { 'content-type': 'text/plain' });
        return res.end('No such picture\n');
      }
    }
    res.writeHead(404, { 'content-type': 'text/plain' });
    res.end('Not found\n');
  }

  // Slow and idle clients: the headers must arrive within headersTimeout, the whole request within
  // requestTimeout, and a kept-alive connection is closed after idleTimeout without a request.
  const server = http.createServer({
    headersTimeout: config.headersTimeout * 1000,
    requestTimeout: config.requestTimeout * 1000,
    keepAliveTimeout: config.idleTimeout * 1000,
    connectionsCheckingInterval: Math.min(1000, config.headersTimeout * 500),
  }, (req, res) => {
    route(req, res).catch((err) => {
      if (err?.code === 'ECONNRESET' || req.destroyed) {
        if (!config.quiet) log(`request aborted by the client: ${printable(req.url).slice(0, 120)}`);
        return;
      }
      log(`error: ${err?.stack ?? err}`);
      if (!res.headersSent) jsonError(res, 500, 'INTERNAL_SERVER_ERROR', 'Internal server error');
      else res.destroy();
    });
  });
  // Connections in all and per address, so that idle ones cannot take every file the process may
  // open, nor one address all of them. A proxy of ours speaks for many clients and counts only in all.
  server.maxConnections = config.maxConnections;
  const connections = new Map(); // address -> open connections
  server.on('connection', (socket) => {
    const address = socket.remoteAddress ?? '';
    if (config.trustedProxies.has(address)) return;
    const open = connections.get(address) ?? 0;
    if (open >= config.connectionsPerAddress) {
      socket.destroy();
      return;
    }
    connections.set(address, open + 1);
    socket.once('close', () => {
      const left = connections.get(address) - 1;
      if (left > 0) connections.set(address, left);
      else connections.delete(address);
    });
  });
  const purgeTimer = setInterval(() => sessions.purge(), 3600_000).unref();

  return {
    config,
    db,
    pools,
    pictures,
    documentStores,
    async listen() {
      await new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(config.port, config.host, resolve);
      });
      const { port } = server.address();
      const host = config.host.includes(':') ? `[${config.host}]` : config.host;
      return { port, url: `http://${host}:${port}` };
    },
    async close() {
      clearInterval(purgeTimer);
      classView.close();
      await new Promise((resolve) => {
        server.close(() => resolve());
        server.closeAllConnections?.();
      });
      for (const g of Object.values(graphql)) await g.stop();
      await pictures.close();
      db.close();
    },
  };
}
