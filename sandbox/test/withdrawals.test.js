'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startTestSandbox, PNG_BASE64 } = require('../test_support/helpers');

const AADHAAR = '234567890123';
const ACCOUNT = '50100012345678';

async function approvedUser(s, mobile) {
  const user = await s.verifiedUser(mobile);
  const kyc = (body) => s.request('backoffice', '/PhpApis/index.php/Kyc/addKyc', { body: { userId: user.userId, mobile, ...body } });
  const documents = await kyc({
    aadharUserName: 'RAVI KUMAR', panUserName: null, aadharNo: AADHAAR, panNo: '', aadharFrontImg: PNG_BASE64,
    aadharBackImg: PNG_BASE64, panImg: '', accno: '', accHolderName: '', ifsc: '', bankName: '', bankCity: '',
  });
  assert.equal(documents.json.success, 1, documents.json.message);
  const bank = await kyc({
    aadharNo: '', panNo: '', aadharFrontImg: '', aadharBackImg: '', panImg: '', accno: ACCOUNT,
    accHolderName: 'Ravi Kumar', ifsc: 'HDFC0001234', bankName: 'HDFC Bank', bankCity: 'None',
  });
  assert.equal(bank.json.success, 1, bank.json.message);
  return user;
}

function withdrawForm(user, amount, extra = {}) {
  return {
    user_id: user.userId, location: 'not_found', type: 'bank', IsaddedUPI: 'False', IsaddedBANK: 'True',
    bank_account_no: ACCOUNT, bank_name: 'HDFC Bank', bank_ifsc_code: 'hdfc0001234', bank_account_name: 'Ravi Kumar',
    input_TDS_amount: '0', upi_id: '', amount, ...extra,
  };
}

test('identity details: statuses, masked numbers, sealed documents', async (t) => {
  const s = await startTestSandbox();
  t.after(() => s.close());
  const user = await approvedUser(s, '9200000001');
  const getKyc = async () => (await s.request('backoffice', '/PhpApis/index.php/Kyc/getKyc', { body: { userId: user.userId } })).json;

  let details = await getKyc();
  assert.equal(details.success, 1);
  assert.equal(details.data.kyc_status, 'Pending');
  assert.equal(details.data.is_aadharVerified, 'Pending');
  assert.equal(details.data.is_bankVerified, 'Pending');
  assert.equal(details.data.is_panVerified, undefined, 'no PAN was submitted');
  assert.equal(details.data.is_mobileVerified, 'Yes');
  assert.equal(details.data.adharCard_no, 'XXXXXXXX0123');
  assert.equal(details.data.accno, ACCOUNT);
  const picture = await s.request('backoffice', new URL(details.data.adharFron_img).pathname);
  assert.equal(picture.headers.get('content-type'), 'image/png');
  const token = details.data.adharFron_img.split('/').pop();
  assert.ok(s.lines.some((l) => l.includes('/Kyc/document/... 200')), 'the document request is logged');
  assert.ok(!s.lines.some((l) => l.includes(token)), 'without its key');

  assert.equal((await s.admin(`/kyc/${user.userId}`, { item: 'pan', approve: true })).ok, false, 'nothing to decide');
  await s.admin(`/kyc/${user.userId}`, { item: 'bank', approve: false, reason: 'Name differs' });
  details = await getKyc();
  assert.equal(details.data.kyc_status, 'Rejected');
  assert.equal(details.data.bankRejectionReason, 'Name differs');
  await s.admin(`/kyc/${user.userId}`, { item: 'bank', approve: true });
  await s.admin(`/kyc/${user.userId}`, { item: 'aadhaar', approve: true });
  details = await getKyc();
  assert.equal(details.data.kyc_status, 'Verified');
  assert.equal((await s.login(user.mobile, user.deviceId)).result.kycStatus, 'Verified');

  const badPan = await s.request('backoffice', '/PhpApis/index.php/Kyc/addKyc', {
    body: { userId: user.userId, panNo: 'ABCD123456', panUserName: 'X', panImg: PNG_BASE64 },
  });
  assert.equal(badPan.json.success, 6);
  const fs = require('node:fs');
  const database = Buffer.concat(['sandbox.sqlite', 'sandbox.sqlite-wal']
    .filter((name) => fs.existsSync(`${s.dataDir}/${name}`)).map((name) => fs.readFileSync(`${s.dataDir}/${name}`)));
  assert.ok(database.includes('RAVI KUMAR'), 'the names on the card are in the files read');
  assert.ok(!database.includes(AADHAAR) && !database.includes(ACCOUNT), 'numbers are sealed in the database files');
  assert.ok(!s.lines.some((l) => l.includes(AADHAAR) || l.includes(ACCOUNT)), 'numbers never logged');
});

test('withdrawals: identity approval, limits, balance and daily count', async (t) => {
  const s = await startTestSandbox();
  t.after(() => s.close());
  const user = await approvedUser(s, '9200000011');
  const withdraw = (amount, extra) => s.form('/withdraw', withdrawForm(user, amount, extra));
  const winWallet = async () => (await s.login(user.mobile, user.deviceId)).result.winWallet;

  assert.equal((await withdraw('150')).message, 'Your KYC is not approved yet');
  await s.admin(`/kyc/${user.userId}`, { item: 'aadhaar' });
  await s.admin(`/kyc/${user.userId}`, { item: 'bank' });
  await s.admin(`/users/${user.userId}/credit`, { amount: '2000', wallet: 'winWallet' });
  await s.admin('/settings', { maxWithdraw: '1500' });

  const refusals = [
    ['99', {}, 'Minimum Amount to Withdraw is 100.'],
    ['1501', {}, 'Maximum Amount to Withdraw is 1500.'],
    ['abc', {}, 'Please enter valid amount'],
    ['150', { type: 'upi', upi_id: 'no-at-sign' }, 'Please Enter Valid UPI ID.'],
  ];
  for (const [amount, extra, message] of refusals) {
    const answer = await withdraw(amount, extra);
    assert.equal(answer.success, 0, amount);
    assert.equal(answer.message, message, amount);
  }
  assert.equal(await winWallet(), '2000', 'refusals move nothing');

  assert.equal((await withdraw('1500')).success, 1);
  assert.equal((await withdraw('600')).message, 'Insufficient winning balance');
  assert.equal((await withdraw('100', { type: 'upi', upi_id: 'ravi@okbank' })).success, 1);

  const bankPanel = (orderId, amount = '100') => s.request('withdraw', '/PhpApis/index.php/Withdraw/addWithdrawAmount', {
    body: { userId: user.userId, withdrawAmount: amount, paymentType: 'bank', userMobileNo: user.mobile, orderId },
  }).then((r) => r.json);
  const third = await bankPanel('B1001xy12abcd');
  assert.equal(third.status, 1, third.msg);
  assert.equal(third.success, 1);
  assert.equal(await winWallet(), '300');

  const details = await s.form('/getwithdrawDetails', { userId: user.userId });
  assert.equal(details.success, 1);
  assert.deepEqual(
    [details.data2[0].min_withdraw, details.data2[0].max_withdraw, details.data2[0].perdaywithdraw, details.data2[0].today_withdrawal_count],
    [100, 1500, 3, 3],
  );
  assert.equal(details.data.find((m) => m.type === 'bank').bank_account_no, ACCOUNT);
  assert.equal(details.data.find((m) => m.type === 'upi').upi_id, 'ravi@okbank');
  assert.equal((await bankPanel('B1001xy12efgh')).msg, 'Daily Withdrawal Limit Exceeded');

  const { withdrawals } = await s.admin('/withdrawals');
  assert.equal(withdrawals.length, 3);
  assert.equal(withdrawals.find((w) => w.amount === '1500').fee, '5');
  assert.equal((await s.admin(`/withdrawals/${withdrawals[0].id}`, { approve: false, reason: 'Bank refused' })).ok, true);
  assert.equal(await winWallet(), '1800', 'a rejected withdrawal is given back');
  assert.equal((await bankPanel('B1001xy12abcd')).msg, 'Duplicate order id');
  const paytm = (userMobileNo) => s.request('withdraw', '/paytm/PhpApis/index.php/Withdraw/addWithdrawAmount', {
    body: { userId: user.userId, withdrawAmount: '100', userMobileNo },
  }).then((r) => r.json);
  assert.equal((await paytm('12345')).msg, 'Please enter valid mobile number');
  assert.equal((await paytm('9876543210')).success, 1);
  assert.equal(await winWallet(), '1700');

  const { data } = await s.form('/transition', { userId: user.userId });
  const statuses = data.flat().filter((e) => e.category === 'withdraw').map((e) => e.status);
  assert.deepEqual(statuses, ['Rejected', 'Pending', 'Pending', 'Pending']);
});
