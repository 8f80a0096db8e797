'use strict';
// Withdrawals of winnings. A request is checked against the identity approval,
// the amount limits, the daily count and the winnings balance; the amount is
// taken from winWallet at once and given back if the back office rejects it.

const { now } = require('./db');
const { toPaise, toText, toNumber } = require('./money');
const { startOfDay } = require('./india_time');

// Fee in rupees for a withdrawal of a whole number of rupees.
function feeFor(rupees) {
  if (rupees > 1000) return 5;
  if (rupees > 3) return 3;
  return 0;
}

function createWithdrawals(db, { accounts, kyc, settings, secrets }) {
  const q = {
    insert: db.prepare(`INSERT INTO withdrawals (user_id, order_id, amount, fee, tds, method, bank_account, bank_name,
                          ifsc, account_name, upi, mobile, location, status, created)
                        VALUES (@userId, @orderId, @amount, @fee, 0, @method, @bankAccount, @bankName, @ifsc,
                          @accountName, @upi, @mobile, @location, 'Pending', @created)`),
    orderTaken: db.prepare('SELECT 1 FROM withdrawals WHERE order_id = ?'),
    today: db.prepare("SELECT COUNT(*) AS n FROM withdrawals WHERE user_id = ? AND created >= ? AND status <> 'Rejected'"),
    get: db.prepare('SELECT * FROM withdrawals WHERE id = ?'),
    close: db.prepare("UPDATE withdrawals SET status = ?, reason = ? WHERE id = ? AND status = 'Pending'"),
    ofUser: db.prepare('SELECT * FROM withdrawals WHERE user_id = ? ORDER BY id'),
    upis: db.prepare("SELECT upi FROM withdrawals WHERE user_id = ? AND method = 'upi' ORDER BY id DESC LIMIT 5"),
    pending: db.prepare("SELECT id, user_id, amount, fee, method, status, created FROM withdrawals WHERE status = 'Pending' ORDER BY id"),
    deposits: db.prepare("SELECT COALESCE(SUM(amount), 0) AS total FROM deposits WHERE user_id = ? AND status = 'Success'"),
    withdrawn: db.prepare("SELECT COALESCE(SUM(amount), 0) AS total FROM withdrawals WHERE user_id = ? AND status <> 'Rejected'"),
  };

  const withdrawals = {
    feeFor,

    limits(user) {
      return {
        min: toPaise(settings.get('minWithdraw')),
        max: toPaise(settings.get('maxWithdraw')),
        perDay: settings.get('perDayWithdraw'),
        today: q.today.get(user.id, startOfDay()).n,
      };
    },

    // Files a request; returns '' or the reason it was refused.
    request(user, { amount, method, orderId = null, bankAccount = '', bankName = '', ifsc = '', accountName = '',
      upi = '', mobile = '', location = '' }) {
      if (!kyc.isApproved(user)) return 'Your KYC is not approved yet';
      const paise = toPaise(amount);
      if (paise === null || paise <= 0) return 'Please enter valid amount';
      const limits = withdrawals.limits(user);
      if (paise < limits.min) return `Minimum Amount to Withdraw is ${toText(limits.min)}.`;
      if (paise > limits.max) return `Maximum Amount to Withdraw is ${toText(limits.max)}.`;
      if (limits.today >= limits.perDay) return 'Daily Withdrawal Limit Exceeded';
      if (method === 'upi') {
        if (!/^[A-Za-z0-9._-]{1,64}@[A-Za-z0-9.-]{1,64}$/.test(upi)) return 'Please Enter Valid UPI ID.';
      } else if (method === 'bank') {
        if (!/^\d{6,20}$/.test(bankAccount)) return 'Please enter valid account no.';
        if (ifsc.length < 6 || ifsc.length > 11) return 'Please enter valid IFSC code.';
        if (!bankName || !accountName) return 'Please enter bank name and account holder name.';
      } else if (method === 'paytm') {
        if (!/^\d{10}$/.test(mobile)) return 'Please enter valid mobile number';
      } else {
        return 'Unknown payment type';
      }
      if (orderId !== null && !/^[A-Za-z0-9_-]{1,40}$/.test(orderId)) return 'Invalid order id';
      return db.transaction(() => {
        if (orderId !== null && q.orderTaken.get(orderId)) return 'Duplicate order id';
        const fresh = accounts.byId(user.id);
        if (fresh.win_wallet < paise) return 'Insufficient winning balance';
        accounts.move(user.id, 'winWallet', -paise, `withdrawal ${orderId || ''}`.trim());
        q.insert.run({
          userId: user.id, orderId, amount: paise, fee: feeFor(Math.floor(paise / 100)) * 100, method,
          bankAccount: secrets.seal(bankAccount), bankName: bankName.slice(0, 100), ifsc: ifsc.slice(0, 11),
          accountName: accountName.slice(0, 100), upi: secrets.seal(upi), mobile, location: location.slice(0, 100),
          created: now(),
        });
        return '';
      })();
    },

    // Back-office decision; a rejection gives the amount back. Returns an error text or ''.
    decide(id, approve, reason = '') {
      const row = q.get.get(Number(id));
      if (!row) return 'Unknown withdrawal';
      return db.transaction(() => {
        if (q.close.run(approve ? 'Approved' : 'Rejected', String(reason).slice(0, 300), row.id).changes !== 1) {
          return 'Withdrawal already decided';
        }
        if (!approve) accounts.move(row.user_id, 'winWallet', row.amount, `withdrawal ${row.id} rejected`);
        return '';
      })();
    },

    // The withdrawal details answer (saved payout methods and limits).
    details(user) {
      const saved = [];
      const bank = kyc.bank(user.id);
      if (bank) {
        saved.push({
          type: 'bank', bank_account_no: bank.accountNo, bank_name: bank.bankName, bank_ifsc_code: bank.ifsc,
          bank_account_name: bank.holder, upi_id: '',
        });
      }
      for (const { upi } of q.upis.all(user.id)) {
        saved.push({ type: 'upi', bank_account_no: '', bank_name: '', bank_ifsc_code: '', bank_account_name: '', upi_id: secrets.open(upi) });
      }
      const limits = withdrawals.limits(user);
      return {
        data: saved,
        data2: [{
          total_deposit: toNumber(q.deposits.get(user.id).total),
          total_withdraw: toNumber(q.withdrawn.get(user.id).total),
          min_withdraw: toNumber(limits.min),
          max_withdraw: toNumber(limits.max),
          perdaywithdraw: limits.perDay,
          today_withdrawal_count: limits.today,
        }],
      };
    },

    // Entries for the transaction history, oldest first.
    entries(user) {
      return q.ofUser.all(user.id).map((w) => ({
        userId: user.id, amount: toNumber(w.amount), status: w.status, TDS_amount: toNumber(w.tds),
        category: 'withdraw', type: w.method, created: w.created,
      }));
    },

    history(user) {
      return q.ofUser.all(user.id).map((w) => ({
        id: w.id, amount: toText(w.amount), fee: toText(w.fee), paymentType: w.method, status: w.status, created: w.created,
      }));
    },

    pending() {
      return q.pending.all().map((w) => ({ ...w, amount: toText(w.amount), fee: toText(w.fee) }));
    },
  };
  return withdrawals;
}

module.exports = { createWithdrawals, feeFor };
