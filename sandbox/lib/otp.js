'use strict';
// One-time codes. The code itself goes only to the log (the stand-in for the SMS
// gateway); the database keeps a keyed digest. A newer code replaces the older
// ones, a code lives ten minutes and allows five wrong tries.

const { randomDigits } = require('./secrets');
const { maskMobile } = require('./log');

const TEST_CODE = '123456';
const LIFETIME_MS = 10 * 60 * 1000;
const MAX_ATTEMPTS = 5;
const ISSUE_WINDOW_MS = 15 * 60 * 1000;
const MAX_ISSUES_PER_WINDOW = 5;

function createOtp(db, { secrets, log, testMode, clock = Date.now }) {
  const q = {
    retire: db.prepare('UPDATE otp_codes SET used = 1 WHERE mobile = ? AND purpose = ? AND used = 0'),
    insert: db.prepare(`INSERT INTO otp_codes (mobile, purpose, digest, issued_at, expires_at)
                        VALUES (?, ?, ?, ?, ?)`),
    recent: db.prepare('SELECT COUNT(*) AS n FROM otp_codes WHERE mobile = ? AND issued_at > ?'),
    latest: db.prepare(`SELECT * FROM otp_codes WHERE mobile = ? AND purpose = ? AND used = 0
                        ORDER BY id DESC LIMIT 1`),
    tried: db.prepare('UPDATE otp_codes SET attempts = attempts + 1 WHERE id = ?'),
    use: db.prepare('UPDATE otp_codes SET used = 1 WHERE id = ?'),
    requested: db.prepare('SELECT COUNT(*) AS n FROM otp_requests WHERE mobile = ? AND kind = ? AND at > ?'),
    request: db.prepare('INSERT INTO otp_requests (mobile, kind, at) VALUES (?, ?, ?)'),
    forget: db.prepare('DELETE FROM otp_requests WHERE kind = ? AND at <= ?'),
  };

  return {
    // Issues a new code; returns false when too many were asked for lately.
    issue(mobile, purpose = 'otp') {
      const at = clock();
      if (!testMode && q.recent.get(mobile, at - ISSUE_WINDOW_MS).n >= MAX_ISSUES_PER_WINDOW) return false;
      const code = testMode ? TEST_CODE : randomDigits(6);
      db.transaction(() => {
        q.retire.run(mobile, purpose);
        q.insert.run(mobile, purpose, secrets.codeDigest(`${purpose}:${mobile}`, code), at, at + LIFETIME_MS);
      })();
      log.info(`one-time code for mobile ${maskMobile(mobile)} (${purpose}): ${code}`);
      return true;
    },

    // Issues a code for a request of `kind` that has a cap of its own: at most
    // `max` codes in `windowMs` for one number, in test mode too. Returns false
    // (and sends nothing) past the cap.
    issueCapped(mobile, kind, { max, windowMs }) {
      const at = clock();
      q.forget.run(kind, at - windowMs);
      if (q.requested.get(mobile, kind, at - windowMs).n >= max) return false;
      if (!this.issue(mobile)) return false;
      q.request.run(mobile, kind, at);
      return true;
    },

    // 'ok', 'invalid', 'expired', 'locked' or 'none'. A good code is used up.
    check(mobile, code, purpose = 'otp') {
      const row = q.latest.get(mobile, purpose);
      if (!row) return 'none';
      if (row.expires_at <= clock()) return 'expired';
      if (row.attempts >= MAX_ATTEMPTS) return 'locked';
      if (secrets.codeDigest(`${purpose}:${mobile}`, String(code || '').trim()) !== row.digest) {
        q.tried.run(row.id);
        return 'invalid';
      }
      q.use.run(row.id);
      return 'ok';
    },
  };
}

module.exports = { createOtp, TEST_CODE };
