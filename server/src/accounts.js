// Students, teachers and "pro" users: sign-in, registration, codes, practice logs, notifications.
import { createHash, randomInt } from 'node:crypto';
import { codeError } from './errors.js';
import { hashPassword, verifyPassword } from './passwords.js';
import { mail } from './texts.js';

export const SOFTWARE_CODE = 'LUMIVO_MEMORY';
const MIN_PASSWORD_LENGTH = 8;
const EMAIL = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;
const FAILURE_WINDOW_MS = 10 * 60 * 1000;

const nowSeconds = () => Math.floor(Date.now() / 1000);
const hashCode = (code) => createHash('sha256').update(code).digest('hex');
const normaliseEmail = (s) => String(s ?? '').trim().toLowerCase();

function badInput(message) {
  return codeError('BAD_USER_INPUT', message);
}

/** Counts failed sign-ins and code checks per client address to slow down guessing. */
function createFailureLimiter(limit) {
  const failures = new Map();
  return {
    check(key) {
      if (!limit) return;
      const entry = failures.get(key);
      if (entry && entry.until > Date.now() && entry.count >= limit) {
        throw codeError('TOO_MANY_ATTEMPTS', 'Too many failed attempts, please try again later');
      }
    },
    fail(key) {
      if (!limit) return;
      if (failures.size > 10000) {
        for (const [k, e] of failures) if (e.until <= Date.now()) failures.delete(k);
      }
      const entry = failures.get(key);
      if (!entry || entry.until <= Date.now()) failures.set(key, { count: 1, until: Date.now() + FAILURE_WINDOW_MS });
      else entry.count += 1;
    },
  };
}

export function createAccounts({ db, sessions, outbox, config }) {
  const limiter = createFailureLimiter(config.loginFailureLimit);
  const q = {
    studentByCode: db.prepare('SELECT * FROM students WHERE code = ?'),
    studentsByEmail: db.prepare('SELECT * FROM students WHERE email = ? ORDER BY id'),
    teacherByEmail: db.prepare('SELECT * FROM teachers WHERE email = ?'),
    userByEmail: db.prepare('SELECT * FROM users WHERE email = ?'),
    userById: db.prepare('SELECT * FROM users WHERE id = ?'),
    insertUser: db.prepare(`INSERT INTO users (email, full_name, password_hash, activated, user_no, created_at)
      VALUES (?, ?, ?, 0, ?, ?)`),
    nextUserNo: db.prepare("SELECT COALESCE(MAX(CAST(user_no AS INTEGER)), 200000) + 1 AS n FROM users"),
    updatePending: db.prepare('UPDATE users SET full_name = ?, password_hash = ? WHERE id = ?'),
    activate: db.prepare('UPDATE users SET activated = 1 WHERE id = ?'),
    setPassword: db.prepare('UPDATE users SET password_hash = ?, activated = 1 WHERE id = ?'),
    putCode: db.prepare(`INSERT INTO codes (user_id, purpose, code_hash, expires_at, attempts) VALUES (?, ?, ?, ?, 0)
      ON CONFLICT(user_id, purpose) DO UPDATE SET code_hash = excluded.code_hash, expires_at = excluded.expires_at, attempts = 0`),
    getCode: db.prepare('SELECT * FROM codes WHERE user_id = ? AND purpose = ?'),
    countAttempt: db.prepare('UPDATE codes SET attempts = attempts + 1 WHERE user_id = ? AND purpose = ?'),
    dropCode: db.prepare('DELETE FROM codes WHERE user_id = ? AND purpose = ?'),
    insertLog: db.prepare(`INSERT INTO practice_logs (student_id, exercise, spent_minutes, correct, wrong, device_id, created_at)
      VALUES (?, ?, ?, ?, ?, ?, ?)`),
    notifications: db.prepare('SELECT * FROM notifications WHERE user_id = ? ORDER BY created_at DESC, id DESC'),
    notification: db.prepare('SELECT * FROM notifications WHERE id = ? AND user_id = ?'),
    readNotification: db.prepare('UPDATE notifications SET read = 1 WHERE id = ? AND user_id = ?'),
    deleteNotification: db.prepare('DELETE FROM notifications WHERE id = ? AND user_id = ?'),
    insertNotification: db.prepare('INSERT INTO notifications (user_id, title, body, read, created_at) VALUES (?, ?, ?, ?, ?)'),
  };
  const lang = config.contentLanguage;

  const userOut = (u) => ({
    id: String(u.id),
    fullName: u.full_name,
    email: u.email,
    activated: Boolean(u.activated),
    userNo: u.user_no,
  });
  const notificationOut = (n) => ({
    id: String(n.id),
    title: n.title,
    body: n.body,
    read: Boolean(n.read),
    createdAt: new Date(n.created_at).toISOString(),
  });

  function authenticate(ctx, realm) {
    return sessions.authenticate(ctx.token, realm);
  }

  function issueCode(user, purpose) {
    const code = String(randomInt(0, 1_000_000)).padStart(6, '0');
    q.putCode.run(user.id, purpose, hashCode(code), nowSeconds() + config.codeTtl);
    const minutes = Math.max(1, Math.round(config.codeTtl / 60));
    const m = purpose === 'activation' ? mail.activation(code, minutes) : mail.recovery(code, minutes);
    outbox.send(user.email, m.subject, m.body);
  }

  /** Checks a code and uses it up; throws BAD_CODE or CODE_EXPIRED. */
  function takeCode(user, purpose, code, ctx) {
    const key = `code:${ctx.remoteAddress}`;
    limiter.check(key);
    const row = q.getCode.get(user.id, purpose);
    if (!row || row.attempts >= config.codeAttempts) {
      limiter.fail(key);
      throw codeError('BAD_CODE', 'The code is not correct');
    }
    if (row.expires_at <= nowSeconds()) throw codeError('CODE_EXPIRED', 'The code has expired');
    if (hashCode(String(code).trim()) !== row.code_hash) {
      q.countAttempt.run(user.id, purpose);
      limiter.fail(key);
      throw codeError('BAD_CODE', 'The code is not correct');
    }
    q.dropCode.run(user.id, purpose);
  }

  function requireUser(username) {
    const user = q.userByEmail.get(normaliseEmail(username));
    if (!user) throw codeError('NOT_REGISTERED', 'No account with this e-mail address');
    return user;
  }

  function checkPassword(password) {
    if (typeof password !== 'string' || [...password].length < MIN_PASSWORD_LENGTH) {
      throw badInput(`The password must be at least ${MIN_PASSWORD_LENGTH} characters long`);
    }
  }

  const failed = (reason) => ({ status: 'failed', reason });

  return {
    authenticate,

    async studentLogin({ studentCode, softwareCode, deviceId }, ctx) {
      const key = `login:${ctx.remoteAddress}`;
      limiter.check(key);
      if (softwareCode !== SOFTWARE_CODE) return { ...failed('UNKNOWN_SOFTWARE'), data: null };
      const student = q.studentByCode.get(String(studentCode).trim());
      if (!student) {
        limiter.fail(key);
        throw codeError('NOT_FOUND', 'No student with this code');
      }
      const tokens = sessions.signIn('school', 'student', student.id, String(deviceId));
      if (!tokens) return { ...failed('DEVICE_LIMIT_REACHED'), data: null };
      return {
        status: 'success',
        reason: null,
        data: {
          token: tokens.accessToken,
          refreshToken: tokens.refreshToken,
          config: { school: Boolean(student.school_programme) },
          student: {
            id: String(student.id),
            code: student.code,
            firstName: student.first_name,
            lastName: student.last_name,
          },
        },
      };
    },

    async teacherLogin({ username, password, softwareCode, deviceId }, ctx) {
      const key = `login:${ctx.remoteAddress}`;
      limiter.check(key);
      if (softwareCode !== SOFTWARE_CODE) return failed('UNKNOWN_SOFTWARE');
      const teacher = q.teacherByEmail.get(normaliseEmail(username));
      if (!(await verifyPassword(password, teacher?.password_hash))) {
        limiter.fail(key);
        throw codeError('BAD_CREDENTIALS', 'Wrong e-mail address or password');
      }
      const tokens = sessions.signIn('school', 'teacher', teacher.id, String(deviceId));
      if (!tokens) return failed('DEVICE_LIMIT_REACHED');
      return {
        status: 'success',
        reason: null,
        token: tokens.accessToken,
        refreshToken: tokens.refreshToken,
        admin: { id: String(teacher.id), fullName: teacher.full_name },
      };
    },

    async userLogin({ deviceId, params }, ctx) {
      const key = `login:${ctx.remoteAddress}`;
      limiter.check(key);
      const user = q.userByEmail.get(normaliseEmail(params.username));
      if (!(await verifyPassword(params.password, user?.password_hash))) {
        limiter.fail(key);
        throw codeError('BAD_CREDENTIALS', 'Wrong e-mail address or password');
      }
      if (!user.activated) throw codeError('NOT_ACTIVATED', 'The account has not been activated yet');
      const tokens = sessions.signIn('account', 'user', user.id, String(deviceId));
      if (!tokens) return { ...failed('DEVICE_LIMIT_REACHED'), userData: null };
      return {
        status: 'success',
        reason: null,
        userData: { accessToken: tokens.accessToken, refreshToken: tokens.refreshToken, user: userOut(user) },
      };
    },

    refresh(refreshToken, realm) {
      return sessions.refresh(refreshToken, realm);
    },

    signOut(ctx, realm) {
      const session = authenticate(ctx, realm);
      sessions.signOut(session.sessionId);
      return true;
    },

    async register({ username, password, name }) {
      const email = normaliseEmail(username);
      if (!EMAIL.test(email)) throw badInput('The e-mail address is not valid');
      checkPassword(password);
      const fullName = String(name ?? '').trim();
      const passwordHash = await hashPassword(password);
      let user = q.userByEmail.get(email);
      if (user?.activated) throw codeError('ALREADY_REGISTERED', 'This e-mail address is already registered');
      if (user) {
        // Registering again before activation replaces the pending details and sends a new code.
        q.updatePending.run(fullName, passwordHash, user.id);
      } else {
        const userNo = String(q.nextUserNo.get().n);
        const { lastInsertRowid } = q.insertUser.run(email, fullName, passwordHash, userNo, Date.now());
        user = { id: Number(lastInsertRowid) };
      }
      user = q.userById.get(user.id);
      issueCode(user, 'activation');
      return userOut(user);
    },

    activate({ username, activationCode }, ctx) {
      const user = requireUser(username);
      if (user.activated) throw codeError('ALREADY_REGISTERED', 'This account is already activated');
      takeCode(user, 'activation', activationCode, ctx);
      q.activate.run(user.id);
      const welcome = mail.welcomeNotification(lang);
      q.insertNotification.run(user.id, welcome.title, welcome.body, 0, Date.now());
      return userOut(q.userById.get(user.id));
    },

    resendActivation(username) {
      const user = requireUser(username);
      if (user.activated) throw codeError('ALREADY_REGISTERED', 'This account is already activated');
      issueCode(user, 'activation');
      return true;
    },

    recoverPassword(username) {
      issueCode(requireUser(username), 'recovery');
      return true;
    },

    async changePassword({ username, activationCode, password }, ctx) {
      const user = requireUser(username);
      checkPassword(password);
      takeCode(user, 'recovery', activationCode, ctx);
      // The code proves the address, so a pending account becomes active too; every earlier
      // sign-in ends with the old password.
      q.setPassword.run(await hashPassword(password), user.id);
      sessions.signOutEverywhere('user', user.id);
      return true;
    },

    restoreStudentCode(email) {
      const address = normaliseEmail(email);
      const students = EMAIL.test(address) ? q.studentsByEmail.all(address) : [];
      if (!students.length) throw codeError('NOT_FOUND', 'No student with this e-mail address');
      const m = mail.studentCodes(students.map((s) => ({ name: `${s.first_name} ${s.last_name}`, code: s.code })));
      outbox.send(address, m.subject, m.body);
      return true;
    },

    practiceLog({ exercise, spentMinutes, correct, wrong }, ctx) {
      const session = authenticate(ctx, 'school');
      const name = String(exercise).trim();
      if (!name || name.length > 64) throw badInput('Unknown exercise');
      if (!Number.isFinite(spentMinutes) || spentMinutes < 0 || spentMinutes > 24 * 60) {
        throw badInput('spentMinutes must be between 0 and 1440');
      }
      if ([correct, wrong].some((n) => n != null && n < 0)) throw badInput('Counts cannot be negative');
      // Only students' practice is recorded; a teacher's run is accepted and not kept.
      if (session.principalType !== 'student') return false;
      q.insertLog.run(session.principalId, name, spentMinutes, correct ?? 0, wrong ?? 0, session.deviceId, Date.now());
      return true;
    },

    notifications(userId, ctx) {
      const session = authenticate(ctx, 'account');
      if (String(userId) !== String(session.principalId)) {
        throw codeError('UNAUTHORIZED', 'These notifications belong to another account');
      }
      return q.notifications.all(session.principalId).map(notificationOut);
    },

    readNotification(id, ctx) {
      const session = authenticate(ctx, 'account');
      const row = q.notification.get(String(id), session.principalId);
      if (!row) throw codeError('NOT_FOUND', 'No such notification');
      q.readNotification.run(row.id, session.principalId);
      return notificationOut({ ...row, read: 1 });
    },

    deleteNotification(id, ctx) {
      const session = authenticate(ctx, 'account');
      const { changes } = q.deleteNotification.run(String(id), session.principalId);
      if (!changes) throw codeError('NOT_FOUND', 'No such notification');
      return true;
    },

  };
}
