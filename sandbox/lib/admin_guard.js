'use strict';
// Who may use the admin interface. A fresh random token is written at every
// start to DIR/admin.token (owner-only); every admin request must carry it as
// "Authorization: Bearer <token>". Requests are taken only from loopback
// peers, addressed to a loopback or configured host name, with no Origin or
// the account server's own, and admin POSTs only with a JSON content type.
// A web page in a browser can send none of that: it cannot read the token
// file, cannot add the header without a preflight the sandbox never grants,
// and its Origin is its own.

const crypto = require('node:crypto');
const fs = require('node:fs');
const net = require('node:net');
const path = require('node:path');
const { isLoopback, fromAnotherSite } = require('./http_util');

const TOKEN_BYTES = 32;
const LOOPBACK_NAMES = ['localhost', '127.0.0.1', '[::1]'];
const BODY_METHODS = new Set(['POST', 'PUT', 'PATCH']);

// Writes a new token to `file` with mode 0600 and returns it. The file is made
// afresh (never written through an existing file or link).
function writeAdminToken(file) {
  const token = crypto.randomBytes(TOKEN_BYTES).toString('hex');
  fs.mkdirSync(path.dirname(file), { recursive: true });
  const staging = `${file}.${process.pid}.new`;
  fs.rmSync(staging, { force: true });
  fs.writeFileSync(staging, `${token}\n`, { mode: 0o600, flag: 'wx' });
  fs.renameSync(staging, file);
  return token;
}

function sameSecret(given, token) {
  const a = Buffer.from(String(given));
  const b = Buffer.from(token);
  return a.length === b.length && crypto.timingSafeEqual(a, b);
}

function bearer(req) {
  const match = /^Bearer\s+(\S+)\s*$/i.exec(req.headers.authorization || '');
  return match ? match[1] : '';
}

// The host of a Host header ("name:port", "[v6]:port"), lower case and without the port.
function hostOnly(authority) {
  const text = String(authority || '').toLowerCase();
  if (text.startsWith('[')) {
    const end = text.indexOf(']');
    return end > 0 ? text.slice(0, end + 1) : '';
  }
  const colon = text.lastIndexOf(':');
  return colon >= 0 ? text.slice(0, colon) : text;
}

function bracketed(host) {
  return net.isIPv6(host) ? `[${host}]` : host;
}

// options: { token, hosts: names the sandbox answers to, origins(): the account
// server's own origins (known once it listens), log }.
function adminGuard({ token, hosts, origins, log }) {
  const allowedHosts = new Set([...LOOPBACK_NAMES, ...hosts.filter(Boolean).map((h) => bracketed(h.toLowerCase()))]);
  const refuse = (req, res, status, error) => {
    log.info(`admin ${req.method} ${req.baseUrl}${req.path} refused: ${error}`);
    res.status(status).json({ ok: false, error });
  };
  return (req, res, next) => {
    if (!isLoopback(req.socket.remoteAddress)) return refuse(req, res, 403, 'admin is loopback only');
    const host = hostOnly(req.headers.host);
    if (!allowedHosts.has(host) && !(net.isIP(host) && isLoopback(host))) {
      return refuse(req, res, 403, 'admin answers only to its own host name');
    }
    if (fromAnotherSite(req, origins())) return refuse(req, res, 403, 'admin refuses requests from other sites');
    if (!sameSecret(bearer(req), token)) return refuse(req, res, 401, 'admin token missing or wrong (see the admin.token file in the data folder)');
    if (BODY_METHODS.has(req.method) && !/^application\/json\s*(;|$)/i.test(req.headers['content-type'] || '')) {
      return refuse(req, res, 415, 'admin requests carry JSON (Content-Type: application/json)');
    }
    return next();
  };
}

module.exports = { adminGuard, writeAdminToken };
