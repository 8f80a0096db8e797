'use strict';
// Request bodies: the client sends JSON, url-encoded forms and multipart forms,
// sometimes JSON without a JSON content type. Every form is turned into
// req.body (field -> text) and, for multipart, req.files (field -> part).

const express = require('express');
const { parseMultipart } = require('./multipart');

const BODY_LIMIT = '40mb';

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

function bodyParser() {
  const raw = express.raw({ type: () => true, limit: BODY_LIMIT });
  return (req, res, next) => raw(req, res, (error) => {
    if (error) {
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

module.exports = { bodyParser };
