// SQLite storage. Every statement is prepared with bound parameters; no SQL is built from input.
import Database from 'better-sqlite3';
import { chmodSync, closeSync, existsSync, mkdirSync, openSync } from 'node:fs';
import path from 'node:path';
import { migrateClassView } from './classview/migrate.js';

const SCHEMA = `
CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS schools (
  id INTEGER PRIMARY KEY, name TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS students (
  id INTEGER PRIMARY KEY,
  code TEXT NOT NULL UNIQUE,
  first_name TEXT NOT NULL,
  last_name TEXT NOT NULL,
  email TEXT COLLATE NOCASE,
  school_id INTEGER REFERENCES schools(id),
  school_programme INTEGER NOT NULL DEFAULT 0,
  created_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS students_email ON students(email);
CREATE TABLE IF NOT EXISTS teachers (
  id INTEGER PRIMARY KEY,
  email TEXT NOT NULL UNIQUE COLLATE NOCASE,
  full_name TEXT NOT NULL,
  password_hash TEXT NOT NULL,
  school_id INTEGER REFERENCES schools(id)
);
CREATE TABLE IF NOT EXISTS users (
  id INTEGER PRIMARY KEY,
  email TEXT NOT NULL UNIQUE COLLATE NOCASE,
  full_name TEXT NOT NULL,
  password_hash TEXT NOT NULL,
  activated INTEGER NOT NULL DEFAULT 0,
  user_no TEXT NOT NULL UNIQUE,
  created_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS codes (
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  purpose TEXT NOT NULL,
  code_hash TEXT NOT NULL,
  expires_at INTEGER NOT NULL,
  attempts INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (user_id, purpose)
);
CREATE TABLE IF NOT EXISTS sessions (
  id INTEGER PRIMARY KEY,
  realm TEXT NOT NULL,
  principal_type TEXT NOT NULL,
  principal_id INTEGER NOT NULL,
  device_id TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  expires_at INTEGER NOT NULL,
  last_used_at INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS sessions_principal ON sessions(principal_type, principal_id);
CREATE TABLE IF NOT EXISTS tokens (
  hash TEXT PRIMARY KEY,
  session_id INTEGER NOT NULL REFERENCES sessions(id) ON DELETE CASCADE,
  kind TEXT NOT NULL,
  expires_at INTEGER NOT NULL,
  spent INTEGER NOT NULL DEFAULT 0,
  rotated_at INTEGER,
  rotated_by TEXT,
  successor BLOB
);
CREATE INDEX IF NOT EXISTS tokens_session ON tokens(session_id);
CREATE TABLE IF NOT EXISTS notifications (
  id INTEGER PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  title TEXT NOT NULL,
  body TEXT NOT NULL,
  read INTEGER NOT NULL DEFAULT 0,
  created_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS notifications_user ON notifications(user_id);
CREATE TABLE IF NOT EXISTS practice_logs (
  id INTEGER PRIMARY KEY,
  student_id INTEGER NOT NULL REFERENCES students(id) ON DELETE CASCADE,
  exercise TEXT NOT NULL,
  spent_minutes REAL NOT NULL,
  correct INTEGER NOT NULL,
  wrong INTEGER NOT NULL,
  device_id TEXT NOT NULL,
  created_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS practice_logs_student ON practice_logs(student_id);
CREATE TABLE IF NOT EXISTS outbox (
  id INTEGER PRIMARY KEY,
  recipient TEXT NOT NULL,
  subject TEXT NOT NULL,
  body TEXT NOT NULL,
  created_at INTEGER NOT NULL
);
`;

// The database holds password hashes, token digests and the outbox's codes: only the service's
// own user may read it. SQLite gives its -wal and -shm files the database file's mode.
const PRIVATE_FILE = 0o600;
const PRIVATE_DIR = 0o700;

const DAMAGED = new Set(['SQLITE_CORRUPT', 'SQLITE_NOTADB', 'SQLITE_CORRUPT_INDEX', 'SQLITE_CORRUPT_SEQUENCE']);

/** A start that cannot go on: `message` is the one line to show. */
export class StartError extends Error {}

/**
 * Opens the database of the data folder, made if missing. A damaged one is refused with a
 * StartError that names the file and what to do, rather than failing later on every request.
 */
export function openDatabase(dataDir) {
  const file = path.join(dataDir, 'lumivo.sqlite');
  try {
    return openAndCheck(dataDir, file);
  } catch (err) {
    if (!DAMAGED.has(err.code) && !(err instanceof StartError)) throw err;
    const detail = err.message.replace(/\*\*\* in database main \*\*\*/, '').replace(/\s+/g, ' ').trim().slice(0, 160);
    throw new StartError(`the database ${file} is damaged (${detail}); stop the service, move that file and its -wal and -shm `
      + 'files aside (or put back a backup) and start again: a new, empty database is then made with the demo accounts');
  }
}

function openAndCheck(dataDir, file) {
  if (!existsSync(dataDir)) mkdirSync(dataDir, { recursive: true, mode: PRIVATE_DIR });
  closeSync(openSync(file, 'a', PRIVATE_FILE));
  for (const suffix of ['', '-wal', '-shm']) {
    // Files left by an earlier version may be readable by others.
    if (existsSync(file + suffix)) chmodSync(file + suffix, PRIVATE_FILE);
  }
  const db = new Database(file);
  db.pragma('journal_mode = WAL');
  db.pragma('synchronous = NORMAL');
  db.pragma('foreign_keys = ON');
  db.pragma('busy_timeout = 5000');
  const check = db.pragma('quick_check(1)', { simple: true });
  if (check !== 'ok') {
    db.close();
    throw new StartError(check);
  }
  db.exec(SCHEMA);
  // Databases made before sign-ins recorded their last use: count from their start.
  if (!db.prepare('PRAGMA table_info(sessions)').all().some((c) => c.name === 'last_used_at')) {
    db.exec('ALTER TABLE sessions ADD COLUMN last_used_at INTEGER NOT NULL DEFAULT 0; UPDATE sessions SET last_used_at = created_at;');
  }
  migrateClassView(db);
  // Databases made before a refresh could be repeated: their tokens have no successor.
  const tokenColumns = db.prepare('PRAGMA table_info(tokens)').all().map((c) => c.name);
  for (const [name, type] of [['rotated_at', 'INTEGER'], ['rotated_by', 'TEXT'], ['successor', 'BLOB']]) {
    if (!tokenColumns.includes(name)) db.exec(`ALTER TABLE tokens ADD COLUMN ${name} ${type}`);
  }
  return db;
}

export function getMeta(db, key) {
  return db.prepare('SELECT value FROM meta WHERE key = ?').get(key)?.value;
}

export function setMeta(db, key, value) {
  db.prepare('INSERT INTO meta (key, value) VALUES (?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value')
    .run(key, String(value));
}
