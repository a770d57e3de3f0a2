import { createHash } from 'node:crypto';
import http from 'node:http';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createService } from '../src/app.js';
import { loadConfig } from '../src/config.js';
import { OPS } from './operations.js';

export const FIXTURE_POOLS = path.join(path.dirname(fileURLToPath(import.meta.url)), 'fixtures', 'pools');
export const DEVICE = 'c3a0f7e2-5b1d-4c39-9a57-2f6d0e8b4a11';

/** Starts a service on a free port with a fresh data folder; env holds extra settings, log takes its log lines. */
export async function startService(env = {}, { log } = {}) {
  const dataDir = mkdtempSync(path.join(tmpdir(), 'lumivo-test-'));
  const config = loadConfig({
    PORT: '0',
    LUMIVO_DATA_DIR: dataDir,
    LUMIVO_POOL_DIR: FIXTURE_POOLS,
    LUMIVO_QUIET: '1',
    LUMIVO_OUTBOX: '1',
    ...env,
  });
  const service = await createService(config, log ? { log } : {});
  const { url } = await service.listen();
  return {
    url,
    service,
    dataDir,
    /**
     * Sends a POST as the application does; `op` names an entry of OPS unless `query` is given,
     * `from` is the loopback address to send from (127.0.0.2 stands for another machine).
     */
    async gql(endpoint, op, variables = {}, { token, query = OPS[op], apq = false, raw = false, from, headers: extra } = {}) {
      const body = { operationName: op, variables };
      if (apq) body.extensions = { persistedQuery: { version: 1, sha256Hash: sha256(query) } };
      if (apq !== 'hash-only') body.query = query;
      const headers = { 'content-type': 'application/json', accept: '*/*' };
      if (token !== undefined) headers.authorization = `Bearer2 ${token}`;
      Object.assign(headers, extra);
      if (from) {
        const answer = await postFrom(`${url}/${endpoint}/api`, from, headers, JSON.stringify(body));
        return raw ? answer : answer.json;
      }
      const res = await fetch(`${url}/${endpoint}/api`, { method: 'POST', headers, body: JSON.stringify(body) });
      const json = await res.json();
      return raw ? { status: res.status, json } : json;
    },
    async outbox() {
      return (await fetch(`${url}/outbox.json`)).json();
    },
    async stop() {
      await service.close();
      rmSync(dataDir, { recursive: true, force: true });
    },
  };
}

function postFrom(address, localAddress, headers, body) {
  return new Promise((resolve, reject) => {
    const req = http.request(address, { method: 'POST', localAddress, headers: { ...headers, 'content-length': Buffer.byteLength(body) } }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => {
        try {
          resolve({ status: res.statusCode, json: JSON.parse(Buffer.concat(chunks).toString('utf8')) });
        } catch (err) {
          reject(err);
        }
      });
    });
    req.on('error', reject);
    req.end(body);
  });
}

export const sha256 = (text) => createHash('sha256').update(text).digest('hex');
export const codeOf = (answer) => answer.errors?.[0]?.extensions?.code;
export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
/** The last six-digit code e-mailed to an address. */
export async function lastCode(svc, address) {
  const mail = (await svc.outbox()).find((m) => m.to === address);
  return /\b(\d{6})\b/.exec(mail?.body ?? '')?.[1];
}
