'use strict';
// Small helpers shared by the route modules.

// A request member as trimmed text ('' when absent or null), at most `limit` characters.
function field(body, key, limit = 200) {
  const value = body ? body[key] : undefined;
  if (value === null || value === undefined) return '';
  if (typeof value === 'object') return '';
  return String(value).trim().slice(0, limit);
}

function isLoopback(address) {
  if (!address) return false;
  const plain = address.startsWith('::ffff:') ? address.slice(7) : address;
  return plain === '::1' || /^127\.\d{1,3}\.\d{1,3}\.\d{1,3}$/.test(plain);
}

// True when a browser says the request comes from a page of another origin
// than `own` (the origins of the server itself); requests without an Origin
// (programs, same-origin GETs) are not from another site.
function fromAnotherSite(req, own) {
  const origin = req.headers.origin;
  if (origin !== undefined && !own.includes(String(origin).toLowerCase())) return true;
  return req.headers['sec-fetch-site'] === 'cross-site';
}

function escapeHtml(text) {
  return String(text).replace(/[&<>"']/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' }[c]));
}

// A plain HTML page; `body` is trusted markup built by the caller with escapeHtml.
function page(title, body) {
  return `<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<title>${escapeHtml(title)}</title>
<style>body{font-family:sans-serif;max-width:40em;margin:2em auto;padding:0 1em;line-height:1.5;color:#222}
h1{color:#b71c1c}button{font-size:1.1em;padding:.5em 1.5em}</style></head>
<body><h1>${escapeHtml(title)}</h1>
${body}
</body></html>
`;
}

module.exports = { field, isLoopback, fromAnotherSite, escapeHtml, page };
