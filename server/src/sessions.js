// Sign-ins ("sessions"), their access and refresh tokens, and the device limit.
// Tokens are random and only their SHA-256 digests are stored.
import { createCipheriv, createDecipheriv, createHash, randomBytes } from 'node:crypto';
import { codeError } from './errors.js';

export const hashToken = (token) => createHash('sha256').update(token).digest('hex');
const newToken = () => randomBytes(32).toString('base64url');
const nowSeconds = () => Math.floor(Date.now() / 1000);
const PURGE_GRACE_SECONDS = 30 * 24 * 3600;
// A sign-in's last use is written at most once a minute (more often only when devices give
// way after a shorter idle time), not on every request.
const useResolution = (config) => Math.min(60, Math.floor(config.deviceIdle / 4));

// The pair a refresh token was exchanged for is kept sealed with a key made from that token,
// which the database does not hold: only the one who has the old token can open it.
const successorKey = (token) => createHash('sha256').update(`successor:${token}`).digest();

function sealSuccessor(token, pair) {
  const iv = randomBytes(12);
  const cipher = createCipheriv('aes-256-gcm', successorKey(token), iv);
  const body = Buffer.concat([cipher.update(JSON.stringify(pair)), cipher.final()]);
  return Buffer.concat([iv, cipher.getAuthTag(), body]);
}

function openSuccessor(token, sealed) {
  try {
    const decipher = createDecipheriv('aes-256-gcm', successorKey(token), sealed.subarray(0, 12));
    decipher.setAuthTag(sealed.subarray(12, 28));
    const { accessToken, refreshToken } = JSON.parse(Buffer.concat([decipher.update(sealed.subarray(28)), decipher.final()]));
    return { accessToken, refreshToken };
  } catch {
    return null;
  }
}

export function createSessionStore(db, config) {
  const q = {
    liveDevices: db.prepare(`SELECT device_id, MAX(last_used_at) AS used FROM sessions
      WHERE principal_type = ? AND principal_id = ? AND expires_at > ? GROUP BY device_id ORDER BY used`),
    deviceSession: db.prepare(`SELECT 1 FROM sessions
      WHERE principal_type = ? AND principal_id = ? AND device_id = ? AND expires_at > ? LIMIT 1`),
    dropDeviceSessions: db.prepare(`DELETE FROM sessions
      WHERE principal_type = ? AND principal_id = ? AND device_id = ?`),
    dropPrincipalSessions: db.prepare('DELETE FROM sessions WHERE principal_type = ? AND principal_id = ?'),
    insertSession: db.prepare(`INSERT INTO sessions (realm, principal_type, principal_id, device_id, created_at, expires_at, last_used_at)
      VALUES (?, ?, ?, ?, ?, ?, ?)`),
    extendSession: db.prepare('UPDATE sessions SET expires_at = ?, last_used_at = ? WHERE id = ?'),
    touchSession: db.prepare('UPDATE sessions SET last_used_at = ? WHERE id = ?'),
    insertToken: db.prepare('INSERT INTO tokens (hash, session_id, kind, expires_at) VALUES (?, ?, ?, ?)'),
    findToken: db.prepare(`SELECT t.hash, t.kind, t.expires_at, t.spent, t.session_id, t.rotated_at, t.rotated_by, t.successor,
        s.realm, s.principal_type, s.principal_id, s.device_id, s.last_used_at
      FROM tokens t JOIN sessions s ON s.id = t.session_id WHERE t.hash = ?`),
    spendToken: db.prepare(`UPDATE tokens SET spent = 1, rotated_at = ?, rotated_by = ?, successor = ?
      WHERE hash = ? AND spent = 0`),
    dropAccessTokens: db.prepare("DELETE FROM tokens WHERE session_id = ? AND kind = 'access'"),
    dropSession: db.prepare('DELETE FROM sessions WHERE id = ?'),
    purgeSessions: db.prepare('DELETE FROM sessions WHERE expires_at <= ?'),
    purgeTokens: db.prepare('DELETE FROM tokens WHERE expires_at <= ?'),
  };

  function issue(sessionId, now) {
    const accessToken = newToken();
    const refreshToken = newToken();
    const refreshExpires = now + config.refreshTokenTtl;
    q.insertToken.run(hashToken(accessToken), sessionId, 'access', now + config.accessTokenTtl);
    q.insertToken.run(hashToken(refreshToken), sessionId, 'refresh', refreshExpires);
    // A sign-in lives as long as its newest refresh token.
    q.extendSession.run(refreshExpires, now, sessionId);
    return { accessToken, refreshToken };
  }

  /**
   * Starts a sign-in of a principal on a device. A device that signs in again replaces its
   * earlier sign-in. A new device beyond the limit takes the slot of the device used least
   * recently, if that one has not been used for `deviceIdle` seconds; otherwise it is refused
   * (returns null). So at most `deviceLimit` devices are in use at once, and sign-ins from
   * devices that are never used again cannot keep the account's own device out for long.
   */
  const signIn = db.transaction((realm, principalType, principalId, deviceId) => {
    const now = nowSeconds();
    const devices = q.liveDevices.all(principalType, principalId, now); // least recently used first
    if (!devices.some((d) => d.device_id === deviceId) && devices.length >= config.deviceLimit) {
      const surplus = devices.slice(0, devices.length - config.deviceLimit + 1);
      if (surplus.some((d) => d.used > now - config.deviceIdle)) return null;
      for (const d of surplus) q.dropDeviceSessions.run(principalType, principalId, d.device_id);
    }
    q.dropDeviceSessions.run(principalType, principalId, deviceId);
    const { lastInsertRowid } = q.insertSession.run(realm, principalType, principalId, deviceId, now, now, now);
    return issue(Number(lastInsertRowid), now);
  });

  /** The sign-in behind an access token, or an INVALID_TOKEN error. */
  function authenticate(token, realm) {
    const row = token ? q.findToken.get(hashToken(token)) : undefined;
    const now = nowSeconds();
    if (!row || row.kind !== 'access' || row.realm !== realm || row.expires_at <= now) {
      throw codeError('INVALID_TOKEN', 'The access token is missing, unknown or expired');
    }
    if (row.last_used_at < now - useResolution(config)) q.touchSession.run(now, row.session_id);
    return {
      sessionId: row.session_id,
      principalType: row.principal_type,
      principalId: row.principal_id,
      deviceId: row.device_id,
    };
  }

  /**
   * The pair a spent token was exchanged for, when the same token comes back from the same
   * client address within the grace time and that pair is still the sign-in's newest: the
   * answer to the first refresh was lost on its way, or the client sent it twice at once.
   */
  function repeatedPair(row, token, client, now) {
    if (!config.refreshGrace || !row.successor || row.rotated_by !== client) return null;
    if (row.rotated_at <= now - config.refreshGrace) return null;
    const pair = openSuccessor(token, row.successor);
    const next = pair && q.findToken.get(hashToken(pair.refreshToken));
    return next && !next.spent && next.session_id === row.session_id ? pair : null;
  }

  /** Exchanges a refresh token for a new pair; the old one is spent. */
  const rotate = db.transaction((token, realm, client) => {
    const now = nowSeconds();
    const row = token ? q.findToken.get(hashToken(token)) : undefined;
    if (!row || row.kind !== 'refresh' || row.realm !== realm) return { error: ['UNAUTHORIZED', 'The refresh token is not known'] };
    if (row.spent) {
      const pair = repeatedPair(row, token, client, now);
      if (pair) return { tokens: pair };
      // A spent token coming back otherwise means it was copied: end that sign-in altogether.
      q.dropSession.run(row.session_id);
      return { error: ['UNAUTHORIZED', 'The refresh token was already used'] };
    }
    if (row.expires_at <= now) return { error: ['EXPIRED_TOKEN', 'The refresh token has expired'] };
    q.dropAccessTokens.run(row.session_id);
    const tokens = issue(row.session_id, now);
    q.spendToken.run(now, client, config.refreshGrace ? sealSuccessor(token, tokens) : null, row.hash);
    return { tokens };
  });

  function refresh(token, realm, client = '') {
    // Errors are thrown after the transaction so that what it did (ending a sign-in) is kept.
    const { error, tokens } = rotate(token, realm, client);
    if (error) throw codeError(...error);
    return tokens;
  }

  return {
    signIn,
    authenticate,
    refresh,
    /** Whether the principal is signed in on the device (the device is its own, not a stranger's). */
    signedInOn: (principalType, principalId, deviceId) =>
      Boolean(q.deviceSession.get(principalType, principalId, String(deviceId), nowSeconds())),
    signOut: (sessionId) => q.dropSession.run(sessionId),
    signOutEverywhere: (principalType, principalId) => q.dropPrincipalSessions.run(principalType, principalId),
    purge() {
      // Expired tokens are kept a while so that a late refresh is told EXPIRED_TOKEN.
      const before = nowSeconds() - PURGE_GRACE_SECONDS;
      q.purgeSessions.run(before);
      q.purgeTokens.run(before);
    },
  };
}
