'use strict';
// The public web site: the rules, terms and privacy pages, the share landing
// page and the pictures the client shows (menu banner, banners, QR code), and
// a default avatar where the social network's pictures would be.

const express = require('express');
const { page } = require('../lib/http_util');
const { encodePng, stripedBanner, checkerCode } = require('../lib/png');

const PAGES = {
  '/': ['Ludo', `<p>Play Ludo with friends and players across India: Classic, Timer, 36 Moves and One Token games,
private rooms and tournaments.</p>
<ul><li><a href="/howtoplay.html">How to play</a></li><li><a href="/gamerules.html">Game rules</a></li>
<li><a href="/terms-condition.html">Terms and conditions</a></li><li><a href="/privacy-policy.html">Privacy policy</a></li></ul>
<p>Contact us: support@ludo.example</p>`],
  '/terms-condition.html': ['Terms and conditions', `<p>You must be 18 or older and resident in a state where
skill games for money are allowed. Entry fees are taken from your deposit balance first, then from your winnings.
Winnings can be withdrawn to your own bank account or UPI id after your identity documents are approved.
Accounts that cheat, collude or use more than one account are blocked.</p>`],
  '/privacy-policy.html': ['Privacy policy', `<p>We keep your mobile number, your game results and, for
withdrawals, your identity documents and bank details. Identity and bank numbers are stored encrypted and are
used only to verify you and to pay you. We never sell your data.</p>`],
  '/howtoplay.html': ['How to play', `<p>Pick a game and an entry fee. Roll the dice on your turn, tap a token to
move it. A six brings a token out of its yard and gives another roll. Land on an opponent to send it home.
Bring all your tokens home first to win the prize.</p>`],
  '/gamerules.html': ['Game rules', `<ol><li>Each turn lasts 16 seconds; a missed turn costs a life.</li>
<li>Safe cells protect tokens from capture.</li><li>Timer games end when the clock runs out; the highest score
wins.</li><li>In 36 Moves every player gets the same dice values.</li><li>In One Token the first token home wins.</li></ol>`],
};

function pictures() {
  return {
    '/sb.png': stripedBanner(720, 240, [[183, 28, 28], [255, 193, 7]]),
    '/banner1.png': stripedBanner(600, 200, [[25, 118, 210], [144, 202, 249]]),
    '/banner2.png': stripedBanner(600, 200, [[56, 142, 60], [165, 214, 167]]),
    '/banner3.png': stripedBanner(600, 200, [[123, 31, 162], [206, 147, 216]]),
    '/leaderboard.png': stripedBanner(720, 200, [[255, 160, 0], [255, 236, 179]]),
    '/upi-qr.png': checkerCode(252, 7),
  };
}

// Stand-in for the social network's picture host: "/" + social id + "/picture".
function avatar() {
  return encodePng(128, 128, (x, y) => {
    const dx = x - 64;
    const head = dx * dx + (y - 48) * (y - 48) < 22 * 22;
    const body = y > 78 && dx * dx + (y - 128) * (y - 128) < 46 * 46;
    return head || body ? [255, 255, 255] : [96, 125, 139];
  });
}

function webRoutes() {
  const router = express.Router();
  for (const [path, [title, body]] of Object.entries(PAGES)) {
    const html = page(title, body);
    router.get(path, (req, res) => res.type('html').send(html));
  }
  for (const [path, bytes] of Object.entries(pictures())) {
    router.get(path, (req, res) => res.type('image/png').send(bytes));
  }
  const face = avatar();
  router.get(/^\/[A-Za-z0-9_.-]{0,64}\/picture$/, (req, res) => res.type('image/png').send(face));
  return router;
}

module.exports = { webRoutes };
