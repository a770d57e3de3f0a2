// Students, teachers and "pro" users: sign-in, registration, codes, practice logs, notifications.
import { createHash, randomInt } from 'node:crypto';
import os from 'node:os';
import { createGuessThrottle, createWindowLimiter, tooMany } from './attempts.js';
import { codeError } from './errors.js';
import { createHashQueue, hashPassword, verifyPassword } from './passwords.js';
import { mail } from './texts.js';

export const SOFTWARE_CODE = 'LUMIVO_MEMORY';
const MIN_PASSWORD_LENGTH = 8;
const EMAIL = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;
// Longest accepted inputs, in characters. Anything longer is refused before it is hashed or stored.
export const MAX_LENGTH = { email: 254, password: 256, name: 100, deviceId: 128, code: 32 };
// Password checks at once (one core stays free for everything else), and how many of one
// address may wait for their turn.
const HASHES_AT_ONCE = Math.max(1, Math.min(4, os.availableParallelism() - 1));
const HASHES_WAITING_PER_ADDRESS = 16;

const nowSeconds = () => Math.floor(Date.now() / 1000);
const hashCode = (code) => createHash('sha256').update(code).digest('hex');
const normaliseEmail = (s) => String(s ?? '').trim().toLowerCase();

function badInput(message) {
  return codeError('BAD_USER_INPUT', message);
}

function checkAddress(email) {
  checkPlain(email, MAX_LENGTH.email, 'The e-mail address');
  if (!EMAIL.test(email)) throw badInput('The e-mail address is not valid');
}

function checkLength(value, max, what) {
  if (typeof value === 'string' && value.length > max && [...value].length > max) {
    throw badInput(`${what} may be at most ${max} characters long`);
  }
}

// A lone surrogate cannot be written as UTF-8: it would be hashed or stored as U+FFFD, so that
// different passwords became the same one.
function checkText(value, what) {
  if (typeof value === 'string' && !value.isWellFormed()) {
    throw badInput(`${what} contains a character that is not valid text (a lone surrogate)`);
  }
}

const RUN_FORMATS = new Set(['level', 'free', 'school']);

/** The optional details of a practice log, checked; null where a client sent none. */
function runDetails({ point, levelIndex, format, passed }) {
  if (point != null && !(Math.abs(point) <= 1e6)) throw badInput('point is out of range');
  if (levelIndex != null && (levelIndex < 0 || levelIndex > 999)) throw badInput('levelIndex must be between 0 and 999');
  if (format != null && !RUN_FORMATS.has(format)) throw badInput('format must be level, free or school');
  return { point: point ?? null, levelIndex: levelIndex ?? null, format: format ?? null, passed: passed == null ? null : Number(passed) };
}

// Control characters (NUL, ESC, line breaks) have no place in a name, an address or a device id:
// shown in a page, a mail or a terminal they would cut or rewrite what follows.
const CONTROL = /[\u0000-\u001f\u007f-\u009f]/;

/** Checks text that is stored or shown: its length, valid text, no control characters. */
function checkPlain(value, max, what) {
  checkLength(value, max, what);
  checkText(value, what);
  if (typeof value === 'string' && CONTROL.test(value)) throw badInput(`${what} contains a control character`);
}

// The exercises whose practice is logged: the ten main exercises of the application.
export const EXERCISES = new Set(['randomWords', 'randomNumbers', 'randomImages', 'abstractImages', 'speedCards',
  'randomCards', 'namesAndFaces', 'fictionalDates', 'binaryNumbers', 'spokenNumbers']);
const MINUTES_A_DAY = 24 * 60;
// Practice logs of one sign-in in ten minutes: a run takes more than ten seconds.
const LOGS_PER_WINDOW = 60;

/** Counts an attempt on each [limiter, key]; all or none: a refused one hands the others back. Returns the hand-back. */
function takeAll(pairs) {
  const taken = [];
  try {
    for (const [limiter, key] of pairs) {
      limiter.take(key);
      taken.push([limiter, key]);
    }
  } catch (err) {
    for (const [limiter, key] of taken) limiter.give(key);
    throw err;
  }
  return () => { for (const [limiter, key] of taken) limiter.give(key); };
}

export function createAccounts({ db, sessions, outbox, config }) {
  // Failed sign-ins and code checks are counted per kind of sign-in and account together with
  // the client address: a school is one address, and one pupil's guesses must not lock out the
  // class or the teacher. A student code names no account until it is right, so its failures
  // count per device, and per address at ten times the limit.
  const failures = createWindowLimiter(config.loginFailureLimit);
  const studentCodeFailures = createWindowLimiter(config.loginFailureLimit * 10);
  // Failed passwords of one account from every address together; the account's own signed-in
  // devices are let through, so that guesses from elsewhere cannot lock its owner out.
  const accountFailures = createWindowLimiter(config.accountFailureLimit);
  // Wrong guesses at codes from all addresses together slow every code check down once they trip.
  const guesses = createGuessThrottle({ limit: config.codeGuessLimit, perSecond: config.codeGuessRate });
  // Wrong tries at one e-mailed code, per client address: tries from elsewhere do not burn the owner's code.
  const codeTries = createWindowLimiter(config.codeAttempts, config.codeTtl * 1000);
  // Registrations, code e-mails and student-code e-mails: per client address and over all
  // addresses. E-mails to one recipient are limited too, but without refusing: beyond the limit
  // nothing more is sent and the code already sent stays valid, so the owner is not locked out.
  const writes = createWindowLimiter(config.anonymousLimit);
  const allWrites = createWindowLimiter(config.anonymousTotalLimit);
  const mails = createWindowLimiter(config.anonymousLimit && Math.max(1, Math.ceil(config.anonymousLimit / 4)));
  const practiceLogs = createWindowLimiter(LOGS_PER_WINDOW);
  const hashing = createHashQueue({ concurrent: HASHES_AT_ONCE, perKeyWaiting: HASHES_WAITING_PER_ADDRESS, tooMany });
  const q = {
    studentByCode: db.prepare('SELECT * FROM students WHERE code = ?'),
    studentsByEmail: db.prepare('SELECT * FROM students WHERE email = ? ORDER BY id'),
    teacherByEmail: db.prepare('SELECT * FROM teachers WHERE email = ?'),
    userByEmail: db.prepare('SELECT * FROM users WHERE email = ?'),
    userById: db.prepare('SELECT * FROM users WHERE id = ?'),
    insertUser: db.prepare(`INSERT INTO users (email, full_name, password_hash, activated, user_no, created_at)
      VALUES (?, ?, ?, 0, ?, ?)`),
    nextUserNo: db.prepare("SELECT COALESCE(MAX(CAST(user_no AS INTEGER)), 200000) + 1 AS n FROM users"),
    activate: db.prepare('UPDATE users SET activated = 1 WHERE id = ?'),
    setPassword: db.prepare('UPDATE users SET password_hash = ?, activated = 1 WHERE id = ?'),
    putCode: db.prepare(`INSERT INTO codes (user_id, purpose, code_hash, expires_at, attempts) VALUES (?, ?, ?, ?, 0)
      ON CONFLICT(user_id, purpose) DO UPDATE SET code_hash = excluded.code_hash, expires_at = excluded.expires_at, attempts = 0`),
    getCode: db.prepare('SELECT * FROM codes WHERE user_id = ? AND purpose = ?'),
    dropCode: db.prepare('DELETE FROM codes WHERE user_id = ? AND purpose = ?'),
    insertLog: db.prepare(`INSERT INTO practice_logs (student_id, exercise, spent_minutes, correct, wrong, device_id, created_at,
      point, level_index, format, passed) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`),
    minutesSince: db.prepare('SELECT COALESCE(SUM(spent_minutes), 0) AS minutes FROM practice_logs WHERE student_id = ? AND created_at > ?'),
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

  /**
   * Checks a code and uses it up; throws BAD_CODE or CODE_EXPIRED. An unknown account (user
   * undefined) answers as a wrong code does, so that the answer does not tell whether it exists.
   */
  async function takeCode(user, purpose, code, ctx, username) {
    const address = ctx.remoteAddress;
    const handBack = takeAll([[failures, `code:${address}:${normaliseEmail(username)}`]]);
    await admitGuess(address, handBack);
    const row = user && q.getCode.get(user.id, purpose);
    const tries = row && `${row.user_id}:${purpose}:${row.code_hash}:${address}`;
    const wrong = () => {
      guesses.fail(address);
      if (tries) codeTries.add(tries);
      return codeError('BAD_CODE', 'The code is not correct');
    };
    if (!row || !codeTries.allows(tries)) throw wrong();
    if (row.expires_at <= nowSeconds()) {
      handBack();
      throw codeError('CODE_EXPIRED', 'The code has expired');
    }
    if (typeof code !== 'string' || code.length > MAX_LENGTH.code || hashCode(code.trim()) !== row.code_hash) throw wrong();
    handBack();
    q.dropCode.run(user.id, purpose);
  }

  async function admitGuess(address, handBack) {
    try {
      await guesses.admit(address);
    } catch (err) {
      handBack();
      throw err;
    }
  }

  function findUser(username) {
    if (typeof username !== 'string' || username.length > MAX_LENGTH.email) return undefined;
    return q.userByEmail.get(normaliseEmail(username));
  }

  function requireUser(username) {
    const user = findUser(username);
    if (!user) throw codeError('NOT_REGISTERED', 'No account with this e-mail address');
    return user;
  }

  function checkPassword(password) {
    if (typeof password !== 'string' || [...password].length < MIN_PASSWORD_LENGTH) {
      throw badInput(`The password must be at least ${MIN_PASSWORD_LENGTH} characters long`);
    }
    checkLength(password, MAX_LENGTH.password, 'The password');
    checkText(password, 'The password');
  }

  function checkSignIn({ username, password, deviceId }) {
    checkPlain(username, MAX_LENGTH.email, 'The e-mail address');
    checkLength(password, MAX_LENGTH.password, 'The password');
    checkText(password, 'The password');
    checkPlain(deviceId, MAX_LENGTH.deviceId, 'The device id');
  }

  /**
   * A password check of an account (`kind` and `username`; `principal` its type and row when it
   * exists), counted before it is hashed and in its turn with other addresses.
   */
  async function passwordMatches(ctx, { kind, username, principal, deviceId }, password, stored) {
    const account = `${kind}:${normaliseEmail(username)}`;
    const counted = [[failures, `${account}:${ctx.remoteAddress}`]];
    if (!(principal && sessions.signedInOn(principal.type, principal.row.id, deviceId))) counted.push([accountFailures, account]);
    const handBack = takeAll(counted);
    let ok;
    try {
      ok = await hashing.run(ctx.remoteAddress, () => verifyPassword(password, stored));
    } catch (err) {
      handBack(); // not checked at all
      throw err;
    }
    if (ok) handBack();
    return ok;
  }

  const newHash = (ctx, password) => hashing.run(ctx.remoteAddress, () => hashPassword(password));

  /** Counts an anonymous request that writes or e-mails, per client address and over all of them. */
  function countWrite(ctx) {
    takeAll([[writes, ctx.remoteAddress], [allWrites, 'all']]);
  }

  /** Whether one more e-mail may go to the recipient; counts it if so. */
  function mayMail(recipient) {
    if (!mails.allows(recipient)) return false;
    mails.add(recipient);
    return true;
  }

  /** The teacher with this address and password (the class view signs in with it too); BAD_CREDENTIALS otherwise. */
  async function verifyTeacher({ username, password, deviceId }, ctx) {
    checkSignIn({ username, password });
    const teacher = q.teacherByEmail.get(normaliseEmail(username));
    const principal = teacher && { type: 'teacher', row: teacher };
    if (!(await passwordMatches(ctx, { kind: 'teacher', username, principal, deviceId }, password, teacher?.password_hash))) {
      throw codeError('BAD_CREDENTIALS', 'Wrong e-mail address or password');
    }
    return teacher;
  }

  const failed = (reason) => ({ status: 'failed', reason });

  return {
    authenticate,
    verifyTeacher,

    async studentLogin({ studentCode, softwareCode, deviceId }, ctx) {
      checkPlain(deviceId, MAX_LENGTH.deviceId, 'The device id');
      if (softwareCode !== SOFTWARE_CODE) return { ...failed('UNKNOWN_SOFTWARE'), data: null };
      const address = ctx.remoteAddress;
      const handBack = takeAll([[failures, `student:${address}:${deviceId}`], [studentCodeFailures, `student:${address}`]]);
      await admitGuess(address, handBack);
      const student = studentCode.length <= MAX_LENGTH.code ? q.studentByCode.get(studentCode.trim()) : undefined;
      if (!student) {
        guesses.fail(address);
        throw codeError('NOT_FOUND', 'No student with this code');
      }
      handBack();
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
      checkSignIn({ username, password, deviceId });
      if (softwareCode !== SOFTWARE_CODE) return failed('UNKNOWN_SOFTWARE');
      const teacher = await verifyTeacher({ username, password, deviceId }, ctx);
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
      checkSignIn({ ...params, deviceId });
      const user = q.userByEmail.get(normaliseEmail(params.username));
      const principal = user && { type: 'user', row: user };
      if (!(await passwordMatches(ctx, { kind: 'pro', username: params.username, principal, deviceId }, params.password, user?.password_hash))) {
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

    refresh(refreshToken, realm, ctx) {
      return sessions.refresh(refreshToken, realm, ctx.remoteAddress);
    },

    signOut(ctx, realm) {
      const session = authenticate(ctx, realm);
      sessions.signOut(session.sessionId);
      return true;
    },

    async register({ username, password, name }, ctx) {
      const email = normaliseEmail(username);
      checkAddress(email);
      checkPassword(password);
      const fullName = String(name ?? '').trim();
      checkPlain(fullName, MAX_LENGTH.name, 'The name');
      countWrite(ctx);
      const passwordHash = await newHash(ctx, password);
      const pending = q.userByEmail.get(email);
      if (pending?.activated) throw codeError('ALREADY_REGISTERED', 'This e-mail address is already registered');
      if (pending) {
        // Anyone may register any address: a second registration before activation must not
        // take the account over, so it keeps the first name and password and only sends the
        // code again. The answer looks as the first one did, without telling the stored name.
        if (mayMail(email)) issueCode(pending, 'activation');
        return userOut({ ...pending, full_name: fullName });
      }
      const userNo = String(q.nextUserNo.get().n);
      const { lastInsertRowid } = q.insertUser.run(email, fullName, passwordHash, userNo, Date.now());
      const user = q.userById.get(Number(lastInsertRowid));
      mails.add(email);
      issueCode(user, 'activation');
      return userOut(user);
    },

    async activate({ username, activationCode }, ctx) {
      const user = findUser(username);
      if (user?.activated) throw codeError('ALREADY_REGISTERED', 'This account is already activated');
      await takeCode(user, 'activation', activationCode, ctx, username);
      q.activate.run(user.id);
      const welcome = mail.welcomeNotification(lang);
      q.insertNotification.run(user.id, welcome.title, welcome.body, 0, Date.now());
      return userOut(q.userById.get(user.id));
    },

    // The same answer for an unknown, a pending and an activated address: only a pending
    // account gets a new code.
    resendActivation(username, ctx) {
      checkPlain(username, MAX_LENGTH.email, 'The e-mail address');
      countWrite(ctx);
      const user = findUser(username);
      if (user && !user.activated && mayMail(user.email)) issueCode(user, 'activation');
      return true;
    },

    // The application's password page tells an unknown address apart (NOT_REGISTERED).
    recoverPassword(username, ctx) {
      checkPlain(username, MAX_LENGTH.email, 'The e-mail address');
      countWrite(ctx);
      const user = requireUser(username);
      if (mayMail(user.email)) issueCode(user, 'recovery');
      return true;
    },

    async changePassword({ username, activationCode, password }, ctx) {
      const user = findUser(username);
      checkPassword(password);
      await takeCode(user, 'recovery', activationCode, ctx, username);
      // The code proves the address, so a pending account becomes active too; every earlier
      // sign-in ends with the old password.
      q.setPassword.run(await newHash(ctx, password), user.id);
      sessions.signOutEverywhere('user', user.id);
      return true;
    },

    // True for every well-formed address, with students or not: the answer does not tell.
    restoreStudentCode(email, ctx) {
      const address = normaliseEmail(email);
      checkAddress(address);
      countWrite(ctx);
      const students = q.studentsByEmail.all(address);
      if (!students.length || !mayMail(address)) return true;
      const m = mail.studentCodes(students.map((s) => ({ name: `${s.first_name} ${s.last_name}`, code: s.code })));
      outbox.send(address, m.subject, m.body);
      return true;
    },

    practiceLog({ exercise, spentMinutes, correct, wrong, ...run }, ctx) {
      const session = authenticate(ctx, 'school');
      const name = String(exercise).trim();
      if (!EXERCISES.has(name)) throw badInput(`Unknown exercise; the exercises are ${[...EXERCISES].join(', ')}`);
      if (!Number.isFinite(spentMinutes) || spentMinutes < 0 || spentMinutes > MINUTES_A_DAY) {
        throw badInput(`spentMinutes must be between 0 and ${MINUTES_A_DAY}`);
      }
      if ([correct, wrong].some((n) => n != null && n < 0)) throw badInput('Counts cannot be negative');
      const extra = runDetails(run);
      // Only students' practice is recorded; a teacher's run is accepted and not kept.
      if (session.principalType !== 'student') return false;
      practiceLogs.take(session.sessionId);
      const now = Date.now();
      const lastDay = q.minutesSince.get(session.principalId, now - MINUTES_A_DAY * 60_000).minutes;
      if (lastDay + spentMinutes > MINUTES_A_DAY) {
        practiceLogs.give(session.sessionId);
        throw badInput(`A day holds at most ${MINUTES_A_DAY} minutes of practice; ${Math.round(lastDay)} are logged in the last 24 hours`);
      }
      q.insertLog.run(session.principalId, name, spentMinutes, correct ?? 0, wrong ?? 0, session.deviceId, now,
        extra.point, extra.levelIndex, extra.format, extra.passed);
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
