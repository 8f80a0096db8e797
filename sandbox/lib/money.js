'use strict';
// Balances are kept as whole paise (hundredths of a rupee) in the database and
// travel as decimal texts ("150", "12.5", "0.25").

const AMOUNT_PATTERN = /^\d{1,9}(\.\d{1,2})?$/;

// Decimal text or number -> paise, or null when it is not a plain non-negative amount.
function toPaise(value) {
  if (typeof value === 'number') {
    if (!Number.isFinite(value) || value < 0) return null;
    value = String(Math.round(value * 100) / 100);
  }
  if (typeof value !== 'string') return null;
  const text = value.trim();
  if (!AMOUNT_PATTERN.test(text)) return null;
  const [whole, fraction = ''] = text.split('.');
  return Number(whole) * 100 + Number(fraction.padEnd(2, '0'));
}

// Paise -> shortest decimal text.
function toText(paise) {
  const sign = paise < 0 ? '-' : '';
  const abs = Math.abs(paise);
  const whole = Math.floor(abs / 100);
  const cents = abs % 100;
  if (cents === 0) return `${sign}${whole}`;
  const fraction = String(cents).padStart(2, '0').replace(/0$/, '');
  return `${sign}${whole}.${fraction}`;
}

// Paise -> JSON number in rupees.
function toNumber(paise) {
  return paise / 100;
}

module.exports = { toPaise, toText, toNumber };
