'use strict';
// Caps on how often one sender may do one thing: at most `max` times within
// any `windowMs`. A request over the cap is dropped. Drops are logged, but
// at most one line per key and window (with how many were dropped since the
// last line), so that a flood does not become a flood of log lines.

// Defaults, per server; `limits` of startMatchServers overrides them.
const LIMITS = {
  chat: { max: 3, windowMs: 1000 }, // "sendMessage" lines ("m"), per seat
  gift: { max: 3, windowMs: 1000 }, // "sendMessage" gifts ("c"), per seat
  joinRequest: { max: 6, windowMs: 10000 }, // "sendJoinRequest", per user
};

// Keys not seen for a window are forgotten once this many are held.
const SWEEP_AT = 5000;

class RateLimit {
  constructor(name, { max, windowMs }, { log, clock = Date.now } = {}) {
    this.name = name;
    this.max = max;
    this.windowMs = windowMs;
    this.log = log;
    this.clock = clock;
    this.keys = new Map(); // key -> { times: [ms...], dropped, reportedAt }
  }

  // True when `key` may act now (the act is counted); `who` names the sender in the log.
  allow(key, who) {
    const now = this.clock();
    let entry = this.keys.get(key);
    if (!entry) {
      if (this.keys.size >= SWEEP_AT) this.sweep(now);
      entry = { times: [], dropped: 0, reportedAt: -Infinity };
      this.keys.set(key, entry);
    }
    while (entry.times.length > 0 && entry.times[0] <= now - this.windowMs) entry.times.shift();
    if (entry.times.length < this.max) {
      entry.times.push(now);
      return true;
    }
    entry.dropped += 1;
    if (now - entry.reportedAt >= this.windowMs) {
      this.log.info(`${this.name} of ${who} over ${this.max} per ${this.windowMs} ms: ${entry.dropped} dropped`);
      entry.dropped = 0;
      entry.reportedAt = now;
    }
    return false;
  }

  sweep(now) {
    for (const [key, entry] of this.keys) {
      const last = entry.times[entry.times.length - 1] ?? -Infinity;
      if (last <= now - this.windowMs && entry.reportedAt <= now - this.windowMs) this.keys.delete(key);
    }
  }
}

// The limits of one server: defaults with `given` ({chat, gift, joinRequest}) over them.
function createLimits(given = {}, { log, clock } = {}) {
  const limit = (name, label) => new RateLimit(label, { ...LIMITS[name], ...(given[name] || {}) }, { log, clock });
  return {
    chat: limit('chat', 'chat'),
    gift: limit('gift', 'gifts'),
    joinRequest: limit('joinRequest', 'join requests'),
  };
}

module.exports = { RateLimit, createLimits, LIMITS };
