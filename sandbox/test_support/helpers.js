'use strict';
// Test support (kept outside test/ so that the runner does not take it for a test).
// Starts a sandbox in this process on free ports with a fresh data directory,
// and small request helpers for the tests.

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { startSandbox } = require('../lib/start');
const { createLog } = require('../lib/log');

async function startTestSandbox(extra = {}) {
  const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'ludo-sandbox-test-'));
  const lines = [];
  const sandbox = await startSandbox({
    dataDir, portBase: 0, testMode: true, noMatch: true, quiet: true,
    log: createLog({ write: (line) => lines.push(line) }), ...extra,
  });
  const base = (name) => `http://127.0.0.1:${sandbox.ports[name]}`;

  async function request(name, route, { body, form, method, headers = {} } = {}) {
    const init = { method: method || (body !== undefined || form !== undefined ? 'POST' : 'GET'), headers: { ...headers } };
    if (body !== undefined) {
      init.headers['Content-Type'] = 'application/json';
      init.body = JSON.stringify(body);
    } else if (form !== undefined) {
      init.body = form instanceof FormData ? form : new URLSearchParams(form);
    }
    const response = await fetch(`${base(name)}${route}`, init);
    const text = await response.text();
    let json = null;
    try { json = JSON.parse(text); } catch { /* not JSON */ }
    return { status: response.status, json, text, headers: response.headers };
  }

  const api = (route, body) => request('account', route, { body }).then((r) => r.json);
  const form = (route, fields) => request('account', route, { form: fields }).then((r) => r.json);
  const adminToken = sandbox.ports.adminTokenFile ? fs.readFileSync(sandbox.ports.adminTokenFile, 'utf8').trim() : '';
  const admin = (route, body, method) => request('account', `/admin${route}`, {
    body, method, headers: { Authorization: `Bearer ${adminToken}` },
  }).then((r) => r.json);

  // Registers and verifies a user; returns { userId, mobile, deviceId }.
  async function verifiedUser(mobile, { deviceId = `dev-${mobile}`, referalCode = '', name = 'Player' } = {}) {
    const signUp = await api('/signUp', {
      name, mobile, referalCode, deviceId, deviceName: 'Test phone', deviceOs: 'Linux', deviceRam: '4096',
      deviceModel: 'Test phone', deviceProcessor: 'x86',
    });
    if (signUp.success !== 1) throw new Error(`sign-up failed: ${signUp.message}`);
    const verified = await api('/OtpVerify', { mobile, otp: '123456' });
    if (verified.success !== 1) throw new Error(`verification failed: ${verified.message}`);
    return { userId: signUp.result.userId, mobile, deviceId };
  }

  const login = (mobile, deviceId) => api('/login', { email: mobile, password: null, LoginType: 'phone', deviceId });

  async function close() {
    await sandbox.close();
    fs.rmSync(dataDir, { recursive: true, force: true });
  }

  return { sandbox, dataDir, lines, base, request, api, form, admin, adminToken, verifiedUser, login, close };
}

// A tiny valid PNG (1 x 1 pixel) as Base64.
const PNG_BASE64 = 'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGP4z8AAAAMBAQDJ/pLvAAAAAElFTkSuQmCC';

module.exports = { startTestSandbox, PNG_BASE64 };
