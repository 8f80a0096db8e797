'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const { startTestSandbox } = require('../test_support/helpers');

// A request with exactly the given headers (fetch would not send a foreign Host).
function rawRequest(port, { method = 'POST', route, headers = {}, body = '' }) {
  return new Promise((resolve, reject) => {
    const req = http.request({ host: '127.0.0.1', port, method, path: route, headers: { ...headers, 'Content-Length': Buffer.byteLength(body) } }, (res) => {
      let text = '';
      res.on('data', (chunk) => { text += chunk; });
      res.on('end', () => resolve({ status: res.statusCode, text, headers: res.headers }));
    });
    req.on('error', reject);
    req.end(body);
  });
}

test('admin: the token file is new at every start, owner-only, and never logged', async () => {
  const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'ludo-sandbox-admin-'));
  const first = await startTestSandbox({ dataDir });
  const file = path.join(dataDir, 'admin.token');
  assert.equal(first.sandbox.ports.adminTokenFile, file);
  assert.equal(fs.statSync(file).mode & 0o777, 0o600);
  assert.match(first.adminToken, /^[0-9a-f]{64}$/);
  assert.ok(first.lines.some((line) => line.includes(`admin token written to ${file}`)));
  const oldToken = first.adminToken;
  await first.sandbox.close();

  const second = await startTestSandbox({ dataDir });
  try {
    assert.notEqual(second.adminToken, oldToken);
    const stale = await second.request('account', '/admin/settings', { headers: { Authorization: `Bearer ${oldToken}` } });
    assert.equal(stale.status, 401, 'the token of an earlier start is worthless');
    assert.equal((await second.admin('/settings')).ok, true);
    const all = first.lines.concat(second.lines).join('\n');
    assert.ok(!all.includes(oldToken) && !all.includes(second.adminToken), 'tokens never reach the log');
  } finally {
    await second.close();
  }
});

test('admin: a cross-site credit and every request without the token move nothing', async (t) => {
  const s = await startTestSandbox();
  t.after(() => s.close());
  const user = await s.verifiedUser('9000000701');
  const port = s.sandbox.ports.account;
  const route = `/admin/users/${user.userId}/credit`;
  const body = JSON.stringify({ amount: '99999', wallet: 'winWallet' });
  const token = `Bearer ${s.adminToken}`;
  const json = 'application/json';
  const own = `http://127.0.0.1:${port}`;

  const cases = [
    // The attack: a web page's form or fetch posts text/plain with its own Origin and Host.
    ['cross-site text/plain', 403, { 'Content-Type': 'text/plain', Origin: 'http://evil.example', Host: 'evil.example' }],
    ['cross-site text/plain, rebound host name', 403, { 'Content-Type': 'text/plain;charset=UTF-8', Origin: `http://evil.example:${port}`, Host: `evil.example:${port}` }],
    ['cross-site with the loopback Host', 403, { 'Content-Type': 'text/plain', Origin: 'http://evil.example', Host: `127.0.0.1:${port}` }],
    ['opaque origin', 403, { 'Content-Type': 'text/plain', Origin: 'null' }],
    ['no token', 401, { 'Content-Type': json }],
    ['wrong token', 401, { 'Content-Type': json, Authorization: `Bearer ${'0'.repeat(64)}` }],
    ['token in a Basic header', 401, { 'Content-Type': json, Authorization: `Basic ${s.adminToken}` }],
    ['token, text/plain', 415, { 'Content-Type': 'text/plain', Authorization: token }],
    ['token, form', 415, { 'Content-Type': 'application/x-www-form-urlencoded', Authorization: token }],
    ['token, no content type', 415, { Authorization: token }],
    ['token, foreign Origin', 403, { 'Content-Type': json, Authorization: token, Origin: 'http://evil.example' }],
    ['token, foreign Host', 403, { 'Content-Type': json, Authorization: token, Host: `evil.example:${port}` }],
    ['token, browser says cross-site', 403, { 'Content-Type': json, Authorization: token, 'Sec-Fetch-Site': 'cross-site' }],
  ];
  for (const [name, status, headers] of cases) {
    const answer = await rawRequest(port, { route, headers, body });
    assert.equal(answer.status, status, name);
    assert.equal(JSON.parse(answer.text).ok, false, name);
    assert.equal(answer.headers['access-control-allow-origin'], undefined, name);
  }
  const preflight = await rawRequest(port, { method: 'OPTIONS', route, headers: { Origin: 'http://evil.example', 'Access-Control-Request-Method': 'POST' } });
  assert.equal(preflight.headers['access-control-allow-origin'], undefined, 'no preflight is ever granted');

  const untouched = (await s.admin(`/users/${user.userId}`)).user;
  assert.deepEqual([untouched.mainWallet, untouched.winWallet, untouched.bonus], ['0', '0', '0']);
  assert.ok(s.lines.some((line) => line.includes(`admin POST ${route} refused`)), 'refusals are logged');

  // The token holder, with no Origin or the server's own, is served.
  for (const headers of [{}, { Origin: own }, { Origin: `http://localhost:${port}`, Host: `localhost:${port}` }]) {
    const answer = await rawRequest(port, { route, headers: { 'Content-Type': json, Authorization: token, ...headers }, body: JSON.stringify({ amount: '5' }) });
    assert.equal(answer.status, 200, JSON.stringify(headers));
  }
  assert.equal((await s.admin(`/users/${user.userId}`)).user.mainWallet, '15');
  const reads = await s.request('account', '/admin/withdrawals', { headers: { Origin: 'http://evil.example', Authorization: token } });
  assert.equal(reads.status, 403, 'reads are guarded too');
});

test('admin: --no-admin writes no token and serves no admin routes', async (t) => {
  const s = await startTestSandbox({ noAdmin: true });
  t.after(() => s.close());
  assert.equal(fs.existsSync(path.join(s.dataDir, 'admin.token')), false);
  assert.equal((await s.request('account', '/admin/settings')).status, 404);
});
