'use strict';
// Request bodies: the client sends JSON, url-encoded forms and multipart forms,
// sometimes JSON without a JSON content type. Every form is turned into
// req.body (field -> text) and, for multipart, req.files (field -> part).

const express = require('express');
const { parseMultipart } = require('./multipart');

// Bodies are small except the uploads of pictures: identity documents, the
// screenshot of a manual payment and the profile picture.
const BODY_LIMIT = 64 * 1024;
const UPLOAD_LIMIT = 10 * 1024 * 1024;
const UPLOAD_PATHS = new Set(['/PhpApis/index.php/Kyc/addKyc', '/paymentRequest', '/updateimage']);

function looksLikeJson(text) {
  const start = text.trimStart()[0];
  return start === '{' || start === '[';
}

function parseBody(req) {
  const raw = Buffer.isBuffer(req.body) ? req.body : Buffer.alloc(0);
  const type = (req.headers['content-type'] || '').toLowerCase();
  req.files = {};
  if (raw.length === 0) return {};
  if (type.startsWith('multipart/form-data')) {
    const parts = parseMultipart(raw, req.headers['content-type']);
    if (!parts) throw new Error('malformed multipart body');
    const fields = {};
    for (const part of parts) {
      if (part.filename !== null) req.files[part.name] = part;
      else fields[part.name] = part.data.toString('utf8');
    }
    return fields;
  }
  const text = raw.toString('utf8');
  if (type.startsWith('application/x-www-form-urlencoded') && !looksLikeJson(text)) {
    return Object.fromEntries(new URLSearchParams(text));
  }
  if (type.includes('json') || looksLikeJson(text)) {
    const value = JSON.parse(text);
    if (value === null || typeof value !== 'object' || Array.isArray(value)) throw new Error('body is not a JSON object');
    return value;
  }
  return Object.fromEntries(new URLSearchParams(text));
}

// log: where refusals of oversize bodies are noted.
function bodyParser(log) {
  const small = express.raw({ type: () => true, limit: BODY_LIMIT });
  const upload = express.raw({ type: () => true, limit: UPLOAD_LIMIT });
  return (req, res, next) => (UPLOAD_PATHS.has(req.path) ? upload : small)(req, res, (error) => {
    if (error) {
      // 413 for a body over the limit; its size is all the log shows of it.
      if (error.status === 413 && log) log.info(`body of ${req.method} ${req.path} refused: over ${error.limit} bytes`);
      res.status(error.status || 400).json({ status: 0, success: 0, message: 'Request body not accepted' });
      return;
    }
    try {
      req.body = parseBody(req);
    } catch {
      res.status(400).json({ status: 0, success: 0, message: 'Request body not readable' });
      return;
    }
    next();
  });
}

module.exports = { bodyParser, BODY_LIMIT, UPLOAD_LIMIT };
