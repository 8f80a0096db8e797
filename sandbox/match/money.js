'use strict';
// Amounts inside the match servers are whole paise (hundredths of a rupee);
// they come in and go out as decimal texts or numbers ("10", "12.5").

const AMOUNT_PATTERN = /^\d{1,9}(\.\d{1,2})?$/;

// Decimal text or number -> paise, or null when it is not a plain non-negative amount.
function toPaise(value) {
  if (typeof value === 'number') {
    if (!Number.isFinite(value) || value < 0 || value >= 1e9) return null;
    return Math.round(value * 100);
  }
  if (typeof value !== 'string' || !AMOUNT_PATTERN.test(value.trim())) return null;
  const [whole, fraction = ''] = value.trim().split('.');
  return Number(whole) * 100 + Number(fraction.padEnd(2, '0'));
}

// Paise -> shortest decimal text ("10", "12.5", "0.25").
function paiseText(paise) {
  const whole = Math.floor(paise / 100);
  const cents = paise % 100;
  if (cents === 0) return String(whole);
  return `${whole}.${String(cents).padStart(2, '0').replace(/0$/, '')}`;
}

// Paise -> JSON number in rupees.
function paiseNumber(paise) {
  return paise / 100;
}

// What the winner of a table receives: all entries less the commission percentage.
function prizeOf(entryPaise, seats, commissionPercent) {
  const pot = entryPaise * seats;
  return pot - Math.ceil((pot * commissionPercent) / 100);
}

module.exports = { toPaise, paiseText, paiseNumber, prizeOf };
