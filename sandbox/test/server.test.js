'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const https = require('node:https');
const { spawn, spawnSync } = require('node:child_process');
const { startTestSandbox } = require('../test_support/helpers');
const { parseArgs, resolveOptions } = require('../lib/options');
const { isLoopback } = require('../lib/http_util');
const { decodeBase64 } = require('../lib/base64');

test('--help names the admin token file and header', () => {
  const { stdout, status } = spawnSync(process.execPath, [path.join(__dirname, '..', 'index.js'), '--help'], { encoding: 'utf8' });
  assert.equal(status, 0);
  assert.match(stdout, /--admin-token-file FILE/);
  assert.match(stdout, /Authorization: Bearer <token>/);
});

test('options: port layout, overrides and errors', () => {
  const options = resolveOptions(parseArgs(['--port-base', '4000', '--web-port=4100', '--test-mode', '--slow-path', '/login']));
  assert.deepEqual(
    [options.accountPort, options.classicPort, options.moves36Port, options.ekgotiPort, options.tournamentPort,
      options.backofficePort, options.withdrawPort, options.webPort],
    [4001, 4002, 4003, 4004, 4003, 4005, 4006, 4100],
  );
  assert.equal(options.testMode, true);
  assert.deepEqual(options.slowPaths, ['/login']);
  assert.equal(resolveOptions({}).accountPort, 3001);
  assert.throws(() => parseArgs(['--bogus']), /unknown option/);
  assert.throws(() => parseArgs(['--account-port', 'x']), /whole number/);
  assert.throws(() => parseArgs(['--test-mode=yes']), /takes no value/);
});

test('admin peers: loopback addresses only', () => {
  const cases = [['127.0.0.1', true], ['127.0.0.2', true], ['::1', true], ['::ffff:127.0.0.1', true],
    ['10.0.0.5', false], ['::ffff:192.168.1.2', false], ['', false], [undefined, false]];
  for (const [address, expected] of cases) assert.equal(isLoopback(address), expected, String(address));
});

test('Base64 from forms: an unescaped "+" that became a space still decodes', () => {
  const bytes = Buffer.from([0xfb, 0xef, 0xbe, 0x00, 0x01]);
  const text = bytes.toString('base64');
  assert.ok(text.includes('+'));
  assert.ok(decodeBase64(text.replace(/\+/g, ' ')).equals(bytes));
  assert.ok(decodeBase64(`${text.slice(0, 4)}\r\n${text.slice(4)}`).equals(bytes));
});

test('injected faults: an error status for a number of requests, a delay until cleared', async (t) => {
  const s = await startTestSandbox();
  t.after(() => s.close());
  assert.equal((await s.admin('/fault', { path: '/getGameVersion', status: 500, count: 1 })).ok, true);
  const failed = await s.request('account', '/getGameVersion', { body: {} });
  assert.equal(failed.status, 500);
  assert.equal((await s.request('account', '/getGameVersion', { body: {} })).status, 200, 'count used up');

  assert.equal((await s.admin('/fault', { path: '/PhpApis/index.php/Kyc/getKyc', delayMs: 600000 })).ok, true);
  await assert.rejects(fetch(`${s.base('backoffice')}/PhpApis/index.php/Kyc/getKyc`, {
    method: 'POST', body: '{"userId":"1"}', signal: AbortSignal.timeout(300),
  }), /TimeoutError|aborted/);
  assert.equal((await s.admin('/faults')).faults.length, 1);
  await s.admin('/fault?path=/PhpApis/index.php/Kyc/getKyc', undefined, 'DELETE');
  const answer = await s.request('backoffice', '/PhpApis/index.php/Kyc/getKyc', { body: { userId: '1' } });
  assert.equal(answer.json.msg, 'Invalid User');
  assert.equal((await s.admin('/fault', { path: '/admin/users', status: 500 })).ok, false);
});

test('--slow-path delays the named request', async (t) => {
  const s = await startTestSandbox({ slowPaths: ['/getSettings'], slowMs: 600000 });
  t.after(() => s.close());
  await assert.rejects(fetch(`${s.base('account')}/getSettings`, { method: 'POST', body: '{}', signal: AbortSignal.timeout(300) }));
  assert.equal((await s.request('account', '/getGameVersion', { body: {} })).status, 200);
});

test('--https: a self-signed certificate the client can trust', async (t) => {
  const s = await startTestSandbox({ https: true, noMatch: false });
  t.after(() => s.close());
  const certPath = s.sandbox.ports.cert;
  assert.equal(certPath, path.join(s.dataDir, 'cert.pem'));
  const get = (ca) => new Promise((resolve, reject) => {
    https.get({ host: '127.0.0.1', port: s.sandbox.ports.account, path: '/getnoticetext', ca }, (res) => {
      let text = '';
      res.on('data', (c) => { text += c; });
      res.on('end', () => resolve(JSON.parse(text)));
    }).on('error', reject);
  });
  assert.equal((await get(fs.readFileSync(certPath))).status, true);
  await assert.rejects(get(undefined), /self-signed|certificate/);
  const gateways = await new Promise((resolve) => {
    https.get({ host: '127.0.0.1', port: s.sandbox.ports.account, path: '/getpaymentGatewayes', ca: fs.readFileSync(certPath) }, (res) => {
      let text = '';
      res.on('data', (c) => { text += c; });
      res.on('end', () => resolve(JSON.parse(text)));
    });
  });
  assert.ok(gateways.result[1].api_url.startsWith('https://127.0.0.1:'));

  // Withdrawals and tournaments, money and entry fees, are on TLS too; no server speaks plain HTTP.
  const ca = fs.readFileSync(certPath);
  const post = (host, port, route) => new Promise((resolve, reject) => {
    https.request({ host, port, path: route, method: 'POST', ca, headers: { 'Content-Type': 'application/json' } }, (res) => {
      let text = '';
      res.on('data', (c) => { text += c; });
      res.on('end', () => resolve(JSON.parse(text)));
    }).on('error', reject).end('{"userId":"1"}');
  });
  const { ports } = s.sandbox;
  const servers = [
    ['127.0.0.1', ports.withdraw, '/PhpApis/index.php/Withdraw/addWithdrawAmount'],
    ['127.0.0.1', ports.withdraw, '/paytm/PhpApis/index.php/Withdraw/addWithdrawAmount'],
    [ports.tournamentHost || '127.0.0.2', ports.tournament, '/getTournaments'],
    ['127.0.0.1', ports.classic, '/getRoomDetails'],
    ['127.0.0.1', ports.backoffice, '/PhpApis/index.php/Kyc/getKyc'],
  ];
  for (const [host, port, route] of servers) {
    assert.equal(typeof (await post(host, port, route)), 'object', `${host}:${port}${route}`);
    await assert.rejects(fetch(`http://${host}:${port}${route}`, { method: 'POST', body: '{}' }), `plain http to ${route}`);
  }
});

test('command line: prints the ready line, serves, stops on SIGTERM', async (t) => {
  const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'ludo-sandbox-cli-'));
  t.after(() => fs.rmSync(dataDir, { recursive: true, force: true }));
  const child = spawn(process.execPath, [path.join(__dirname, '..', 'index.js'),
    '--port-base', '0', '--data-dir', dataDir, '--test-mode', '--no-match', '--quiet']);
  const ports = await new Promise((resolve, reject) => {
    let seen = '';
    child.stdout.on('data', (chunk) => {
      seen += chunk;
      const line = seen.split('\n').find((l) => l.startsWith('sandbox ready '));
      if (line) resolve(JSON.parse(line.slice('sandbox ready '.length)));
    });
    child.on('exit', (code) => reject(new Error(`exited with ${code}`)));
  });
  for (const name of ['account', 'backoffice', 'withdraw', 'web']) assert.ok(ports[name] > 0, name);
  const answer = await (await fetch(`http://127.0.0.1:${ports.account}/getGameVersion`, { method: 'POST', body: '{}' })).json();
  assert.equal(answer.status, true);
  assert.equal(ports.adminTokenFile, path.join(dataDir, 'admin.token'));
  assert.equal(fs.statSync(ports.adminTokenFile).mode & 0o777, 0o600);
  const token = fs.readFileSync(ports.adminTokenFile, 'utf8').trim();
  const settings = await fetch(`http://127.0.0.1:${ports.account}/admin/settings`, { headers: { Authorization: `Bearer ${token}` } });
  assert.equal(settings.status, 200);
  const exitCode = new Promise((resolve) => child.on('exit', (code) => resolve(code)));
  child.kill('SIGTERM');
  assert.equal(await exitCode, 0);
  assert.ok(fs.existsSync(path.join(dataDir, 'sandbox.sqlite')));
});

test('body limits: 64 KB on every route, 10 MB on the picture uploads', async (t) => {
  const s = await startTestSandbox();
  t.after(() => s.close());
  const KB = 1024;
  const MB = 1024 * KB;
  // A JSON object of exactly `bytes` bytes.
  const jsonOf = (bytes) => {
    const frame = '{"userId":"1","pad":""}';
    return `{"userId":"1","pad":"${'x'.repeat(bytes - frame.length)}"}`;
  };
  const cases = [
    ['account', '/login', 64 * KB, 200],
    ['account', '/login', 64 * KB + 1, 413],
    ['account', '/getGameVersion', MB, 413],
    ['account', '/admin/settings', 64 * KB + 1, 413],
    ['backoffice', '/PhpApis/index.php/Kyc/getKyc', 64 * KB + 1, 413],
    ['withdraw', '/PhpApis/index.php/Withdraw/addWithdrawAmount', 64 * KB + 1, 413],
    ['backoffice', '/PhpApis/index.php/Kyc/addKyc', 5 * MB, 200],
    ['backoffice', '/PhpApis/index.php/Kyc/addKyc', 10 * MB + 1, 413],
    ['account', '/paymentRequest', 5 * MB, 200],
    ['account', '/paymentRequest', 10 * MB + 1, 413],
  ];
  for (const [server, route, bytes, status] of cases) {
    const body = jsonOf(bytes);
    assert.equal(Buffer.byteLength(body), bytes);
    const answer = await fetch(`${s.base(server)}${route}`, {
      method: 'POST', headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${s.adminToken}` }, body,
    });
    assert.equal(answer.status, status, `${route} with ${bytes} bytes`);
    if (status === 413) assert.equal((await answer.json()).message, 'Request body not accepted');
    else await answer.arrayBuffer();
  }
  assert.ok(s.lines.some((line) => line.includes('body of POST /login refused: over 65536 bytes')));
  const form = new FormData();
  form.set('userid', '1');
  form.set('file', new Blob([Buffer.alloc(3 * MB)]), 'big.png');
  const upload = await s.request('account', '/updateimage', { form });
  assert.equal(upload.status, 200, 'a profile picture upload is read whole');
  assert.equal(upload.json.msg, 'Invalid User');
});
