'use strict';
// The sandbox's own log: one line per event on stdout. Request bodies never
// reach it; the only secret written here is the one-time code, which stands in
// for the SMS a real deployment would send.

function createLog({ quiet = false, write = (line) => process.stdout.write(`${line}\n`) } = {}) {
  const stamp = () => new Date().toISOString();
  return {
    info(text) { write(`${stamp()} info ${text}`); },
    error(text) { write(`${stamp()} error ${text}`); },
    request(text) { if (!quiet) write(`${stamp()} http ${text}`); },
  };
}

// Shows only the last four digits of a mobile number.
function maskMobile(mobile) {
  const text = String(mobile || '');
  return text.length <= 4 ? text : `${'x'.repeat(text.length - 4)}${text.slice(-4)}`;
}

module.exports = { createLog, maskMobile };
