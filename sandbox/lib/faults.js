'use strict';
// Injected faults for time-out and error tests: a delay and/or an HTTP status
// for one request path, on every server of the sandbox, optionally for a
// limited number of requests.

function createFaults() {
  const byPath = new Map();

  return {
    // { path, delayMs, status, count } -> error text or ''.
    set({ path, delayMs = 0, status = 0, count = 0 } = {}) {
      if (typeof path !== 'string' || !path.startsWith('/') || path.startsWith('/admin')) return 'path must start with / and not be an admin path';
      if (!Number.isInteger(delayMs) || delayMs < 0 || delayMs > 3600000) return 'delayMs must be 0 to 3600000';
      if (!Number.isInteger(status) || (status !== 0 && (status < 400 || status > 599))) return 'status must be 0 or 400 to 599';
      if (!Number.isInteger(count) || count < 0) return 'count must be a whole number';
      if (delayMs === 0 && status === 0) byPath.delete(path);
      else byPath.set(path, { delayMs, status, remaining: count || Infinity });
      return '';
    },
    clear(path) {
      if (path) byPath.delete(path);
      else byPath.clear();
    },
    list() {
      return [...byPath.entries()].map(([path, f]) => ({
        path, delayMs: f.delayMs, status: f.status, count: f.remaining === Infinity ? 0 : f.remaining,
      }));
    },
    middleware() {
      return (req, res, next) => {
        const fault = byPath.get(req.path);
        if (!fault) { next(); return; }
        fault.remaining -= 1;
        if (fault.remaining <= 0) byPath.delete(req.path);
        const act = () => {
          if (res.destroyed || res.writableEnded) return;
          if (fault.status) res.status(fault.status).json({ status: 0, success: 0, message: 'Injected server error' });
          else next();
        };
        if (fault.delayMs) {
          const timer = setTimeout(act, fault.delayMs);
          res.on('close', () => clearTimeout(timer));
        } else {
          act();
        }
      };
    },
  };
}

module.exports = { createFaults };
