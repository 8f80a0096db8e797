'use strict';
// Referral rewards. A referrer earns a reward when a referred user verifies the
// mobile number and a smaller one for each paid game that user plays; rewards
// wait in referred_amt until the client claims them into the deposit balance.
// A new user may also get a sign-up bonus, paid straight into the deposit balance.

const { now } = require('./db');
const { toPaise, toNumber } = require('./money');
const { periodStart } = require('./india_time');

function createReferrals(db, { accounts, settings }) {
  const q = {
    earn: db.prepare('INSERT INTO referral_earnings (user_id, from_user_id, kind, amount, created) VALUES (?, ?, ?, ?, ?)'),
    has: db.prepare('SELECT 1 FROM referral_earnings WHERE user_id = ? AND from_user_id = ? AND kind = ?'),
    count: db.prepare('SELECT COUNT(*) AS n FROM users WHERE referred_by = ?'),
    referred: db.prepare('SELECT id, name FROM users WHERE referred_by = ? ORDER BY id'),
    sumFrom: db.prepare(`SELECT kind, COALESCE(SUM(amount), 0) AS total, COUNT(*) AS n FROM referral_earnings
                         WHERE user_id = ? AND from_user_id = ? GROUP BY kind`),
    signup: db.prepare("SELECT amount FROM referral_earnings WHERE user_id = ? AND kind = 'Signup'"),
    ofUser: db.prepare('SELECT * FROM referral_earnings WHERE user_id = ? ORDER BY id'),
    ranking: db.prepare(`SELECT u.id, u.name, u.profile_url, SUM(e.amount) AS total, MIN(e.created) AS first
                         FROM referral_earnings e JOIN users u ON u.id = e.user_id
                         WHERE e.kind <> 'Signup' AND e.created >= ?
                         GROUP BY u.id ORDER BY total DESC, first ASC LIMIT 50`),
  };

  function reward(key) {
    return toPaise(settings.get(key)) || 0;
  }

  const referrals = {
    // Runs once, when a user's mobile number is verified for the first time.
    onFirstVerification(user) {
      const bonus = reward('signupBonus');
      if (bonus > 0 && !q.has.get(user.id, user.id, 'Signup')) {
        accounts.move(user.id, 'mainWallet', bonus, 'sign-up bonus');
        q.earn.run(user.id, user.id, 'Signup', bonus, now());
      }
      referrals.rewardRegistration(user);
    },

    // Rewards the referrer of a verified user, once per referred user.
    rewardRegistration(user) {
      const amount = reward('referralReward');
      if (!user.referred_by || amount <= 0 || q.has.get(user.referred_by, user.id, 'Register')) return;
      accounts.move(user.referred_by, 'referredAmt', amount, `referral of user ${user.id}`);
      q.earn.run(user.referred_by, user.id, 'Register', amount, now());
    },

    onPaidGame(user) {
      const amount = reward('referralGameReward');
      if (!user.referred_by || amount <= 0) return;
      accounts.move(user.referred_by, 'referredAmt', amount, `game of referred user ${user.id}`);
      q.earn.run(user.referred_by, user.id, 'PlayGame', amount, now());
    },

    // Moves the waiting rewards into the deposit balance; returns the paise moved.
    claim(user) {
      return db.transaction(() => {
        const fresh = accounts.byId(user.id);
        const amount = fresh.referred_amt;
        if (amount <= 0) return 0;
        accounts.move(user.id, 'referredAmt', -amount, 'referral rewards claimed');
        accounts.move(user.id, 'mainWallet', amount, 'referral rewards claimed');
        return amount;
      })();
    },

    count(user) { return q.count.get(user.id).n; },

    // The referral record answer's result list.
    record(user) {
      const signup = q.signup.get(user.id);
      const games = db.prepare('SELECT COUNT(*) AS n FROM games WHERE user_id = ?');
      const rows = q.referred.all(user.id).map((referred) => {
        const sums = Object.fromEntries(q.sumFrom.all(user.id, referred.id).map((s) => [s.kind, s]));
        const row = {
          referralUser: referred.name,
          referalAmountPlayGame: sums.PlayGame ? toNumber(sums.PlayGame.total) : 0,
          matches: String(games.get(referred.id).n),
        };
        if (sums.Register) row.referalAmountRegister = toNumber(sums.Register.total);
        return row;
      });
      if (signup) {
        if (rows.length === 0) rows.push({ referalAmountPlayGame: 0, matches: '0', referralUser: '' });
        rows[0] = { singupAmt: toNumber(signup.amount), ...rows[0] };
      }
      return rows;
    },

    // Entries for the transaction history.
    entries(user) {
      return q.ofUser.all(user.id).map((e) => ({
        userId: user.id,
        fromUserId: e.from_user_id,
        referalAmount: toNumber(e.amount),
        referalAmountBy: e.kind,
        netamt: toNumber(e.amount),
        amount: toNumber(e.amount),
        type: 'referral',
        created: e.created,
      }));
    },

    ranking(duration) {
      return q.ranking.all(periodStart(duration));
    },
  };
  return referrals;
}

module.exports = { createReferrals };
