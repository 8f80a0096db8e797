'use strict';
// Calendar periods on the service's clock, India Standard Time (UTC+5:30).
// Times in the database are UTC ISO texts, so a period is an ISO lower bound.

const OFFSET_MS = (5 * 60 + 30) * 60 * 1000;
const MONTHS = ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August',
  'September', 'October', 'November', 'December'];

function localParts(date) {
  const shifted = new Date(date.getTime() + OFFSET_MS);
  return { year: shifted.getUTCFullYear(), month: shifted.getUTCMonth(), day: shifted.getUTCDate() };
}

function startOfDay(date = new Date()) {
  const { year, month, day } = localParts(date);
  return new Date(Date.UTC(year, month, day) - OFFSET_MS).toISOString();
}

function startOfMonth(date = new Date()) {
  const { year, month } = localParts(date);
  return new Date(Date.UTC(year, month, 1) - OFFSET_MS).toISOString();
}

// "January 2025" for the month an ISO time falls in.
function monthLabel(iso) {
  const { year, month } = localParts(new Date(iso));
  return `${MONTHS[month]} ${year}`;
}

// Lower bound of a leaderboard period: "day", "month"; anything else is all time.
function periodStart(duration, date = new Date()) {
  if (duration === 'day') return startOfDay(date);
  if (duration === 'month') return startOfMonth(date);
  return '';
}

module.exports = { startOfDay, startOfMonth, monthLabel, periodStart };
