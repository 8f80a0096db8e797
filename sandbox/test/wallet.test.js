'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startTestSandbox, PNG_BASE64 } = require('../test_support/helpers');

test('wallet: coupons credit the deposit balance once', async (t) => {
  const s = await startTestSandbox();
  t.after(() => s.close());
  const user = await s.verifiedUser('9100000001');
  const redeem = (couponCode) => s.api('/getCoupons', { userId: user.userId, couponCode });

  const cases = [
    ['WELCOME50', { status: 1, discount: 50 }, '50'],
    ['welcome50', { status: 0 }, '50'],
    ['NOSUCHCODE', { status: 0 }, '50'],
    ['LUDO100', { status: 1, discount: 100 }, '150'],
  ];
  for (const [code, expected, mainWallet] of cases) {
    const answer = await redeem(code);
    assert.equal(answer.status, expected.status, code);
    if (expected.discount !== undefined) assert.equal(answer.discount, expected.discount, code);
    assert.equal((await s.login(user.mobile, user.deviceId)).result.mainWallet, mainWallet, `after ${code}`);
  }
  const { data } = await s.form('/transition', { userId: user.userId });
  const deposits = data.flat().filter((e) => e.paymentType === 'Coupon');
  assert.deepEqual(deposits.map((e) => e.amount), [50, 100]);
});

test('wallet: a manual UPI payment is credited by the back office, a reused id is a duplicate', async (t) => {
  const s = await startTestSandbox();
  t.after(() => s.close());
  const user = await s.verifiedUser('9100000011');
  const pay = (remark, image = PNG_BASE64) =>
    s.form('/paymentRequest', { userId: user.userId, amount: '100', remark, image });

  const first = await pay('UTR123456789');
  assert.equal(first.status, true);
  const again = await pay('UTR123456789');
  assert.equal(again.status, false);
  assert.equal(again.message, 'ER_DUP_ENTRY');
  assert.equal((await pay('UTR999', 'bm90IGEgcGljdHVyZQ==')).status, false, 'the screenshot must be a picture');

  assert.equal((await s.login(user.mobile, user.deviceId)).result.mainWallet, '0', 'nothing moves before approval');
  const { paymentRequests } = await s.admin('/payments');
  assert.equal(paymentRequests.length, 1);
  assert.equal((await s.admin('/payments/credit', { paymentRequestId: paymentRequests[0].id })).ok, true);
  assert.equal((await s.admin('/payments/credit', { paymentRequestId: paymentRequests[0].id })).ok, false, 'once only');
  assert.equal((await s.login(user.mobile, user.deviceId)).result.mainWallet, '100');
});

test('wallet: the gateway pay page credits the package of its order', async (t) => {
  const s = await startTestSandbox();
  t.after(() => s.close());
  const user = await s.verifiedUser('9100000021');
  const gateways = await s.form('/getpaymentGatewayes', {});
  const active = gateways.result.filter((g) => g.status === '1' && g.client_status === '1').pop();
  assert.equal(active.unique_slug, 'cashfree');
  const packages = (await s.request('account', '/getcoinpackages')).json.result;
  const pack = packages.find((p) => p.CP_AMOUNT === '100');
  const payPath = new URL(`${active.api_url}/A1001ab${user.userId}/${user.userId}/${pack.CP_ID}/${pack.CP_AMOUNT}`).pathname;

  const shown = await s.request('backoffice', payPath);
  assert.equal(shown.status, 200);
  assert.match(shown.text, /<form method="post">/);
  const wrongAmount = payPath.replace(/\/100$/, '/1');
  assert.equal((await s.request('backoffice', wrongAmount)).status, 400, 'the amount must be the package price');

  // A page of another site posting the Pay form credits nothing.
  for (const headers of [{ Origin: 'http://evil.example' }, { 'Sec-Fetch-Site': 'cross-site' }]) {
    const forged = await fetch(`${s.base('backoffice')}${payPath}`, { method: 'POST', redirect: 'manual', headers });
    assert.equal(forged.status, 403, JSON.stringify(headers));
  }
  assert.equal((await s.login(user.mobile, user.deviceId)).result.mainWallet, '0');
  const paid = await fetch(`${s.base('backoffice')}${payPath}`, {
    method: 'POST', redirect: 'manual', headers: { Origin: s.base('backoffice') },
  });
  assert.equal(paid.status, 303);
  const twice = await fetch(`${s.base('backoffice')}${payPath}`, { method: 'POST', redirect: 'manual' });
  assert.equal(twice.status, 409);
  assert.equal((await s.login(user.mobile, user.deviceId)).result.mainWallet, pack.CP_COINS);

  await s.admin('/settings', { gatewayMode: 'manual' });
  const manual = (await s.form('/getpaymentGatewayes', {})).result.filter((g) => g.client_status === '1').pop();
  assert.equal(manual.unique_slug, 'manual');
  const extra = JSON.parse(manual.extra_data);
  assert.ok(extra[0].value.includes('@'));
  assert.equal((await s.request('web', new URL(extra[1].value).pathname)).headers.get('content-type'), 'image/png');
});

test('wallet: referral rewards wait until claimed', async (t) => {
  const s = await startTestSandbox();
  t.after(() => s.close());
  const referrer = await s.verifiedUser('9100000031', { name: 'Referrer' });
  const { referalCode } = (await s.login(referrer.mobile, referrer.deviceId)).result;
  assert.equal((await s.api('/signUp', { name: 'X', mobile: '9100000032', referalCode: 'NOPE1234', deviceId: 'd' })).success, 0);
  await s.verifiedUser('9100000033', { referalCode, name: 'Friend' });

  const before = (await s.login(referrer.mobile, referrer.deviceId)).result;
  assert.equal(before.referredAmt, 10);
  assert.equal(before.mainWallet, '0');
  assert.equal((await s.form('/referall_count', { userId: referrer.userId })).referal_count, 1);
  const record = await s.api('/myReferrRecord', { userId: referrer.userId, type: 'All' });
  assert.deepEqual(record.result, [{ referralUser: 'Friend', referalAmountPlayGame: 0, matches: '0', referalAmountRegister: 10 }]);

  assert.equal((await s.api('/updateReferToBalance', { userId: referrer.userId })).success, 1);
  assert.equal((await s.api('/updateReferToBalance', { userId: referrer.userId })).success, 0, 'nothing left to claim');
  const after = (await s.login(referrer.mobile, referrer.deviceId)).result;
  assert.equal(after.referredAmt, 0);
  assert.equal(after.mainWallet, '10');
});
