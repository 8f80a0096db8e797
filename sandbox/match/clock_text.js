'use strict';
// Date and time texts of the tournament server, in the server's local time:
// the current time as "3/14/2024, 5:07:09 PM" and a round start as the date
// "2024-03-14" and the 24-hour time "17:07:09".

const two = (n) => String(n).padStart(2, '0');

function serverTimeText(ms) {
  const d = new Date(ms);
  const hours = d.getHours();
  const hour12 = hours % 12 === 0 ? 12 : hours % 12;
  const half = hours < 12 ? 'AM' : 'PM';
  return `${d.getMonth() + 1}/${d.getDate()}/${d.getFullYear()}, ${hour12}:${two(d.getMinutes())}:${two(d.getSeconds())} ${half}`;
}

function dateText(ms) {
  const d = new Date(ms);
  return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}`;
}

function timeText(ms) {
  const d = new Date(ms);
  return `${two(d.getHours())}:${two(d.getMinutes())}:${two(d.getSeconds())}`;
}

module.exports = { serverTimeText, dateText, timeText };
