'use strict';
// Server-side settings that the admin interface may change: version, maintenance,
// notice, banners, links, payment and withdrawal rules, rewards. Only changed
// values are stored; everything else falls back to its default.

const { toPaise } = require('./money');

function isAmount(value) { return typeof value === 'string' && toPaise(value) !== null; }
function isCount(value) { return Number.isInteger(value) && value >= 0 && value <= 1000000; }
function isText(value) { return typeof value === 'string' && value.length <= 2000; }

function isBannerList(value) {
  return Array.isArray(value) && value.length <= 20 && value.every((b) =>
    b && isText(b.banner_image) && isText(b.banner_url) && isText(b.banner_tt || ''));
}

function isLinks(value) {
  return value && ['facebook_url', 'youtube_url', 'instagram_url', 'telegram_url'].every((k) => isText(value[k]));
}

function definitions(options) {
  return {
    version: { initial: options.gameVersion, valid: (v) => isText(v) && v.length > 0 },
    maintenance: { initial: 'No', valid: (v) => v === 'Yes' || v === 'No' },
    maintenanceMsg: { initial: 'The game is under maintenance, please come back later.', valid: isText },
    spinWheelTimer: { initial: 1440, valid: isCount },
    notice: { initial: 'Welcome to Ludo! Invite your friends and earn rewards.', valid: isText },
    // Picture and link addresses starting with "/" are pages of the web site.
    banners: {
      initial: [
        { banner_id: 1, banner_image: '/banner1.png', banner_tt: 'Play and win', banner_url: '/howtoplay.html' },
        { banner_id: 2, banner_image: '/banner2.png', banner_tt: 'Game rules', banner_url: '/gamerules.html' },
        { banner_id: 3, banner_image: '/banner3.png', banner_tt: 'Refer and earn', banner_url: '/' },
      ],
      valid: isBannerList,
    },
    socialLinks: {
      initial: {
        facebook_url: '/#whatsapp', youtube_url: '/#youtube', instagram_url: '/#instagram', telegram_url: '/#telegram',
      },
      valid: isLinks,
    },
    gatewayMode: { initial: 'gateway', valid: (v) => v === 'gateway' || v === 'manual' },
    manualUpiId: { initial: 'ludo.sandbox@upi', valid: (v) => isText(v) && v.includes('@') },
    minWithdraw: { initial: '100', valid: isAmount },
    maxWithdraw: { initial: '10000', valid: isAmount },
    perDayWithdraw: { initial: 3, valid: isCount },
    signupBonus: { initial: '0', valid: isAmount },
    referralReward: { initial: '10', valid: isAmount },
    referralGameReward: { initial: '1', valid: isAmount },
    adminPercent: { initial: 10, valid: (v) => isCount(v) && v <= 100 },
  };
}

function createSiteSettings(db, options) {
  const defs = definitions(options);
  const read = db.prepare('SELECT value FROM settings WHERE key = ?');
  const write = db.prepare('INSERT INTO settings (key, value) VALUES (?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value');

  return {
    get(key) {
      const def = defs[key];
      if (!def) throw new Error(`unknown setting ${key}`);
      const row = read.get(key);
      return row ? JSON.parse(row.value) : def.initial;
    },
    // Sets several values at once; returns an error text, or '' when all were stored.
    update(values) {
      for (const [key, value] of Object.entries(values || {})) {
        const def = defs[key];
        if (!def) return `unknown setting ${key}`;
        if (!def.valid(value)) return `invalid value for ${key}`;
      }
      db.transaction(() => {
        for (const [key, value] of Object.entries(values)) write.run(key, JSON.stringify(value));
      })();
      return '';
    },
    all() {
      return Object.fromEntries(Object.keys(defs).map((key) => [key, this.get(key)]));
    },
  };
}

module.exports = { createSiteSettings };
