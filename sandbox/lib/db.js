'use strict';
// Opens the sandbox database and creates its tables. Amounts are whole paise;
// times are ISO-8601 texts in UTC.

const fs = require('node:fs');
const path = require('node:path');
const Database = require('better-sqlite3');

const SCHEMA = `
CREATE TABLE IF NOT EXISTS users (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT NOT NULL,
  mobile TEXT NOT NULL UNIQUE,
  email TEXT NOT NULL DEFAULT '',
  social_id TEXT NOT NULL DEFAULT '',
  referral_code TEXT NOT NULL UNIQUE,
  referred_by INTEGER REFERENCES users(id),
  device_id TEXT NOT NULL DEFAULT '',
  device_info TEXT NOT NULL DEFAULT '{}',
  pending_device_id TEXT,
  pending_device_info TEXT,
  pending_mobile TEXT,
  is_verified INTEGER NOT NULL DEFAULT 0,
  ever_verified INTEGER NOT NULL DEFAULT 0,
  is_blocked INTEGER NOT NULL DEFAULT 0,
  main_wallet INTEGER NOT NULL DEFAULT 0 CHECK (main_wallet >= 0),
  win_wallet INTEGER NOT NULL DEFAULT 0 CHECK (win_wallet >= 0),
  bonus INTEGER NOT NULL DEFAULT 0 CHECK (bonus >= 0),
  referred_amt INTEGER NOT NULL DEFAULT 0 CHECK (referred_amt >= 0),
  total_win INTEGER NOT NULL DEFAULT 0,
  total_loss INTEGER NOT NULL DEFAULT 0,
  profile_url TEXT NOT NULL DEFAULT '',
  state TEXT NOT NULL DEFAULT '',
  country_name TEXT NOT NULL DEFAULT '',
  password_hash TEXT NOT NULL DEFAULT '',
  can_manage_dice INTEGER NOT NULL DEFAULT 0,
  last_spin_date TEXT NOT NULL DEFAULT '0000-00-00 00:00:00',
  device_token TEXT NOT NULL DEFAULT '',
  progress TEXT NOT NULL DEFAULT '',
  created TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS users_social ON users(social_id);

CREATE TABLE IF NOT EXISTS otp_codes (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  mobile TEXT NOT NULL,
  purpose TEXT NOT NULL,
  digest TEXT NOT NULL,
  attempts INTEGER NOT NULL DEFAULT 0,
  used INTEGER NOT NULL DEFAULT 0,
  issued_at INTEGER NOT NULL,
  expires_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS otp_mobile ON otp_codes(mobile, purpose);

-- Codes sent on a request that has a cap of its own (device changes), per number.
CREATE TABLE IF NOT EXISTS otp_requests (
  mobile TEXT NOT NULL,
  kind TEXT NOT NULL,
  at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS otp_requests_mobile ON otp_requests(mobile, kind, at);

CREATE TABLE IF NOT EXISTS kyc (
  user_id INTEGER PRIMARY KEY REFERENCES users(id),
  aadhaar_no TEXT NOT NULL DEFAULT '',
  aadhaar_name TEXT NOT NULL DEFAULT '',
  aadhaar_front TEXT NOT NULL DEFAULT '',
  aadhaar_back TEXT NOT NULL DEFAULT '',
  aadhaar_status TEXT,
  aadhaar_reason TEXT NOT NULL DEFAULT '',
  pan_no TEXT NOT NULL DEFAULT '',
  pan_name TEXT NOT NULL DEFAULT '',
  pan_image TEXT NOT NULL DEFAULT '',
  pan_status TEXT,
  pan_reason TEXT NOT NULL DEFAULT '',
  bank_name TEXT NOT NULL DEFAULT '',
  acc_no TEXT NOT NULL DEFAULT '',
  ifsc TEXT NOT NULL DEFAULT '',
  bank_city TEXT NOT NULL DEFAULT '',
  acc_holder TEXT NOT NULL DEFAULT '',
  bank_status TEXT,
  bank_reason TEXT NOT NULL DEFAULT '',
  updated TEXT NOT NULL
);

CREATE TABLE IF NOT EXISTS documents (
  token TEXT PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(id),
  kind TEXT NOT NULL,
  sealed TEXT NOT NULL,
  created TEXT NOT NULL
);

CREATE TABLE IF NOT EXISTS pictures (
  token TEXT PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(id),
  bytes BLOB NOT NULL,
  created TEXT NOT NULL
);

CREATE TABLE IF NOT EXISTS ledger (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER NOT NULL REFERENCES users(id),
  wallet TEXT NOT NULL,
  delta INTEGER NOT NULL,
  reason TEXT NOT NULL,
  created TEXT NOT NULL
);

CREATE TABLE IF NOT EXISTS deposits (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER NOT NULL REFERENCES users(id),
  payment_type TEXT NOT NULL,
  amount INTEGER NOT NULL,
  status TEXT NOT NULL,
  reference TEXT NOT NULL DEFAULT '',
  created TEXT NOT NULL
);

CREATE TABLE IF NOT EXISTS orders (
  order_id TEXT PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(id),
  cp_id INTEGER NOT NULL,
  amount INTEGER NOT NULL,
  coins INTEGER NOT NULL,
  status TEXT NOT NULL,
  created TEXT NOT NULL,
  paid_at TEXT
);

CREATE TABLE IF NOT EXISTS payment_requests (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER NOT NULL REFERENCES users(id),
  amount INTEGER NOT NULL,
  remark TEXT NOT NULL UNIQUE,
  image BLOB NOT NULL,
  status TEXT NOT NULL,
  reason TEXT NOT NULL DEFAULT '',
  deposit_id INTEGER REFERENCES deposits(id),
  created TEXT NOT NULL
);

CREATE TABLE IF NOT EXISTS coupons (
  code TEXT PRIMARY KEY COLLATE NOCASE,
  discount INTEGER NOT NULL,
  active INTEGER NOT NULL DEFAULT 1
);

CREATE TABLE IF NOT EXISTS coupon_uses (
  code TEXT NOT NULL COLLATE NOCASE,
  user_id INTEGER NOT NULL REFERENCES users(id),
  created TEXT NOT NULL,
  PRIMARY KEY (code, user_id)
);

CREATE TABLE IF NOT EXISTS coin_packages (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  coins INTEGER NOT NULL,
  amount INTEGER NOT NULL
);

CREATE TABLE IF NOT EXISTS withdrawals (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER NOT NULL REFERENCES users(id),
  order_id TEXT UNIQUE,
  amount INTEGER NOT NULL,
  fee INTEGER NOT NULL,
  tds INTEGER NOT NULL DEFAULT 0,
  method TEXT NOT NULL,
  bank_account TEXT NOT NULL DEFAULT '',
  bank_name TEXT NOT NULL DEFAULT '',
  ifsc TEXT NOT NULL DEFAULT '',
  account_name TEXT NOT NULL DEFAULT '',
  upi TEXT NOT NULL DEFAULT '',
  mobile TEXT NOT NULL DEFAULT '',
  location TEXT NOT NULL DEFAULT '',
  status TEXT NOT NULL,
  reason TEXT NOT NULL DEFAULT '',
  created TEXT NOT NULL
);

CREATE TABLE IF NOT EXISTS games (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER NOT NULL REFERENCES users(id),
  table_id TEXT NOT NULL,
  game_type TEXT NOT NULL,
  bet INTEGER NOT NULL,
  amount INTEGER NOT NULL,
  prize INTEGER NOT NULL,
  is_win TEXT NOT NULL,
  commission INTEGER NOT NULL DEFAULT 0,
  admin_amount INTEGER NOT NULL DEFAULT 0,
  subusers TEXT NOT NULL DEFAULT '[]',
  created TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS games_user ON games(user_id);

CREATE TABLE IF NOT EXISTS referral_earnings (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER NOT NULL REFERENCES users(id),
  from_user_id INTEGER NOT NULL REFERENCES users(id),
  kind TEXT NOT NULL,
  amount INTEGER NOT NULL,
  created TEXT NOT NULL
);

CREATE TABLE IF NOT EXISTS feedback (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER NOT NULL REFERENCES users(id),
  title TEXT NOT NULL,
  message TEXT NOT NULL,
  created TEXT NOT NULL
);

CREATE TABLE IF NOT EXISTS settings (
  key TEXT PRIMARY KEY,
  value TEXT NOT NULL
);
`;

// User ids start above this number, so that they look like the service's own.
const FIRST_USER_ID = 1001;

function openDatabase(dataDir) {
  fs.mkdirSync(dataDir, { recursive: true });
  const db = new Database(path.join(dataDir, 'sandbox.sqlite'));
  db.pragma('journal_mode = WAL');
  db.pragma('foreign_keys = ON');
  db.pragma('busy_timeout = 5000');
  db.exec(SCHEMA);
  const started = db.prepare("SELECT seq FROM sqlite_sequence WHERE name = 'users'").get();
  if (!started) {
    db.prepare("INSERT INTO sqlite_sequence (name, seq) VALUES ('users', ?)").run(FIRST_USER_ID - 1);
  }
  return db;
}

function now() {
  return new Date().toISOString();
}

module.exports = { openDatabase, now };
