'use strict';
// User accounts and their balances. Every balance change goes through move(),
// which refuses to go below zero and writes a ledger line, inside one
// transaction with whatever else the caller changes.

const crypto = require('node:crypto');
const { now } = require('./db');
const { toText } = require('./money');

const WALLETS = { mainWallet: 'main_wallet', winWallet: 'win_wallet', bonus: 'bonus', referredAmt: 'referred_amt' };
const CODE_LETTERS = 'ABCDEFGHJKLMNPQRSTUVWXYZ23456789';
const DEVICE_FIELDS = ['deviceName', 'deviceOs', 'deviceRam', 'deviceModel', 'deviceProcessor'];

function text(value, limit = 200) {
  if (value === null || value === undefined) return '';
  return String(value).slice(0, limit);
}

function deviceInfo(body) {
  return JSON.stringify(Object.fromEntries(DEVICE_FIELDS.map((k) => [k, text(body[k])])));
}

class BalanceError extends Error {}

function createAccounts(db) {
  const q = {
    byId: db.prepare('SELECT * FROM users WHERE id = ?'),
    byMobile: db.prepare('SELECT * FROM users WHERE mobile = ?'),
    byPendingMobile: db.prepare('SELECT * FROM users WHERE pending_mobile = ?'),
    bySocial: db.prepare("SELECT * FROM users WHERE social_id = ? AND social_id <> ''"),
    byCode: db.prepare('SELECT * FROM users WHERE referral_code = ? COLLATE NOCASE'),
    codeTaken: db.prepare('SELECT 1 FROM users WHERE referral_code = ?'),
    insert: db.prepare(`INSERT INTO users (name, mobile, referral_code, referred_by, device_id, device_info, created)
                        VALUES (@name, @mobile, @code, @referredBy, @deviceId, @deviceInfo, @created)`),
    ledger: db.prepare('INSERT INTO ledger (user_id, wallet, delta, reason, created) VALUES (?, ?, ?, ?, ?)'),
  };
  const moves = Object.fromEntries(Object.entries(WALLETS).map(([wallet, column]) => [wallet,
    db.prepare(`UPDATE users SET ${column} = ${column} + @delta WHERE id = @id AND ${column} + @delta >= 0`)]));

  function newReferralCode() {
    for (;;) {
      let code = '';
      for (let i = 0; i < 8; i += 1) code += CODE_LETTERS[crypto.randomInt(CODE_LETTERS.length)];
      if (!q.codeTaken.get(code)) return code;
    }
  }

  const accounts = {
    WALLETS,
    BalanceError,
    text,
    deviceInfo,

    byId(id) {
      const numeric = Number(id);
      if (!Number.isSafeInteger(numeric) || numeric <= 0 || String(numeric) !== String(id).trim()) return null;
      return q.byId.get(numeric) || null;
    },
    byMobile(mobile) { return q.byMobile.get(text(mobile)) || null; },
    byPendingMobile(mobile) { return q.byPendingMobile.get(text(mobile)) || null; },
    byReferralCode(code) { return code ? q.byCode.get(text(code)) || null : null; },

    // The account a login names: its mobile number, or the social id for social sign-ins.
    byLogin(login) {
      const key = text(login);
      if (!key) return null;
      return q.byMobile.get(key) || q.bySocial.get(key) || null;
    },

    create({ name, mobile, referredBy, deviceId, info }) {
      const result = q.insert.run({
        name, mobile, code: newReferralCode(), referredBy: referredBy || null,
        deviceId: text(deviceId), deviceInfo: info || '{}', created: now(),
      });
      return q.byId.get(result.lastInsertRowid);
    },

    // Adds delta paise to one wallet; throws BalanceError when it would go negative.
    move(userId, wallet, delta, reason) {
      if (!Number.isInteger(delta)) throw new Error('amounts are whole paise');
      if (delta === 0) return;
      const done = moves[wallet].run({ id: userId, delta });
      if (done.changes !== 1) throw new BalanceError(`insufficient ${wallet}`);
      q.ledger.run(userId, wallet, delta, text(reason, 200), now());
    },

    // Takes an entry fee from the playable balance: deposits first, then winnings.
    takePlayable(userId, paise, reason) {
      const user = q.byId.get(userId);
      if (!user) throw new BalanceError('unknown user');
      if (user.main_wallet + user.win_wallet < paise) throw new BalanceError('insufficient balance');
      const fromMain = Math.min(user.main_wallet, paise);
      accounts.move(userId, 'mainWallet', -fromMain, reason);
      accounts.move(userId, 'winWallet', -(paise - fromMain), reason);
      return { mainWallet: fromMain, winWallet: paise - fromMain };
    },

    balances(user) {
      return {
        mainWallet: toText(user.main_wallet),
        winWallet: toText(user.win_wallet),
        bonus: toText(user.bonus),
        availableBalance: toText(user.main_wallet + user.win_wallet),
      };
    },

    update(userId, fields) {
      const columns = Object.keys(fields);
      if (columns.length === 0) return;
      for (const column of columns) {
        if (!/^[a-z_]+$/.test(column)) throw new Error(`bad column ${column}`);
      }
      const sql = `UPDATE users SET ${columns.map((c) => `${c} = @${c}`).join(', ')} WHERE id = @id`;
      db.prepare(sql).run({ ...fields, id: userId });
    },
  };
  return accounts;
}

module.exports = { createAccounts, BalanceError };
