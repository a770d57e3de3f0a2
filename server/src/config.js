// Every setting of the service comes from the environment; README.md lists them all.
import { readFileSync } from 'node:fs';
import { isIP, isIPv4 } from 'node:net';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const SERVER_ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');

function int(env, name, fallback, { min = -Infinity, max = Infinity } = {}) {
  const raw = env[name];
  if (raw === undefined || raw === '') return fallback;
  const value = Number(raw);
  if (!Number.isInteger(value) || value < min || value > max) {
    throw new Error(`${name} must be a whole number between ${min} and ${max}, got "${raw}"`);
  }
  return value;
}

function str(env, name, fallback) {
  const raw = env[name];
  return raw === undefined || raw === '' ? fallback : raw;
}

function bool(env, name, fallback) {
  const raw = env[name];
  if (raw === undefined || raw === '') return fallback;
  if (/^(1|true|yes|on)$/i.test(raw)) return true;
  if (/^(0|false|no|off)$/i.test(raw)) return false;
  throw new Error(`${name} must be true or false, got "${raw}"`);
}

function bytes(env, name, fallback) {
  const raw = env[name];
  if (raw === undefined || raw === '') return fallback;
  const m = /^(\d+)\s*(b|kb|mb)?$/i.exec(raw.trim());
  if (!m) throw new Error(`${name} must be a size such as 65536, 64kb or 1mb, got "${raw}"`);
  const unit = { b: 1, kb: 1024, mb: 1024 * 1024 }[(m[2] ?? 'b').toLowerCase()];
  return Number(m[1]) * unit;
}

// A list of IP addresses; IPv4 ones also match their IPv6-mapped form, as a dual-stack socket reports them.
function addresses(env, name) {
  const list = str(env, name, '').split(',').map((s) => s.trim()).filter(Boolean);
  for (const a of list) {
    if (!isIP(a)) throw new Error(`${name} must list IP addresses separated by commas, got "${a}"`);
  }
  return new Set(list.flatMap((a) => (isIPv4(a) ? [a, `::ffff:${a}`] : [a.toLowerCase()])));
}

// Connections at once: 4,096, or fewer when the process may open fewer files (the database,
// pictures and update files need some too).
function defaultMaxConnections() {
  try {
    const soft = Number(/^Max open files\s+(\d+)/m.exec(readFileSync('/proc/self/limits', 'utf8'))?.[1]);
    if (soft > 0) return Math.max(64, Math.min(4096, soft - 256));
  } catch {
    // not Linux: the default stands
  }
  return 4096;
}

export const ENDPOINTS = ['content', 'account', 'school'];

export function loadConfig(env = process.env) {
  const noApq = new Set(
    str(env, 'LUMIVO_APQ_DISABLED', '')
      .split(',')
      .map((s) => s.trim().toLowerCase())
      .filter(Boolean),
  );
  for (const name of noApq) {
    if (name !== 'all' && !ENDPOINTS.includes(name)) {
      throw new Error(`LUMIVO_APQ_DISABLED names an unknown endpoint "${name}"`);
    }
  }
  if (env.LUMIVO_OUTBOX_PUBLIC) {
    throw new Error('LUMIVO_OUTBOX_PUBLIC is gone: the outbox is only shown on this machine, with LUMIVO_OUTBOX=1');
  }
  const language = str(env, 'LUMIVO_CONTENT_LANGUAGE', 'mn').toLowerCase();
  if (!['mn', 'en'].includes(language)) {
    throw new Error(`LUMIVO_CONTENT_LANGUAGE must be mn or en, got "${language}"`);
  }
  const dataDir = path.resolve(str(env, 'LUMIVO_DATA_DIR', path.join(SERVER_ROOT, 'data-local')));
  return {
    host: str(env, 'LUMIVO_HOST', '127.0.0.1'),
    port: int(env, 'PORT', 4000, { min: 0, max: 65535 }),
    dataDir,
    updateDir: path.resolve(str(env, 'LUMIVO_UPDATE_DIR', path.join(dataDir, 'updates'))),
    poolDir: path.resolve(str(env, 'LUMIVO_POOL_DIR', path.join(SERVER_ROOT, 'data'))),
    contentLanguage: language,
    bodyLimit: bytes(env, 'LUMIVO_BODY_LIMIT', 256 * 1024),
    queryLimit: bytes(env, 'LUMIVO_QUERY_LIMIT', 16 * 1024),
    maxQueryCost: int(env, 'LUMIVO_MAX_QUERY_COST', 50_000, { min: 1 }),
    accessTokenTtl: int(env, 'LUMIVO_ACCESS_TOKEN_TTL', 3600, { min: 1 }),
    refreshTokenTtl: int(env, 'LUMIVO_REFRESH_TOKEN_TTL', 180 * 24 * 3600, { min: 1 }),
    codeTtl: int(env, 'LUMIVO_CODE_TTL', 15 * 60, { min: 1 }),
    codeAttempts: int(env, 'LUMIVO_CODE_ATTEMPTS', 5, { min: 1 }),
    deviceLimit: int(env, 'LUMIVO_DEVICE_LIMIT', 3, { min: 1 }),
    deviceIdle: int(env, 'LUMIVO_DEVICE_IDLE', 24 * 3600, { min: 1 }),
    headersTimeout: int(env, 'LUMIVO_HEADERS_TIMEOUT', 10, { min: 1 }),
    requestTimeout: int(env, 'LUMIVO_REQUEST_TIMEOUT', 30, { min: 1 }),
    idleTimeout: int(env, 'LUMIVO_IDLE_TIMEOUT', 5, { min: 1 }),
    maxConnections: int(env, 'LUMIVO_MAX_CONNECTIONS', defaultMaxConnections(), { min: 1 }),
    connectionsPerAddress: int(env, 'LUMIVO_CONNECTIONS_PER_ADDRESS', 512, { min: 1 }),
    contentThread: bool(env, 'LUMIVO_CONTENT_THREAD', true),
    costPerSecond: int(env, 'LUMIVO_COST_PER_SECOND', 100_000, { min: 0 }),
    refreshGrace: int(env, 'LUMIVO_REFRESH_GRACE', 30, { min: 0, max: 600 }),
    loginFailureLimit: int(env, 'LUMIVO_LOGIN_FAILURE_LIMIT', 30, { min: 0 }),
    accountFailureLimit: int(env, 'LUMIVO_ACCOUNT_FAILURE_LIMIT', 50, { min: 0 }),
    codeGuessLimit: int(env, 'LUMIVO_CODE_GUESS_LIMIT', 200, { min: 0 }),
    codeGuessRate: int(env, 'LUMIVO_CODE_GUESS_RATE', 1, { min: 1, max: 1000 }),
    anonymousLimit: int(env, 'LUMIVO_ANONYMOUS_LIMIT', 20, { min: 0 }),
    logRetentionDays: int(env, 'LUMIVO_LOG_RETENTION_DAYS', 730, { min: 1 }),
    classSessionTtl: int(env, 'LUMIVO_CLASS_SESSION_TTL', 8 * 3600, { min: 60 }),
    anonymousTotalLimit: int(env, 'LUMIVO_ANONYMOUS_TOTAL_LIMIT', 500, { min: 0 }),
    trustedProxies: addresses(env, 'LUMIVO_TRUSTED_PROXIES'),
    apqDisabled: (endpoint) => noApq.has('all') || noApq.has(endpoint),
    outbox: bool(env, 'LUMIVO_OUTBOX', false),
    imageCacheBytes: int(env, 'LUMIVO_IMAGE_CACHE_MB', 128, { min: 0 }) * 1024 * 1024,
    prewarmImages: bool(env, 'LUMIVO_PREWARM_IMAGES', true),
    pictureDiskBytes: int(env, 'LUMIVO_PICTURE_DISK_MB', 64, { min: 0 }) * 1024 * 1024,
    quiet: bool(env, 'LUMIVO_QUIET', false),
    demo: {
      schoolName: str(env, 'LUMIVO_DEMO_SCHOOL', 'Lumivo Demo School'),
      studentCode: str(env, 'LUMIVO_DEMO_STUDENT_CODE', '100001'),
      schoolStudentCode: str(env, 'LUMIVO_DEMO_SCHOOL_STUDENT_CODE', '100002'),
      studentEmail: str(env, 'LUMIVO_DEMO_STUDENT_EMAIL', 'parent@example.com'),
      teacherEmail: str(env, 'LUMIVO_DEMO_TEACHER_EMAIL', 'teacher@example.com'),
      teacherPassword: str(env, 'LUMIVO_DEMO_TEACHER_PASSWORD', 'teacher-pass'),
      proEmail: str(env, 'LUMIVO_DEMO_PRO_EMAIL', 'pro@example.com'),
      proPassword: str(env, 'LUMIVO_DEMO_PRO_PASSWORD', 'pro-pass-123'),
    },
  };
}
