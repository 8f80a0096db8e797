'use strict';
// The withdrawal back offices: bank and Paytm withdrawal requests from the wallet panel.

const express = require('express');
const { field } = require('../lib/http_util');

function withdrawOfficeRoutes(services) {
  const { accounts, kyc, withdrawals } = services;
  const router = express.Router();

  router.post('/PhpApis/index.php/Withdraw/addWithdrawAmount', (req, res) => {
    const user = accounts.byId(field(req.body, 'userId'));
    if (!user) return res.json({ status: 0, success: 0, msg: 'Invalid User' });
    const paymentType = field(req.body, 'paymentType');
    const request = { amount: field(req.body, 'withdrawAmount', 20), orderId: field(req.body, 'orderId', 60) || null };
    if (paymentType === 'bank') {
      const bank = kyc.bank(user.id);
      if (!bank || bank.status !== kyc.VERIFIED) {
        return res.json({ status: 0, success: 0, msg: 'Please add and verify your bank details first' });
      }
      Object.assign(request, {
        method: 'bank', bankAccount: bank.accountNo, bankName: bank.bankName, ifsc: bank.ifsc, accountName: bank.holder,
        mobile: user.mobile,
      });
    } else if (paymentType === 'paytm') {
      Object.assign(request, { method: 'paytm', mobile: field(req.body, 'userMobileNo') });
    } else {
      return res.json({ status: 0, success: 0, msg: 'Unknown payment type' });
    }
    const error = withdrawals.request(user, request);
    if (error) return res.json({ status: 0, success: 0, msg: error });
    return res.json({ status: 1, success: 1, msg: 'Withdraw request is sent' });
  });

  // The second withdrawal office, under a folder of its own: Paytm withdrawals.
  router.post('/paytm/PhpApis/index.php/Withdraw/addWithdrawAmount', (req, res) => {
    const user = accounts.byId(field(req.body, 'userId'));
    if (!user) return res.json({ status: 0, success: 0, msg: 'Invalid User' });
    const error = withdrawals.request(user, {
      amount: field(req.body, 'withdrawAmount', 20), method: 'paytm', mobile: field(req.body, 'userMobileNo'),
    });
    if (error) return res.json({ status: 0, success: 0, msg: error });
    return res.json({ status: 1, success: 1, msg: 'Withdraw request is sent' });
  });

  return router;
}

module.exports = { withdrawOfficeRoutes };
