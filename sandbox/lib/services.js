'use strict';
// Builds the sandbox's parts on one database, in dependency order.

const path = require('node:path');
const { openDatabase } = require('./db');
const { loadOrCreateKey, createSecrets } = require('./secrets');
const { createSiteSettings } = require('./site_settings');
const { createAccounts } = require('./accounts');
const { createOtp } = require('./otp');
const { createKyc } = require('./kyc');
const { createPayments } = require('./payments');
const { createReferrals } = require('./referrals');
const { createGames } = require('./games');
const { createWithdrawals } = require('./withdrawals');
const { createFaults } = require('./faults');
const { createMatchAccounts } = require('./match_accounts');

function createServices(options, { urls, log }) {
  const db = openDatabase(options.dataDir);
  const secrets = createSecrets(loadOrCreateKey(options.secretKeyFile || path.join(options.dataDir, 'secret.key')));
  const settings = createSiteSettings(db, options);
  const accounts = createAccounts(db);
  const otp = createOtp(db, { secrets, log, testMode: options.testMode });
  const kyc = createKyc(db, { secrets, urls });
  const payments = createPayments(db, { accounts });
  const referrals = createReferrals(db, { accounts, settings });
  const games = createGames(db, { accounts, referrals });
  const withdrawals = createWithdrawals(db, { accounts, kyc, settings, secrets });
  const faults = createFaults();
  for (const slowPath of options.slowPaths) {
    const error = faults.set({ path: slowPath, delayMs: options.slowMs });
    if (error) throw new Error(`--slow-path ${slowPath}: ${error}`);
  }
  const matchAccounts = createMatchAccounts({ db, accounts, games, urls, log });
  return {
    db, secrets, settings, accounts, otp, kyc, payments, referrals, games, withdrawals, faults, matchAccounts,
    urls, log, options,
  };
}

module.exports = { createServices };
