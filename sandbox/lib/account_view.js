'use strict';
// The account as the client reads it: the result member of the login,
// registration and device-change answers.

const { toNumber } = require('./money');

function pictureUrl(urls, stored) {
  if (!stored) return '';
  return stored.startsWith('/') ? urls.account(stored) : stored;
}

function accountResult(user, { accounts, kyc, urls }) {
  const result = {
    userId: String(user.id),
    name: user.name,
    emailId: user.email,
    socialId: user.social_id,
    mobile: user.mobile,
    referalCode: user.referral_code,
    ...accounts.balances(user),
    kycStatus: kyc.status(user),
    totalWin: user.total_win,
    totalLoss: user.total_loss,
    CanManageDice: user.can_manage_dice ? '1' : '0',
    referredAmt: toNumber(user.referred_amt),
    lastSpinDate: user.last_spin_date,
  };
  const picture = pictureUrl(urls, user.profile_url);
  if (picture) result.userProfile = picture;
  return result;
}

module.exports = { accountResult, pictureUrl };
