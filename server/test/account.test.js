import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { DEVICE, codeOf, lastCode, sleep, startService } from './helpers.js';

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

  test('a code is burned after too many wrong tries', async () => {
    const email = 'tries@example.com';
    await svc.gql('account', 'REGISTER_USER', { username: email, password: 'secret-pass', name: '' });
    const code = await lastCode(svc, email);
    const wrong = code === '999999' ? '888888' : '999999';
    for (let i = 0; i < 5; i++) {
      assert.equal(codeOf(await svc.gql('account', 'ACTIVATE_USER', { username: email, activationCode: wrong })), 'BAD_CODE');
    }
    assert.equal(codeOf(await svc.gql('account', 'ACTIVATE_USER', { username: email, activationCode: code })), 'BAD_CODE');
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
