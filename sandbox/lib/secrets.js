'use strict';
// Protection of what the database must not hold in clear: identity and bank
// numbers are sealed with AES-256-GCM under a key kept in a file of its own,
// passwords are stored as scrypt hashes and one-time codes as HMAC digests.

const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');

const KEY_BYTES = 32;

// Reads the key file, creating it (owner-only) with a fresh random key when absent.
function loadOrCreateKey(file) {
  if (fs.existsSync(file)) {
    const key = Buffer.from(fs.readFileSync(file, 'utf8').trim(), 'base64');
    if (key.length !== KEY_BYTES) throw new Error(`${file} does not hold a ${KEY_BYTES}-byte base64 key`);
    return key;
  }
  fs.mkdirSync(path.dirname(file), { recursive: true });
  const key = crypto.randomBytes(KEY_BYTES);
  fs.writeFileSync(file, `${key.toString('base64')}\n`, { mode: 0o600, flag: 'wx' });
  return key;
}

function createSecrets(key) {
  return {
    // Text -> "v1:iv:tag:ciphertext" (base64 parts); empty text stays empty.
    seal(text) {
      if (text === null || text === undefined || text === '') return '';
      const iv = crypto.randomBytes(12);
      const cipher = crypto.createCipheriv('aes-256-gcm', key, iv);
      const body = Buffer.concat([cipher.update(String(text), 'utf8'), cipher.final()]);
      return ['v1', iv.toString('base64'), cipher.getAuthTag().toString('base64'), body.toString('base64')].join(':');
    },
    open(sealed) {
      if (!sealed) return '';
      return this.openBytes(sealed).toString('utf8');
    },
    sealBytes(bytes) {
      const iv = crypto.randomBytes(12);
      const cipher = crypto.createCipheriv('aes-256-gcm', key, iv);
      const body = Buffer.concat([cipher.update(bytes), cipher.final()]);
      return ['v1', iv.toString('base64'), cipher.getAuthTag().toString('base64'), body.toString('base64')].join(':');
    },
    openBytes(sealed) {
      const [version, iv, tag, body] = String(sealed).split(':');
      if (version !== 'v1') throw new Error('unknown sealed format');
      const decipher = crypto.createDecipheriv('aes-256-gcm', key, Buffer.from(iv, 'base64'));
      decipher.setAuthTag(Buffer.from(tag, 'base64'));
      return Buffer.concat([decipher.update(Buffer.from(body, 'base64')), decipher.final()]);
    },
    // Keyed digest of a one-time code, bound to what it was issued for.
    codeDigest(purpose, code) {
      return crypto.createHmac('sha256', key).update(`${purpose}\n${code}`).digest('hex');
    },
  };
}

function hashPassword(password) {
  const salt = crypto.randomBytes(16);
  const hash = crypto.scryptSync(String(password), salt, 32);
  return `scrypt:${salt.toString('base64')}:${hash.toString('base64')}`;
}

function checkPassword(password, stored) {
  if (!stored) return false;
  const [kind, salt, hash] = stored.split(':');
  if (kind !== 'scrypt') return false;
  const expected = Buffer.from(hash, 'base64');
  const actual = crypto.scryptSync(String(password), Buffer.from(salt, 'base64'), expected.length);
  return crypto.timingSafeEqual(expected, actual);
}

function randomToken(bytes = 16) {
  return crypto.randomBytes(bytes).toString('hex');
}

// Uniform random decimal code of the given length.
function randomDigits(length) {
  let code = '';
  for (let i = 0; i < length; i += 1) code += String(crypto.randomInt(10));
  return code;
}

module.exports = { loadOrCreateKey, createSecrets, hashPassword, checkPassword, randomToken, randomDigits };
