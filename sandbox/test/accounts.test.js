'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startTestSandbox } = require('../test_support/helpers');

test('accounts: sign-up, one-time code and login', async (t) => {
  const s = await startTestSandbox();
  t.after(() => s.close());

  await t.test('an unknown number gets "Data not found"', async () => {
    const answer = await s.login('9000000001', 'dev-a');
    assert.equal(answer.status, 0);
    assert.equal(answer.message, 'Data not found');
  });

  await t.test('sign-up sends a code and the account waits for it', async () => {
    const signUp = await s.api('/signUp', { name: 'USER_1234', mobile: '9000000001', referalCode: '', deviceId: 'dev-a' });
    assert.equal(signUp.success, 1);
    assert.equal(signUp.message, 'OTP is sent on your mobile number, Please verify OTP');
    assert.equal(signUp.result.mobile, '9000000001');
    assert.match(signUp.result.userId, /^\d+$/);
    assert.equal(signUp.result.mainWallet, '0');
    assert.ok(s.lines.some((line) => line.includes('xxxxxx0001') && line.endsWith(': 123456')), 'code written to the log');
    assert.equal((await s.login('9000000001', 'dev-a')).message, 'User Not Verified');
  });

  await t.test('the same number cannot sign up twice', async () => {
    const again = await s.api('/signUp', { name: 'Other', mobile: '9000000001', referalCode: '', deviceId: 'dev-b' });
    assert.equal(again.success, 0);
    assert.equal(again.message, 'Mobile already exist');
  });

  await t.test('a wrong code is refused, the test-mode code accepted', async () => {
    const wrong = await s.api('/OtpVerify', { mobile: '9000000001', otp: '654321' });
    assert.equal(wrong.success, 0);
    assert.equal(wrong.message, 'Invalid OTP');
    const right = await s.api('/OtpVerify', { mobile: '9000000001', otp: '123456' });
    assert.equal(right.success, 1);
    assert.match(right.message, /Otp Verified successfully/);
    const reused = await s.api('/OtpVerify', { mobile: '9000000001', otp: '123456' });
    assert.equal(reused.success, 0, 'a code works once');
  });

  await t.test('login returns the whole account', async () => {
    const answer = await s.login('9000000001', 'dev-a');
    assert.equal(answer.status, 1);
    for (const key of ['userId', 'name', 'mobile', 'referalCode', 'mainWallet', 'winWallet', 'availableBalance',
      'kycStatus', 'totalWin', 'totalLoss', 'CanManageDice', 'referredAmt', 'lastSpinDate']) {
      assert.ok(key in answer.result, `result.${key}`);
    }
    assert.equal(answer.result.kycStatus, 'Pending');
    assert.equal(answer.result.lastSpinDate, '0000-00-00 00:00:00');
    assert.ok(!JSON.stringify(answer).includes('response'), 'no "response" member or text');
  });

  await t.test('the form posts /resendOtp and /sendotp issue codes only for known numbers', async () => {
    assert.equal((await s.form('/resendOtp', { mobile: '9000000001' })).message,
      'OTP is sent on your mobile number, Please verify OTP');
    assert.equal((await s.form('/resendOtp', { mobile: '9000000999' })).message, 'Invalid User');
    const { result } = await s.login('9000000001', 'dev-a');
    assert.equal((await s.form('/sendotp', { userId: result.userId, mobile: '9000000001' })).success, 1);
    assert.equal((await s.form('/sendotp', { userId: result.userId, mobile: '9000000002' })).success, 0);
  });
});

test('accounts: a new device needs the code sent to the account', async (t) => {
  const s = await startTestSandbox();
  t.after(() => s.close());
  const user = await s.verifiedUser('9000000011', { deviceId: 'phone-1' });

  assert.equal((await s.login(user.mobile, 'phone-2')).message, 'Device Id not matched');

  const change = await s.api('/updateDevice', {
    email: user.mobile, password: null, LoginType: 'phone', deviceId: 'phone-2',
    deviceName: 'Second', deviceOs: null, deviceRam: '2048', deviceModel: 'Second', deviceProcessor: null,
  });
  assert.equal(change.message, 'Device Id updated successfully');
  assert.deepEqual(change.result, { mobile: user.mobile }, 'no id, name or balances before the code is entered');

  assert.equal((await s.login(user.mobile, 'phone-2')).message, 'User Not Verified');
  assert.equal((await s.login(user.mobile, 'phone-3')).message, 'Device Id not matched');
  assert.equal((await s.login(user.mobile, 'phone-1')).status, 1, 'the old device still works meanwhile');

  assert.equal((await s.api('/OtpVerify', { mobile: user.mobile, otp: '123456' })).success, 1);
  assert.equal((await s.login(user.mobile, 'phone-2')).status, 1);
  assert.equal((await s.login(user.mobile, 'phone-1')).message, 'Device Id not matched');
});

test('accounts: blocked users and mobile changes', async (t) => {
  const s = await startTestSandbox();
  t.after(() => s.close());
  const user = await s.verifiedUser('9000000021');

  const blocked = await s.admin(`/users/${user.userId}/block`, { blocked: true });
  assert.equal(blocked.user.isBlocked, true);
  assert.equal((await s.login(user.mobile, user.deviceId)).message, 'User is blocked by admin');
  const signUp = await s.api('/signUp', { name: 'Again', mobile: user.mobile, referalCode: '', deviceId: 'x' });
  assert.equal(signUp.message, 'User is blocked by admin');
  await s.admin(`/users/${user.userId}/block`, { blocked: false });
  assert.equal((await s.login(user.mobile, user.deviceId)).status, 1);

  const verifiedChange = await s.api('/updateProfile', {
    userId: user.userId, name: 'Player', email: '', mobile: '9000000022', country_name: 'India',
  });
  assert.equal(verifiedChange.success, 0, 'a verified number is not replaced by a bare request');

  const fresh = await s.api('/signUp', { name: 'Typo', mobile: '9000000023', referalCode: '', deviceId: 'd-typo' });
  const change = await s.api('/updateProfile', {
    userId: fresh.result.userId, name: 'Typo', email: '', mobile: '9000000024', country_name: 'India',
  });
  assert.equal(change.success, 1);
  assert.equal((await s.api('/resendOtp', { mobile: '9000000024' })).success, 1);
  assert.equal((await s.api('/OtpVerify', { mobile: '9000000024', otp: '123456' })).success, 1);
  const moved = await s.login('9000000024', 'd-typo');
  assert.equal(moved.status, 1);
  assert.equal(moved.result.userId, fresh.result.userId);
  assert.equal((await s.login('9000000023', 'd-typo')).message, 'Data not found');
});

test('accounts: codes outside test mode are random, logged and limited', async (t) => {
  const s = await startTestSandbox({ testMode: false });
  t.after(() => s.close());
  await s.api('/signUp', { name: 'Real', mobile: '9000000031', referalCode: '', deviceId: 'd' });
  const line = s.lines.find((l) => l.includes('one-time code for mobile xxxxxx0031'));
  const code = line.slice(-6);
  assert.match(code, /^\d{6}$/);
  for (let i = 0; i < 5; i += 1) {
    const guess = String((Number(code) + 1 + i) % 1000000).padStart(6, '0');
    assert.equal((await s.api('/OtpVerify', { mobile: '9000000031', otp: guess })).message, 'Invalid OTP');
  }
  assert.equal((await s.api('/OtpVerify', { mobile: '9000000031', otp: code })).message,
    'Too many wrong attempts, please resend OTP', 'five wrong tries lock the code');
  await s.api('/resendOtp', { mobile: '9000000031' });
  const fresh = s.lines.filter((l) => l.includes('xxxxxx0031')).pop().slice(-6);
  assert.equal((await s.api('/OtpVerify', { mobile: '9000000031', otp: fresh })).success, 1);
});

test('accounts: password change with a one-time password from /forgotPassword', async (t) => {
  const s = await startTestSandbox();
  t.after(() => s.close());
  const user = await s.verifiedUser('9000000041');
  const change = (oldPassword, newPassword, confirmPassword = newPassword) =>
    s.api('/changePassword', { userId: user.userId, oldPassword, newPassword, confirmPassword });

  assert.equal((await change('guess', 'secret1')).message, 'Old password is incorrect');
  assert.equal((await s.api('/forgotPassword', { mobile: user.mobile })).message, 'Password is sent on your mobile number.');
  assert.equal((await change('123456', 'secret1', 'secret2')).success, 0, 'confirmation must match');
  assert.equal((await change('123456', 'secret1')).success, 1);
  assert.equal((await change('123456', 'secret3')).success, 0, 'the one-time password works once');
  assert.equal((await change('secret1', 'secret3')).success, 1);
  assert.ok(!s.lines.some((l) => l.includes('secret1') || l.includes('secret3')), 'passwords never logged');
});

test('accounts: /updateDevice tells nobody whether a number has an account, and sends few codes', async (t) => {
  const s = await startTestSandbox({ testMode: false });
  t.after(() => s.close());
  await s.api('/signUp', { name: 'Known', mobile: '9000000051', referalCode: '', deviceId: 'phone-1' });
  const lastCode = (mobile) => s.lines.filter((line) => line.includes(`one-time code for mobile xxxxxx${mobile.slice(-4)}`)).pop().slice(-6);
  assert.equal((await s.api('/OtpVerify', { mobile: '9000000051', otp: lastCode('9000000051') })).success, 1);
  await s.api('/signUp', { name: 'Barred', mobile: '9000000052', referalCode: '', deviceId: 'phone-1' });
  await s.admin(`/users/${(await s.admin('/users?mobile=9000000052')).user.userId}/block`, { blocked: true });
  const change = (mobile) => s.api('/updateDevice', {
    email: mobile, password: null, LoginType: 'phone', deviceId: 'phone-2',
    deviceName: 'Second', deviceOs: null, deviceRam: '2048', deviceModel: 'Second', deviceProcessor: null,
  });
  const codesFor = (mobile) => s.lines.filter((line) => line.includes(`one-time code for mobile xxxxxx${mobile.slice(-4)}`)).length;

  // Known, blocked and unknown numbers get the same answer, byte for byte but the number.
  const answers = {};
  for (const mobile of ['9000000051', '9000000052', '9000000053']) {
    const answer = await change(mobile);
    answers[mobile] = JSON.stringify(answer).replace(mobile, 'N');
    assert.deepEqual(answer.result, { mobile });
  }
  assert.equal(new Set(Object.values(answers)).size, 1, JSON.stringify(answers));
  assert.equal(answers['9000000051'], JSON.stringify({ status: 1, success: 1, message: 'Device Id updated successfully', result: { mobile: 'N' } }));
  assert.equal(codesFor('9000000051'), 2, 'sign-up and the device change');
  assert.equal(codesFor('9000000052'), 1, 'a blocked account gets no code');
  assert.equal(codesFor('9000000053'), 0, 'nobody gets a code for an unknown number');

  // Codes for device changes: three an hour per number; the answer does not change.
  for (let i = 0; i < 6; i += 1) {
    const answer = await change('9000000051');
    assert.equal(JSON.stringify(answer).replace('9000000051', 'N'), answers['9000000051']);
  }
  assert.equal(codesFor('9000000051'), 4, 'three device-change codes within the hour');
  assert.ok(s.lines.some((line) => line.includes('device change for mobile xxxxxx0051: no code sent')));
  assert.ok(!s.lines.some((line) => line.includes('9000000051')), 'the whole number never reaches the log');

  // The last code sent still moves the account to the new device.
  assert.equal((await s.api('/OtpVerify', { mobile: '9000000051', otp: lastCode('9000000051') })).success, 1);
  assert.equal((await s.login('9000000051', 'phone-2')).status, 1);
});
