'use strict';
// Balances moving in and out: coupons, coin packages, manual UPI payments,
// payment gateways, referral rewards, withdrawals and the transaction history.

const express = require('express');
const { field } = require('../lib/http_util');
const { toNumber } = require('../lib/money');

function walletRoutes(services) {
  const { accounts, payments, referrals, withdrawals, games, settings, urls } = services;
  const router = express.Router();
  const userOf = (req, key = 'userId') => accounts.byId(field(req.body, key));

  router.post('/getCoupons', (req, res) => {
    const user = userOf(req);
    if (!user) return res.json({ status: 0, success: 0, message: 'Invalid User' });
    const outcome = payments.redeemCoupon(user, field(req.body, 'couponCode', 40));
    if (outcome.error) return res.json({ status: 0, success: 0, message: outcome.error });
    return res.json({ status: 1, success: 1, message: 'Coupon applied', discount: toNumber(outcome.discount) });
  });

  router.all('/getcoinpackages', (req, res) => {
    res.json({ status: true, message: '', result: payments.packages() });
  });

  // The last enabled entry is the one the client uses: the gateway page by
  // default, the manual UPI transfer when the admin switches to it.
  router.all('/getpaymentGatewayes', (req, res) => {
    const manual = settings.get('gatewayMode') === 'manual';
    const extra = JSON.stringify([
      { key: 'upi_id', value: settings.get('manualUpiId') },
      { key: 'BarCodeUrl', value: urls.web('/upi-qr.png') },
    ]);
    res.json({
      status: true,
      message: '',
      result: [
        { id: '1', status: '1', client_status: manual ? '1' : '0', api_url: '', unique_slug: 'manual', extra_data: extra },
        {
          id: '2', status: '1', client_status: manual ? '0' : '1',
          api_url: urls.backoffice('/PhpApis/index.php/register/paycashfreee'), unique_slug: 'cashfree', extra_data: '[]',
        },
      ],
    });
  });

  router.post('/paymentRequest', (req, res) => {
    const user = userOf(req);
    if (!user) return res.json({ status: false, success: 0, message: 'Invalid User' });
    const error = payments.manualRequest(user, field(req.body, 'amount', 20), field(req.body, 'remark', 100),
      typeof req.body.image === 'string' ? req.body.image : '');
    if (error) return res.json({ status: false, success: 0, message: error });
    return res.json({ status: true, success: 1, message: 'Payment request submitted' });
  });

  router.post('/updateReferToBalance', (req, res) => {
    const user = userOf(req);
    if (!user) return res.json({ status: 0, success: 0, message: 'Invalid User' });
    const moved = referrals.claim(user);
    if (moved <= 0) return res.json({ status: 0, success: 0, message: 'No referral balance to add' });
    return res.json({ status: 1, success: 1, message: 'Referral balance added', amount: toNumber(moved) });
  });

  router.post('/referall_count', (req, res) => {
    const user = userOf(req);
    if (!user) return res.json({ success: 0, message: 'Invalid User', referal_count: 0 });
    return res.json({ success: 1, message: '', referal_count: referrals.count(user) });
  });

  // Groups: games, deposits, withdrawals, referral rewards; each oldest first.
  router.post('/transition', (req, res) => {
    const user = userOf(req);
    if (!user) return res.json({ status: false, success: 0, message: 'Invalid User', data: [] });
    const groups = [games.entries(user), payments.entries(user), withdrawals.entries(user), referrals.entries(user)]
      .filter((group) => group.length > 0);
    return res.json({ status: true, success: 1, message: '', data: groups });
  });

  router.post('/getwithdrawDetails', (req, res) => {
    const user = userOf(req);
    if (!user) return res.json({ status: false, success: 0, message: 'Invalid User', data: [], data2: [] });
    return res.json({ status: true, success: 1, message: '', ...withdrawals.details(user) });
  });

  router.post('/withdraw', (req, res) => {
    const user = userOf(req, 'user_id');
    if (!user) return res.json({ status: false, success: 0, message: 'Invalid User' });
    const type = field(req.body, 'type');
    const error = withdrawals.request(user, {
      amount: field(req.body, 'amount', 20),
      method: type === 'upi' ? 'upi' : type === 'bank' ? 'bank' : type,
      bankAccount: field(req.body, 'bank_account_no', 30),
      bankName: field(req.body, 'bank_name', 100),
      ifsc: field(req.body, 'bank_ifsc_code', 20).toUpperCase(),
      accountName: field(req.body, 'bank_account_name', 100),
      upi: field(req.body, 'upi_id', 140),
      location: field(req.body, 'location', 100),
    });
    if (error) return res.json({ status: false, success: 0, message: error });
    return res.json({ status: true, success: 1, message: 'WithDraw Request is send Successfully.' });
  });

  router.post('/myWithdrawalHistory', (req, res) => {
    const user = userOf(req);
    if (!user) return res.json({ status: false, success: 0, message: 'Invalid User', result: [] });
    return res.json({ status: true, success: 1, message: '', result: withdrawals.history(user) });
  });

  return router;
}

module.exports = { walletRoutes };
