import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { DEVICE, codeOf, sleep, startService } from './helpers.js';

const studentInput = (studentCode, deviceId = DEVICE, softwareCode = 'LUMIVO_MEMORY') => ({
  input: { studentCode, softwareCode, deviceId },
});
const teacherInput = (username, password, deviceId = DEVICE) => ({
  input: { username, password, softwareCode: 'LUMIVO_MEMORY', deviceId },
});

describe('school endpoint', () => {
  let svc;
  before(async () => { svc = await startService({ LUMIVO_DEVICE_LIMIT: '2' }); });
  after(() => svc.stop());

  test('student sign-in answers the record, config.school and two tokens', async () => {
    for (const [code, school] of [['100001', false], ['100002', true]]) {
      const { data } = await svc.gql('school', 'SOFTWARE_STUDENT_LOGIN', studentInput(code));
      const answer = data.softwareStudentLoginV3;
      assert.equal(answer.status, 'success');
      assert.deepEqual(answer.data.config, { school });
      assert.equal(answer.data.student.code, code);
      assert.ok(answer.data.student.firstName && answer.data.student.lastName);
      assert.notEqual(answer.data.token, answer.data.refreshToken);
      const verify = await svc.gql('school', 'SOFTWARE_USER_VERIFY_ACCESS_TOKEN', {}, { token: answer.data.token });
      assert.deepEqual(verify.data, { softwareUserVerifyAccessTokenV3: true });
    }
  });

  test('unknown codes, wrong passwords and foreign software are refused', async () => {
    assert.equal(codeOf(await svc.gql('school', 'SOFTWARE_STUDENT_LOGIN', studentInput('999999'))), 'NOT_FOUND');
    assert.equal(codeOf(await svc.gql('school', 'TEACHER_LOGIN', teacherInput('teacher@example.com', 'wrong'))),
      'BAD_CREDENTIALS');
    assert.equal(codeOf(await svc.gql('school', 'TEACHER_LOGIN', teacherInput('nobody@example.com', 'x'))),
      'BAD_CREDENTIALS');
    const other = await svc.gql('school', 'SOFTWARE_STUDENT_LOGIN', studentInput('100001', DEVICE, 'OTHER_APP'));
    assert.equal(other.data.softwareStudentLoginV3.status, 'failed');
    assert.equal(other.data.softwareStudentLoginV3.data, null);
  });

  test('the device limit refuses a third device but lets a known device sign in again', async () => {
    const login = (device) => svc.gql('school', 'TEACHER_LOGIN', teacherInput('teacher@example.com', 'teacher-pass', device));
    const first = (await login('device-a')).data.teacherLoginV3;
    assert.equal(first.status, 'success');
    assert.equal(first.admin.fullName.length > 0, true);
    assert.equal((await login('device-b')).data.teacherLoginV3.status, 'success');
    const third = (await login('device-c')).data.teacherLoginV3;
    assert.deepEqual({ status: third.status, reason: third.reason, token: third.token }, {
      status: 'failed', reason: 'DEVICE_LIMIT_REACHED', token: null,
    });
    // Signing in again on device-a replaces its earlier sign-in, whose tokens stop working.
    const again = (await login('device-a')).data.teacherLoginV3;
    assert.equal(again.status, 'success');
    assert.equal(codeOf(await svc.gql('school', 'SOFTWARE_USER_VERIFY_ACCESS_TOKEN', {}, { token: first.token })),
      'INVALID_TOKEN');
    // Signing out frees the device.
    await svc.gql('school', 'SOFTWARE_USER_LOGOUT', {}, { token: again.token });
    assert.equal((await login('device-c')).data.teacherLoginV3.status, 'success');
  });

  test('operations that need a sign-in answer INVALID_TOKEN without a good access token', async () => {
    const log = { input: { exercise: 'randomWords', spentMinutes: 1.5, correct: 0, wrong: 0 } };
    for (const token of [undefined, 'abcdefghij', '']) {
      for (const [op, vars] of [['SOFTWARE_USER_VERIFY_ACCESS_TOKEN', {}], ['SOFTWARE_USER_LOGOUT', {}], ['SOFTWARE_LOG', log]]) {
        assert.equal(codeOf(await svc.gql('school', op, vars, { token })), 'INVALID_TOKEN', `${op} with ${token}`);
      }
    }
  });

  test('SOFTWARE_LOG keeps the minutes of a student and sign-out ends the sign-in', async () => {
    const { data } = await svc.gql('school', 'SOFTWARE_STUDENT_LOGIN', studentInput('100001', 'log-device'));
    const { token } = data.softwareStudentLoginV3.data;
    const log = (spentMinutes) => svc.gql('school', 'SOFTWARE_LOG',
      { input: { exercise: 'randomWords', spentMinutes, correct: 0, wrong: 0 } }, { token });
    assert.deepEqual((await log(2.25)).data, { softwareLog: true });
    assert.equal(codeOf(await log(-1)), 'BAD_USER_INPUT');
    const rows = svc.service.db.prepare(`SELECT exercise, spent_minutes FROM practice_logs
      JOIN students s ON s.id = student_id WHERE s.code = ?`).all('100001');
    assert.deepEqual(rows, [{ exercise: 'randomWords', spent_minutes: 2.25 }]);
    // A newer client adds the run's point, level, format and whether the level was passed.
    const run = { exercise: 'speedCards', spentMinutes: 3, correct: 40, wrong: 0, point: 40, levelIndex: 2, format: 'level', passed: true };
    assert.deepEqual((await svc.gql('school', 'SOFTWARE_LOG', { input: run }, { token })).data, { softwareLog: true });
    const stored = svc.service.db.prepare(`SELECT correct, wrong, point, level_index, format, passed FROM practice_logs
      WHERE exercise = 'speedCards'`).get();
    assert.deepEqual(stored, { correct: 40, wrong: 0, point: 40, level_index: 2, format: 'level', passed: 1 });
    for (const bad of [{ format: 'marathon' }, { levelIndex: -1 }, { point: 1e9 }]) {
      assert.equal(codeOf(await svc.gql('school', 'SOFTWARE_LOG', { input: { ...run, ...bad } }, { token })), 'BAD_USER_INPUT', JSON.stringify(bad));
    }
    assert.deepEqual((await svc.gql('school', 'SOFTWARE_USER_LOGOUT', {}, { token })).data, { softwareUserLogoutV3: true });
    assert.equal(codeOf(await log(1)), 'INVALID_TOKEN');
  });

  test('RESTORE_CODE e-mails the student codes of an address to the outbox', async () => {
    assert.deepEqual((await svc.gql('school', 'RESTORE_CODE', { email: 'Parent@Example.com' })).data, { restoreCode: true });
    const mail = (await svc.outbox()).find((m) => m.to === 'parent@example.com');
    assert.match(mail.body, /100001/);
    assert.match(mail.body, /100002/);
    // An address without students answers the same and gets nothing; only a malformed one is refused.
    const mails = (await svc.outbox()).length;
    assert.deepEqual((await svc.gql('school', 'RESTORE_CODE', { email: 'unknown@example.com' })).data, { restoreCode: true });
    assert.equal((await svc.outbox()).length, mails);
    assert.equal(codeOf(await svc.gql('school', 'RESTORE_CODE', { email: 'not an address' })), 'BAD_USER_INPUT');
  });

  test('the school endpoint serves none of the account operations', async () => {
    for (const op of ['USER_LOGIN', 'NOTIFICATIONS', 'USER_LOGOUT', 'RANDOM_IMAGES']) {
      assert.equal(codeOf(await svc.gql('school', op, {})), 'GRAPHQL_VALIDATION_FAILED', op);
    }
  });
});

describe('tokens', () => {
  test('an access token expires; the refresh rotates both tokens once', async () => {
    // Three seconds: the renewed token must outlive the next request on a busy machine. No grace
    // time: a repeat of the spent token is a replay at once.
    const svc = await startService({ LUMIVO_ACCESS_TOKEN_TTL: '3', LUMIVO_REFRESH_GRACE: '0' });
    try {
      const { data } = await svc.gql('school', 'SOFTWARE_STUDENT_LOGIN', studentInput('100001'));
      const { token, refreshToken } = data.softwareStudentLoginV3.data;
      await sleep(4100);
      assert.equal(codeOf(await svc.gql('school', 'SOFTWARE_USER_VERIFY_ACCESS_TOKEN', {}, { token })), 'INVALID_TOKEN');

      const refreshed = await svc.gql('school', 'REFRESH_ACCESS_TOKEN_V3', { refreshToken });
      const pair = refreshed.data.refreshAccessTokenV3;
      assert.ok(pair.accessToken && pair.refreshToken && pair.refreshToken !== refreshToken);
      const ok = await svc.gql('school', 'SOFTWARE_USER_VERIFY_ACCESS_TOKEN', {}, { token: pair.accessToken });
      assert.equal(ok.data.softwareUserVerifyAccessTokenV3, true);

      // The old refresh token is spent; using it again ends the sign-in (it may have been copied).
      assert.equal(codeOf(await svc.gql('school', 'REFRESH_ACCESS_TOKEN_V3', { refreshToken })), 'UNAUTHORIZED');
      assert.equal(codeOf(await svc.gql('school', 'REFRESH_ACCESS_TOKEN_V3', { refreshToken: pair.refreshToken })),
        'UNAUTHORIZED');
      assert.equal(codeOf(await svc.gql('school', 'REFRESH_ACCESS_TOKEN_V3', { refreshToken: 'never-issued' })),
        'UNAUTHORIZED');
      // A school refresh token means nothing to the account endpoint.
      const fresh = (await svc.gql('school', 'SOFTWARE_STUDENT_LOGIN', studentInput('100002'))).data.softwareStudentLoginV3.data;
      assert.equal(codeOf(await svc.gql('account', 'REFRESH_ACCESS_TOKEN_V3', { refreshToken: fresh.refreshToken })),
        'UNAUTHORIZED');
    } finally {
      await svc.stop();
    }
  });

  test('a refresh is safe to repeat from the same address within the grace time; any other reuse ends the sign-in', async () => {
    const svc = await startService();
    const refresh = (refreshToken, from) => svc.gql('school', 'REFRESH_ACCESS_TOKEN_V3', { refreshToken }, { from });
    const verify = async (token) => (await svc.gql('school', 'SOFTWARE_USER_VERIFY_ACCESS_TOKEN', {}, { token })).data?.softwareUserVerifyAccessTokenV3;
    const signIn = async () => (await svc.gql('school', 'SOFTWARE_STUDENT_LOGIN', studentInput('100001'))).data.softwareStudentLoginV3.data;
    try {
      // Twenty refreshes at once with one token (an answer lost, the request sent again): one pair for all, and it works.
      const first = await signIn();
      const answers = await Promise.all(Array.from({ length: 20 }, () => refresh(first.refreshToken, '127.0.0.1')));
      const pairs = new Set(answers.map((a) => JSON.stringify(a.data?.refreshAccessTokenV3 ?? a.errors)));
      assert.equal(pairs.size, 1, [...pairs].join('\n'));
      const pair = answers[0].data.refreshAccessTokenV3;
      assert.equal(await verify(pair.accessToken), true);
      const next = (await refresh(pair.refreshToken, '127.0.0.1')).data.refreshAccessTokenV3;
      assert.equal(await verify(next.accessToken), true);

      // Once the new pair has been used, the old token is a replay even from the same address.
      assert.equal(codeOf(await refresh(first.refreshToken, '127.0.0.1')), 'UNAUTHORIZED');
      assert.equal(codeOf(await refresh(next.refreshToken, '127.0.0.1')), 'UNAUTHORIZED', 'the sign-in has ended');

      // The same token from another address is a copy: the sign-in ends.
      const second = await signIn();
      const own = (await refresh(second.refreshToken, '127.0.0.1')).data.refreshAccessTokenV3;
      assert.equal(codeOf(await refresh(second.refreshToken, '127.0.0.2')), 'UNAUTHORIZED');
      assert.equal(await verify(own.accessToken), undefined);
      assert.equal(codeOf(await refresh(own.refreshToken, '127.0.0.1')), 'UNAUTHORIZED');
    } finally {
      await svc.stop();
    }
  });

  test('a repeated refresh after the grace time is a replay', async () => {
    const svc = await startService({ LUMIVO_REFRESH_GRACE: '1' });
    try {
      const { refreshToken } = (await svc.gql('school', 'SOFTWARE_STUDENT_LOGIN', studentInput('100001'))).data.softwareStudentLoginV3.data;
      const pair = (await svc.gql('school', 'REFRESH_ACCESS_TOKEN_V3', { refreshToken })).data.refreshAccessTokenV3;
      await sleep(2100);
      assert.equal(codeOf(await svc.gql('school', 'REFRESH_ACCESS_TOKEN_V3', { refreshToken })), 'UNAUTHORIZED');
      assert.equal(codeOf(await svc.gql('school', 'REFRESH_ACCESS_TOKEN_V3', { refreshToken: pair.refreshToken })), 'UNAUTHORIZED');
    } finally {
      await svc.stop();
    }
  });

  test('an expired refresh token answers EXPIRED_TOKEN', async () => {
    const svc = await startService({ LUMIVO_ACCESS_TOKEN_TTL: '1', LUMIVO_REFRESH_TOKEN_TTL: '1' });
    try {
      const { data } = await svc.gql('school', 'SOFTWARE_STUDENT_LOGIN', studentInput('100001'));
      await sleep(2100);
      const answer = await svc.gql('school', 'REFRESH_ACCESS_TOKEN_V3', { refreshToken: data.softwareStudentLoginV3.data.refreshToken });
      assert.equal(codeOf(answer), 'EXPIRED_TOKEN');
      // An expired sign-in no longer counts against the device limit.
      assert.equal(svc.service.db.prepare('SELECT COUNT(*) n FROM sessions WHERE expires_at > unixepoch()').get().n, 0);
    } finally {
      await svc.stop();
    }
  });
});

test('practice logs take only known exercises, at most a day of minutes a day, at a sane rate', async () => {
  const svc = await startService();
  try {
    const signIn = async (deviceId) => (await svc.gql('school', 'SOFTWARE_STUDENT_LOGIN', studentInput('100001', deviceId))).data.softwareStudentLoginV3.data.token;
    const token = await signIn('log-a');
    const log = (exercise, spentMinutes, t = token) => svc.gql('school', 'SOFTWARE_LOG', { input: { exercise, spentMinutes, correct: 0, wrong: 0 } }, { token: t });
    for (const exercise of ['noSuchExercise', 'randomWords\uD800', '']) assert.equal(codeOf(await log(exercise, 1)), 'BAD_USER_INPUT', exercise);
    assert.deepEqual((await log('spokenNumbers', 1000)).data, { softwareLog: true });
    assert.equal(codeOf(await log('randomWords', 441)), 'BAD_USER_INPUT', 'more than 1,440 minutes in a day');
    // The same from another device of the student: the day is the student's.
    assert.equal(codeOf(await log('randomWords', 441, await signIn('log-b'))), 'BAD_USER_INPUT');
    assert.deepEqual((await log('randomWords', 440)).data, { softwareLog: true });
    const codes = [];
    for (let i = 0; i < 60; i++) codes.push(codeOf(await log('randomWords', 0)));
    assert.equal(codes.filter((c) => c === undefined).length, 58, 'sixty logs of one sign-in in ten minutes');
    assert.equal(codes.at(-1), 'TOO_MANY_ATTEMPTS');
    const total = svc.service.db.prepare('SELECT SUM(spent_minutes) AS m, COUNT(*) AS n FROM practice_logs').get();
    assert.deepEqual(total, { m: 1440, n: 60 });
  } finally {
    await svc.stop();
  }
});

test('sign-ins on a full disk answer STORAGE_FULL', async () => {
  const svc = await startService();
  try {
    const { db } = svc.service;
    // The database may grow no more; fill the room left in the pages of sign-ins and their tokens.
    db.pragma(`max_page_count = ${db.pragma('page_count', { simple: true })}`);
    const session = db.prepare(`INSERT INTO sessions (realm, principal_type, principal_id, device_id, created_at, expires_at)
      VALUES ('school', 'filler', 0, '', 0, 0)`);
    const token = db.prepare("INSERT INTO tokens (hash, session_id, kind, expires_at) VALUES (?, 1, 'filler', 0)");
    let n = 0;
    for (const fill of [() => session.run(), () => token.run(`f${n++}`)]) {
      assert.throws(() => { for (;;) fill(); }, { code: 'SQLITE_FULL' });
    }
    const answers = [
      await svc.gql('school', 'SOFTWARE_STUDENT_LOGIN', studentInput('100001')),
      await svc.gql('school', 'TEACHER_LOGIN', teacherInput('teacher@example.com', 'teacher-pass')),
    ];
    for (const answer of answers) {
      assert.equal(codeOf(answer), 'STORAGE_FULL', JSON.stringify(answer));
      assert.ok(!answer.errors[0].message.includes('SQLITE'));
    }
  } finally {
    await svc.stop();
  }
});

test('made-up devices cannot keep a student\'s own device out: an idle slot gives way, one in use does not', async () => {
  // Four idle seconds leave room for the requests that must fall within them on a busy machine.
  const svc = await startService({ LUMIVO_DEVICE_LIMIT: '2', LUMIVO_DEVICE_IDLE: '4' });
  try {
    const login = async (device) => (await svc.gql('school', 'SOFTWARE_STUDENT_LOGIN', studentInput('100001', device))).data.softwareStudentLoginV3;
    const verify = async (token) => codeOf(await svc.gql('school', 'SOFTWARE_USER_VERIFY_ACCESS_TOKEN', {}, { token })) ?? 'OK';
    const fake1 = await login('made-up-1');
    const fake2 = await login('made-up-2');
    assert.equal((await login('own-device')).reason, 'DEVICE_LIMIT_REACHED', 'both slots were used a moment ago');
    await sleep(4100);
    assert.equal(await verify(fake2.data.token), 'OK'); // made-up-2 is in use again
    const own = await login('own-device');
    assert.equal(own.status, 'success');
    assert.equal(await verify(fake1.data.token), 'INVALID_TOKEN', 'the idle slot gave way');
    assert.equal(await verify(fake2.data.token), 'OK', 'the slot in use stays');
    assert.equal((await login('made-up-3')).reason, 'DEVICE_LIMIT_REACHED', 'the limit still holds');
  } finally {
    await svc.stop();
  }
});
