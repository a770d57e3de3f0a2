import assert from 'node:assert/strict';
import http from 'node:http';
import { after, before, describe, test } from 'node:test';
import { DEVICE, codeOf, lastCode, sleep, startService } from './helpers.js';
import { OPS } from './operations.js';

const loginInput = (username, password, deviceId = DEVICE) => ({ input: { deviceId, params: { username, password } } });

describe('account endpoint', () => {
  let svc;
  before(async () => { svc = await startService(); });
  after(() => svc.stop());

  async function login(username, password, deviceId) {
    return svc.gql('account', 'USER_LOGIN', loginInput(username, password, deviceId));
  }

  test('the demo pro user signs in and reads, marks and deletes its notifications', async () => {
    const answer = (await login('pro@example.com', 'pro-pass-123')).data.userLoginV3;
    assert.equal(answer.status, 'success');
    const { accessToken: token, user } = answer.userData;
    assert.equal(user.activated, true);
    assert.equal(user.email, 'pro@example.com');
    assert.equal(typeof user.userNo, 'string');
    assert.equal((await svc.gql('account', 'USER_VERIFY_ACCESS_TOKEN', {}, { token })).data.userVerifyAccessTokenV3, true);

    const list = async () => (await svc.gql('account', 'NOTIFICATIONS', { userId: user.id }, { token })).data.notifications;
    const notices = await list();
    assert.equal(notices.length, 3);
    assert.deepEqual(notices.map((n) => n.read).sort(), [false, false, true]);
    assert.ok(notices.every((n) => n.title && n.body && !Number.isNaN(Date.parse(n.createdAt))));
    assert.ok(Date.parse(notices[0].createdAt) >= Date.parse(notices[2].createdAt), 'newest first');

    const unread = notices.find((n) => !n.read);
    const read = await svc.gql('account', 'READ_NOTIFICATION', { notificationId: unread.id }, { token });
    assert.deepEqual(read.data.readNotification, { id: unread.id, __typename: 'Notification' });
    assert.equal((await list()).find((n) => n.id === unread.id).read, true);

    const del = await svc.gql('account', 'DELETE_NOTIFICATION', { notificationId: unread.id }, { token });
    assert.deepEqual(del.data, { deleteNotification: true });
    assert.equal((await list()).length, 2);
    assert.equal(codeOf(await svc.gql('account', 'DELETE_NOTIFICATION', { notificationId: unread.id }, { token })), 'NOT_FOUND');
    // Another account's notices are not readable with this sign-in.
    assert.equal(codeOf(await svc.gql('account', 'NOTIFICATIONS', { userId: '999' }, { token })), 'UNAUTHORIZED');

    assert.deepEqual((await svc.gql('account', 'USER_LOGOUT', {}, { token })).data, { userLogout: true });
    assert.equal(codeOf(await svc.gql('account', 'NOTIFICATIONS', { userId: user.id }, { token })), 'INVALID_TOKEN');
  });

  test('registration, activation by e-mailed code, and the errors on the way', async () => {
    const email = 'new.user@example.com';
    const reg = await svc.gql('account', 'REGISTER_USER', { username: email, password: 'secret-pass', name: 'Болормаа' });
    assert.deepEqual(reg.data.registerUser.activated, false);
    assert.equal(codeOf(await svc.gql('account', 'REGISTER_USER', { username: email, password: 'short', name: 'x' })),
      'BAD_USER_INPUT');
    assert.equal(codeOf(await login(email, 'secret-pass')), 'NOT_ACTIVATED');
    assert.equal(codeOf(await login(email, 'wrong-pass')), 'BAD_CREDENTIALS');

    const firstCode = await lastCode(svc, email);
    assert.match(firstCode, /^\d{6}$/);
    assert.deepEqual((await svc.gql('account', 'RESEND_ACTIVATION_CODE', { username: email })).data, { resendActivationCode: true });
    const code = await lastCode(svc, email);
    const wrong = code === '000000' ? '111111' : '000000';
    assert.equal(codeOf(await svc.gql('account', 'ACTIVATE_USER', { username: email, activationCode: wrong })), 'BAD_CODE');
    if (firstCode !== code) {
      assert.equal(codeOf(await svc.gql('account', 'ACTIVATE_USER', { username: email, activationCode: firstCode })),
        'BAD_CODE', 'a resend replaces the earlier code');
    }
    const activated = await svc.gql('account', 'ACTIVATE_USER', { username: email, activationCode: code });
    assert.equal(activated.data.activateUser.id, reg.data.registerUser.id);

    const signedIn = (await login(email, 'secret-pass')).data.userLoginV3;
    assert.equal(signedIn.status, 'success');
    assert.equal(signedIn.userData.user.fullName, 'Болормаа');
    assert.equal(codeOf(await svc.gql('account', 'REGISTER_USER', { username: email, password: 'another-pass', name: 'x' })),
      'ALREADY_REGISTERED');
    // The password page tells an unknown address apart; a resend answers alike for every address.
    assert.equal(codeOf(await svc.gql('account', 'RECOVER_PASSWORD', { username: 'ghost@example.com' })), 'NOT_REGISTERED');
    for (const username of ['ghost@example.com', email]) {
      const mails = (await svc.outbox()).length;
      assert.deepEqual((await svc.gql('account', 'RESEND_ACTIVATION_CODE', { username })).data, { resendActivationCode: true }, username);
      assert.equal((await svc.outbox()).length, mails, `nothing is sent to ${username}`);
    }
    // Codes for an unknown address answer as a wrong code does.
    assert.equal(codeOf(await svc.gql('account', 'ACTIVATE_USER', { username: 'ghost@example.com', activationCode: '123456' })), 'BAD_CODE');
    assert.equal(codeOf(await svc.gql('account', 'CHANGE_USER_PASSWORD',
      { username: 'ghost@example.com', activationCode: '123456', password: 'new-pass-456' })), 'BAD_CODE');
  });

  test('password recovery changes the password and ends earlier sign-ins', async () => {
    const email = 'pro@example.com';
    const before = (await login(email, 'pro-pass-123', 'recovery-device')).data.userLoginV3.userData;
    assert.deepEqual((await svc.gql('account', 'RECOVER_PASSWORD', { username: email })).data, { recoverPassword: true });
    const code = await lastCode(svc, email);
    const change = (activationCode, password) =>
      svc.gql('account', 'CHANGE_USER_PASSWORD', { username: email, activationCode, password });
    assert.equal(codeOf(await change(code, 'short')), 'BAD_USER_INPUT');
    assert.equal(codeOf(await change(code === '123456' ? '654321' : '123456', 'new-pass-456')), 'BAD_CODE');
    assert.deepEqual((await change(code, 'new-pass-456')).data, { changeUserPassword: true });
    assert.equal(codeOf(await change(code, 'new-pass-789')), 'BAD_CODE', 'a code works once');

    assert.equal(codeOf(await login(email, 'pro-pass-123')), 'BAD_CREDENTIALS');
    assert.equal((await login(email, 'new-pass-456')).data.userLoginV3.status, 'success');
    assert.equal(codeOf(await svc.gql('account', 'REFRESH_ACCESS_TOKEN_V3', { refreshToken: before.refreshToken })),
      'UNAUTHORIZED');
  });

  test('a code is burned for an address after too many wrong tries from it, and stays valid from others', async () => {
    const email = 'tries@example.com';
    await svc.gql('account', 'REGISTER_USER', { username: email, password: 'secret-pass', name: '' });
    const code = await lastCode(svc, email);
    const wrong = code === '999999' ? '888888' : '999999';
    const activate = (activationCode, from) => svc.gql('account', 'ACTIVATE_USER', { username: email, activationCode }, { from });
    for (let i = 0; i < 5; i++) assert.equal(codeOf(await activate(wrong, '127.0.0.2')), 'BAD_CODE');
    assert.equal(codeOf(await activate(code, '127.0.0.2')), 'BAD_CODE');
    assert.ok((await activate(code, '127.0.0.1')).data.activateUser.id);
  });

  test('a second registration of a pending address keeps its name and password and sends the code again', async () => {
    const email = 'pending@example.com';
    const register = (password, name, from) => svc.gql('account', 'REGISTER_USER', { username: email, password, name }, { from });
    const first = (await register('owner-pass-1', 'Owner', '127.0.0.1')).data.registerUser;
    const second = (await register('intruder-pass', 'Intruder', '127.0.0.2')).data.registerUser;
    // The second answer looks as a first registration's does, and tells nothing of the owner.
    assert.deepEqual(second, { ...first, fullName: 'Intruder' });
    const mails = (await svc.outbox()).filter((m) => m.to === email);
    assert.equal(mails.length, 2, 'the code is sent again');
    await svc.gql('account', 'ACTIVATE_USER', { username: email, activationCode: await lastCode(svc, email) });
    assert.equal(codeOf(await login(email, 'intruder-pass')), 'BAD_CREDENTIALS');
    const owner = (await login(email, 'owner-pass-1')).data.userLoginV3;
    assert.equal(owner.userData.user.fullName, 'Owner');
  });
});

test('an activation code expires', async () => {
  const svc = await startService({ LUMIVO_CODE_TTL: '1' });
  try {
    const email = 'late@example.com';
    await svc.gql('account', 'REGISTER_USER', { username: email, password: 'secret-pass', name: 'Late' });
    const code = await lastCode(svc, email);
    await sleep(2100);
    assert.equal(codeOf(await svc.gql('account', 'ACTIVATE_USER', { username: email, activationCode: code })), 'CODE_EXPIRED');
  } finally {
    await svc.stop();
  }
});

test('repeated failed sign-ins from one address are slowed down', async () => {
  const svc = await startService({ LUMIVO_LOGIN_FAILURE_LIMIT: '3' });
  try {
    const tryCode = () => svc.gql('school', 'SOFTWARE_STUDENT_LOGIN',
      { input: { studentCode: '555555', softwareCode: 'LUMIVO_MEMORY', deviceId: DEVICE } });
    for (let i = 0; i < 3; i++) assert.equal(codeOf(await tryCode()), 'NOT_FOUND');
    assert.equal(codeOf(await tryCode()), 'TOO_MANY_ATTEMPTS');
  } finally {
    await svc.stop();
  }
});

describe('guessing and flooding', () => {
  const userLogin = (svc, password, deviceId = DEVICE) => svc.gql('account', 'USER_LOGIN', loginInput('pro@example.com', password, deviceId));

  test('simultaneous wrong passwords are counted before they are checked: the limit holds, and stops the right one too', async () => {
    const svc = await startService({ LUMIVO_LOGIN_FAILURE_LIMIT: '5' });
    try {
      const answers = await Promise.all(Array.from({ length: 40 }, (_, i) => userLogin(svc, `wrong-guess-${i}`)));
      const codes = answers.map(codeOf);
      assert.equal(codes.filter((c) => c === 'BAD_CREDENTIALS').length, 5);
      assert.equal(codes.filter((c) => c === 'TOO_MANY_ATTEMPTS').length, 35);
      assert.equal(codeOf(await userLogin(svc, 'pro-pass-123')), 'TOO_MANY_ATTEMPTS');
    } finally {
      await svc.stop();
    }
  });

  test('a right password hands its attempt back', async () => {
    const svc = await startService({ LUMIVO_LOGIN_FAILURE_LIMIT: '2' });
    try {
      for (let i = 0; i < 5; i++) assert.equal((await userLogin(svc, 'pro-pass-123')).data.userLoginV3.status, 'success');
      assert.equal(codeOf(await userLogin(svc, 'wrong-pass')), 'BAD_CREDENTIALS');
    } finally {
      await svc.stop();
    }
  });

  test('a burst from one address does not hold up a sign-in from another', async () => {
    const svc = await startService({ LUMIVO_LOGIN_FAILURE_LIMIT: '0' });
    const post = (password, localAddress) => new Promise((resolve, reject) => {
      const body = JSON.stringify({ query: OPS.USER_LOGIN, variables: loginInput('pro@example.com', password) });
      const req = http.request(`${svc.url}/account/api`, {
        method: 'POST', localAddress, headers: { 'content-type': 'application/json', 'content-length': Buffer.byteLength(body) },
      }, (res) => { res.resume(); res.on('end', resolve); });
      req.on('error', reject);
      req.end(body);
    });
    try {
      let burstDone = 0;
      const burst = Array.from({ length: 16 }, (_, i) => post(`wrong-guess-${i}`, '127.0.0.2').then(() => { burstDone += 1; }));
      await sleep(20);
      await post('pro-pass-123', '127.0.0.1');
      // Turns alternate between the addresses: only the checks already running go first.
      assert.ok(burstDone <= 6, `${burstDone} of the burst were answered first`);
      await Promise.all(burst);
    } finally {
      await svc.stop();
    }
  });

  test('anonymous writes are limited per client address; e-mails per recipient stop without locking the owner out', async () => {
    const svc = await startService({ LUMIVO_ANONYMOUS_LIMIT: '8' }); // 2 per recipient
    try {
      const resend = (username) => svc.gql('account', 'RESEND_ACTIVATION_CODE', { username });
      const recover = (from) => svc.gql('account', 'RECOVER_PASSWORD', { username: 'pro@example.com' }, { from });
      const sentTo = async (to) => (await svc.outbox()).filter((m) => m.to === to).length;
      // A stranger asks for recovery codes until the recipient's limit: the third asks in vain, and
      // the owner, from anywhere, is answered as usual and can use the code already sent.
      for (let i = 0; i < 3; i++) assert.deepEqual((await recover('127.0.0.2')).data, { recoverPassword: true });
      assert.equal(await sentTo('pro@example.com'), 2);
      assert.deepEqual((await recover('127.0.0.3')).data, { recoverPassword: true });
      assert.equal(await sentTo('pro@example.com'), 2, 'nothing more is sent');
      const change = await svc.gql('account', 'CHANGE_USER_PASSWORD',
        { username: 'pro@example.com', activationCode: await lastCode(svc, 'pro@example.com'), password: 'pro-pass-123' }, { from: '127.0.0.3' });
      assert.deepEqual(change.data, { changeUserPassword: true });

      await svc.gql('account', 'REGISTER_USER', { username: 'one@example.com', password: 'secret-pass', name: 'One' });
      assert.equal(codeOf(await resend('one@example.com')), undefined);
      assert.equal(await sentTo('one@example.com'), 2);
      const writes = [
        () => svc.gql('account', 'REGISTER_USER', { username: 'two@example.com', password: 'secret-pass', name: 'Two' }),
        () => svc.gql('school', 'RESTORE_CODE', { email: 'parent@example.com' }),
        () => resend('three@example.com'),
        () => resend('four@example.com'),
        () => resend('five@example.com'),
        () => resend('six@example.com'),
      ];
      for (const write of writes) assert.equal(codeOf(await write()), undefined);
      assert.equal(await sentTo('one@example.com'), 2);
      assert.equal(codeOf(await resend('one@example.com')), 'TOO_MANY_ATTEMPTS', 'the ninth write of the address');
    } finally {
      await svc.stop();
    }
  });

  test('anonymous writes are capped over all addresses together', async () => {
    const svc = await startService({ LUMIVO_ANONYMOUS_TOTAL_LIMIT: '3' });
    try {
      const resend = (from) => svc.gql('account', 'RESEND_ACTIVATION_CODE', { username: 'any@example.com' }, { from });
      for (const from of ['127.0.0.2', '127.0.0.3', '127.0.0.4']) assert.equal(codeOf(await resend(from)), undefined);
      assert.equal(codeOf(await resend('127.0.0.5')), 'TOO_MANY_ATTEMPTS');
    } finally {
      await svc.stop();
    }
  });

  test('failures count per kind of sign-in and account: one pupil\'s guesses lock out neither the class nor the teacher', async () => {
    const svc = await startService({ LUMIVO_LOGIN_FAILURE_LIMIT: '3' });
    const student = (studentCode, deviceId) => svc.gql('school', 'SOFTWARE_STUDENT_LOGIN',
      { input: { studentCode, softwareCode: 'LUMIVO_MEMORY', deviceId } });
    const teacher = (password) => svc.gql('school', 'TEACHER_LOGIN',
      { input: { username: 'teacher@example.com', password, softwareCode: 'LUMIVO_MEMORY', deviceId: DEVICE } });
    const status = (answer) => codeOf(answer) ?? Object.values(answer.data)[0].status;
    try {
      for (let i = 0; i < 3; i++) assert.equal(codeOf(await student('555555', 'guessing-pupil')), 'NOT_FOUND');
      assert.equal(codeOf(await student('100001', 'guessing-pupil')), 'TOO_MANY_ATTEMPTS');
      for (let i = 0; i < 3; i++) assert.equal(codeOf(await userLogin(svc, 'wrong-pass')), 'BAD_CREDENTIALS');
      assert.equal(codeOf(await userLogin(svc, 'pro-pass-123')), 'TOO_MANY_ATTEMPTS');
      // The same address: another pupil's device, the teacher, and another account are not locked.
      assert.equal(status(await student('100002', 'classmate')), 'success');
      assert.equal(status(await teacher('teacher-pass')), 'success');
      assert.equal(status(await svc.gql('account', 'USER_LOGIN', loginInput('new.user@example.com', 'wrong-pass'))), 'BAD_CREDENTIALS');
    } finally {
      await svc.stop();
    }
  });

  test('wrong passwords for one account from many addresses are limited; the owner\'s signed-in device still gets in', async () => {
    const svc = await startService({ LUMIVO_ACCOUNT_FAILURE_LIMIT: '3' });
    const from = (address, password, deviceId) => svc.gql('account', 'USER_LOGIN', loginInput('pro@example.com', password, deviceId), { from: address });
    try {
      assert.equal((await from('127.0.0.1', 'pro-pass-123', DEVICE)).data.userLoginV3.status, 'success');
      for (const address of ['127.0.0.2', '127.0.0.3', '127.0.0.4']) {
        assert.equal(codeOf(await from(address, 'wrong-pass', 'stranger')), 'BAD_CREDENTIALS');
      }
      assert.equal(codeOf(await from('127.0.0.5', 'wrong-pass', 'stranger')), 'TOO_MANY_ATTEMPTS');
      assert.equal(codeOf(await from('127.0.0.6', 'pro-pass-123', 'stranger')), 'TOO_MANY_ATTEMPTS', 'a right guess is refused too');
      assert.equal((await from('127.0.0.1', 'pro-pass-123', DEVICE)).data.userLoginV3.status, 'success');
    } finally {
      await svc.stop();
    }
  });

  test('once wrong codes from many addresses trip the global limit, code checks slow down, fewest failures first', async () => {
    const svc = await startService({ LUMIVO_CODE_GUESS_LIMIT: '6', LUMIVO_CODE_GUESS_RATE: '4' });
    const student = (studentCode, address) => svc.gql('school', 'SOFTWARE_STUDENT_LOGIN',
      { input: { studentCode, softwareCode: 'LUMIVO_MEMORY', deviceId: 'any' } }, { from: address });
    try {
      const guessers = ['127.0.0.2', '127.0.0.3'];
      for (let i = 0; i < 3; i++) await Promise.all(guessers.map((a) => student('555555', a)));
      const started = performance.now();
      const burst = Promise.all(Array.from({ length: 8 }, (_, i) => student('555555', guessers[i % 2])));
      await sleep(10);
      const pupil = await student('100001', '127.0.0.9');
      const pupilMs = performance.now() - started;
      assert.equal(pupil.data.softwareStudentLoginV3.status, 'success');
      assert.ok((await burst).every((a) => codeOf(a) === 'NOT_FOUND'), 'slowed, not stopped');
      const burstMs = performance.now() - started;
      assert.ok(burstMs >= 1500, `eight guesses at four a second took ${burstMs.toFixed(0)} ms`);
      assert.ok(pupilMs < 800, `the pupil waited ${pupilMs.toFixed(0)} ms`);
    } finally {
      await svc.stop();
    }
  });

  test('over-long and malformed inputs are refused before they are hashed or stored', async () => {
    const svc = await startService();
    try {
      const users = () => svc.service.db.prepare('SELECT COUNT(*) n FROM users').get().n;
      const before = users();
      const register = (username, password, name) => svc.gql('account', 'REGISTER_USER', { username, password, name });
      const cases = [
        ['a name of 101 characters', register('a@example.com', 'secret-pass', 'я'.repeat(101))],
        ['a name of 250 kB', register('b@example.com', 'secret-pass', 'x'.repeat(250_000))],
        ['an address of 255 characters', register(`${'a'.repeat(243)}@example.com`, 'secret-pass', 'A')],
        ['a password of 257 characters', register('c@example.com', 'p'.repeat(257), 'C')],
        ['a password with a lone high surrogate', register('d@example.com', 'secret-pass\uD800', 'D')],
        ['a password with a lone low surrogate', register('e@example.com', '\uDC00secret-pass', 'E')],
        ['a sign-in with a lone surrogate', userLogin(svc, 'pro-pass-123\uDFFF')],
        ['a device id of 129 characters', userLogin(svc, 'pro-pass-123', 'd'.repeat(129))],
        ['a student device id of 129 characters', svc.gql('school', 'SOFTWARE_STUDENT_LOGIN',
          { input: { studentCode: '100001', softwareCode: 'LUMIVO_MEMORY', deviceId: 'd'.repeat(129) } })],
        ['an address with a lone surrogate', register('g\uD800@example.com', 'secret-pass', 'G')],
        ['an address with NUL', register('h\u0000@example.com', 'secret-pass', 'H')],
        ['an address with ESC', svc.gql('school', 'RESTORE_CODE', { email: 'i\u001b[2J@example.com' })],
        ['a resend to an address with a lone surrogate', svc.gql('account', 'RESEND_ACTIVATION_CODE', { username: 'j\uDC00@example.com' })],
        ['a name with NUL', register('k@example.com', 'secret-pass', 'K\u0000K')],
        ['a name with ESC', register('l@example.com', 'secret-pass', '\u001b[31mL')],
        ['a device id with a lone surrogate', userLogin(svc, 'pro-pass-123', 'device-\uD800')],
        ['a student device id with ESC', svc.gql('school', 'SOFTWARE_STUDENT_LOGIN',
          { input: { studentCode: '100001', softwareCode: 'LUMIVO_MEMORY', deviceId: 'device\u001b' } })],
      ];
      for (const [name, request] of cases) assert.equal(codeOf(await request), 'BAD_USER_INPUT', name);
      assert.equal(users(), before);
      // Names up to the limit, in any script, are kept whole.
      const ok = await register('f@example.com', 'secret-pass', '😀'.repeat(100));
      assert.equal(ok.data.registerUser.fullName, '😀'.repeat(100));
    } finally {
      await svc.stop();
    }
  });
});

test('password checks take turns between addresses, a few at a time', async () => {
  const { createHashQueue } = await import('../src/passwords.js');
  const order = [];
  const queue = createHashQueue({ concurrent: 1, perKeyWaiting: 2, tooMany: () => new Error('too many') });
  const job = (name) => () => sleep(5).then(() => order.push(name));
  const runs = [
    queue.run('a', job('a1')), queue.run('a', job('a2')), queue.run('a', job('a3')),
    queue.run('b', job('b1')), queue.run('c', job('c1')), queue.run('b', job('b2')),
  ];
  await assert.rejects(queue.run('a', job('a4')), /too many/, 'a fourth waiting check of one address');
  await Promise.all(runs);
  // a1 starts at once; then a, b and c take turns in the order they began waiting.
  assert.deepEqual(order, ['a1', 'a2', 'b1', 'c1', 'a3', 'b2']);
});
