// The class view's sign-ins: a random cookie whose digest is kept in the database, with a CSRF
// token of its own that every form sends back.
import { randomBytes, timingSafeEqual } from 'node:crypto';
import { hashToken } from '../sessions.js';

export const SESSION_COOKIE = 'lumivo_class';
const newToken = () => randomBytes(32).toString('base64url');

export function parseCookies(header) {
  const out = {};
  for (const part of String(header ?? '').split(';')) {
    const i = part.indexOf('=');
    if (i > 0) out[part.slice(0, i).trim()] = part.slice(i + 1).trim();
  }
  return out;
}

export function sameToken(a, b) {
  if (typeof a !== 'string' || typeof b !== 'string' || a.length !== b.length) return false;
  return timingSafeEqual(Buffer.from(a), Buffer.from(b));
}

export function createWebSessions(db, config) {
  const q = {
    insert: db.prepare('INSERT INTO class_sessions (token_hash, teacher_id, csrf, created_at, expires_at) VALUES (?, ?, ?, ?, ?)'),
    find: db.prepare(`SELECT c.csrf, c.expires_at, t.id, t.email, t.full_name, t.school_id, sc.name AS school_name
      FROM class_sessions c JOIN teachers t ON t.id = c.teacher_id LEFT JOIN schools sc ON sc.id = t.school_id
      WHERE c.token_hash = ?`),
    drop: db.prepare('DELETE FROM class_sessions WHERE token_hash = ?'),
    purge: db.prepare('DELETE FROM class_sessions WHERE expires_at <= ?'),
  };
  return {
    /** A new sign-in of a teacher: the cookie's value and its lifetime in seconds. */
    start(teacherId) {
      const token = newToken();
      const now = Date.now();
      q.insert.run(hashToken(token), teacherId, newToken(), now, now + config.classSessionTtl * 1000);
      return { token, maxAge: config.classSessionTtl };
    },
    /** The signed-in teacher behind a request's cookie (with its CSRF token), or undefined. */
    teacher(req) {
      const token = parseCookies(req.headers.cookie)[SESSION_COOKIE];
      if (!token) return undefined;
      const row = q.find.get(hashToken(token));
      if (!row || row.expires_at <= Date.now()) return undefined;
      return row;
    },
    end(req) {
      const token = parseCookies(req.headers.cookie)[SESSION_COOKIE];
      if (token) q.drop.run(hashToken(token));
    },
    purge: () => q.purge.run(Date.now()),
  };
}
