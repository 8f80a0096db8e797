'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startTestSandbox } = require('../test_support/helpers');

test('progress record: uploaded, read back and shown to the admin', async (t) => {
  const s = await startTestSandbox();
  t.after(() => s.close());
  const user = await s.verifiedUser('9300000001');
  const progress = JSON.stringify({ profilePicture: 'user', socialId: '', winMatches: Array.from({ length: 20 }, (_, i) => i) });

  assert.equal((await s.api('/getplayerProgress', { userId: user.userId })).result.playerProgress, '');
  assert.equal((await s.api('/updateplayerProgress', { userId: user.userId, playerProgress: progress })).success, 1);
  assert.equal((await s.api('/getplayerProgress', { userId: user.userId })).result.playerProgress, progress);
  assert.equal((await s.admin(`/users/${user.userId}`)).user.playerProgress, progress);
  assert.equal((await s.api('/updateplayerProgress', { userId: '99999', playerProgress: progress })).success, 0);
});

test('match results: entry fee, prize, history, transactions and leaderboard', async (t) => {
  const s = await startTestSandbox();
  t.after(() => s.close());
  const accounts = s.sandbox.services.matchAccounts;
  const winner = await s.verifiedUser('9300000011', { name: 'Winner' });
  const loser = await s.verifiedUser('9300000012', { name: 'Loser' });
  await s.admin(`/users/${winner.userId}/credit`, { amount: '5', wallet: 'mainWallet' });
  await s.admin(`/users/${winner.userId}/credit`, { amount: '20', wallet: 'winWallet' });
  await s.admin(`/users/${loser.userId}/credit`, { amount: '10' });

  assert.equal(accounts.debit(loser.userId, '10.01', 'entry').ok, false);
  const fee = accounts.debit(winner.userId, '10', 'entry table 77');
  assert.deepEqual(fee.taken, { mainWallet: '5', winWallet: '5' }, 'deposits first, then winnings');
  assert.equal(fee.balances.coins, '15');
  assert.equal(accounts.debit(loser.userId, 10, 'entry table 77').ok, true);
  assert.equal(accounts.refund(loser.userId, { mainWallet: '10', winWallet: '0' }).balances.mainWallet, '10');
  accounts.debit(loser.userId, '10', 'entry table 77');
  assert.equal(accounts.credit(winner.userId, '18', 'prize table 77').balances.winWallet, '33');
  assert.equal(accounts.credit(winner.userId, '-1').ok, false);

  assert.equal(accounts.recordGame({ userId: winner.userId, tableId: '77', gameType: 'Classic', betValue: '10', isWin: 'Win', prize: '18', commission: 10 }).ok, true);
  assert.equal(accounts.recordGame({ userId: loser.userId, tableId: '77', gameType: 'Classic', betValue: '10', isWin: 'Loss' }).ok, true);
  assert.equal(accounts.recordGame({ userId: '424242', tableId: '1', betValue: '1', isWin: 'Win' }).ok, false);
  assert.equal(accounts.findUser(winner.userId).totalWin, 1);

  const history = await s.api('/getGameHistory', { userId: loser.userId });
  assert.equal(history.result.length, 1);
  assert.deepEqual([history.result[0].isWin, history.result[0].winOrLossAmount, history.result[0].tableId], ['Loss', 10, 77]);

  const { data } = await s.form('/transition', { userId: winner.userId });
  const game = data.flat().find((e) => e.isWin === 'Win');
  assert.equal(game.betvalue + game.coins, 18, 'a won game shows the prize');
  assert.deepEqual(game.subusers.map((u) => [u.user_name, u.isWin]), [['Loser', 'Loss']]);

  for (const duration of ['day', 'month', 'all']) {
    const board = await s.request('account', `/leaderboard?duration=${duration}`);
    assert.deepEqual(board.json.data.map((r) => [r.user_name, r.winWallet]), [['Winner', 18]], duration);
  }
  const login = await s.login(winner.mobile, winner.deviceId);
  assert.deepEqual([login.result.totalWin, login.result.totalLoss], [1, 0]);
});

test('menu content: version, maintenance, settings, banners, notice and links', async (t) => {
  const s = await startTestSandbox({ gameVersion: '2.3' });
  t.after(() => s.close());
  assert.equal((await s.api('/getGameVersion', {})).result[0].version, '2.3');
  assert.equal((await s.api('/getMaintainance', {})).result[0].maintainance, 'No');
  await s.admin('/maintenance', { on: true, message: 'Back at noon' });
  await s.admin('/version', { version: '2.4' });
  assert.deepEqual((await s.api('/getMaintainance', {})).result[0], { maintainance: 'Yes', maintainanceMsg: 'Back at noon' });
  assert.equal((await s.api('/getGameVersion', {})).result[0].version, '2.4');
  assert.equal((await s.admin('/settings', { spinWheelTimer: -5 })).ok, false);

  const settings = await s.api('/getSettings', {});
  assert.equal(settings.result[0].spinWheelTimer, '1440');
  const banners = (await s.request('account', '/getbannerapi')).json.result;
  assert.equal(banners.length, 3);
  for (const banner of banners) {
    const picture = await fetch(banner.banner_image);
    assert.equal(picture.headers.get('content-type'), 'image/png');
  }
  assert.ok((await s.request('account', '/getnoticetext')).json.result.ftbanner_text.length > 0);
  const links = (await s.request('account', '/getsociallink')).json.result;
  assert.ok(links.telegram_url.startsWith(s.base('web')));
});

test('web site: pages and a valid PNG banner', async (t) => {
  const s = await startTestSandbox();
  t.after(() => s.close());
  for (const route of ['/', '/terms-condition.html', '/privacy-policy.html', '/howtoplay.html', '/gamerules.html']) {
    const page = await s.request('web', route);
    assert.equal(page.status, 200, route);
    assert.match(page.text, /^<!DOCTYPE html>/, route);
  }
  const banner = Buffer.from(await (await fetch(`${s.base('web')}/sb.png`)).arrayBuffer());
  assert.deepEqual([...banner.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  assert.equal(banner.readUInt32BE(16), 720, 'width in IHDR');
  const { crc32 } = require('../lib/png');
  const length = banner.readUInt32BE(8);
  assert.equal(crc32(banner.subarray(12, 16 + length)), banner.readUInt32BE(16 + length), 'IHDR checksum');
  assert.equal((await s.request('web', '/missing.html')).status, 404);
  assert.equal((await s.request('web', '/1234567/picture?type=large')).headers.get('content-type'), 'image/png');
});

test('profile picture upload through a multipart form', async (t) => {
  const s = await startTestSandbox();
  t.after(() => s.close());
  const user = await s.verifiedUser('9300000031');
  const { encodePng } = require('../lib/png');
  const png = encodePng(4, 4, () => [10, 20, 30]);
  const upload = (bytes) => {
    const form = new FormData();
    form.append('file', new Blob([bytes], { type: 'image/png' }), 'profile.png');
    form.append('userid', user.userId);
    return s.request('account', '/updateimage', { form }).then((r) => r.json);
  };
  assert.equal((await upload(Buffer.from('not a picture'))).status, false);
  const answer = await upload(png);
  assert.equal(answer.msg, 'file saved successfully');
  const stored = Buffer.from(await (await fetch(answer.data)).arrayBuffer());
  assert.ok(stored.equals(png));
  assert.equal((await s.login(user.mobile, user.deviceId)).result.userProfile, answer.data);
});
