'use strict';
// Reader of multipart/form-data bodies (the picture uploads). Returns the parts
// as { name, filename, contentType, data }, or null when the body is malformed.

function boundaryOf(contentType) {
  const match = /boundary=(?:"([^"]+)"|([^;\s]+))/i.exec(contentType || '');
  return match ? match[1] || match[2] : null;
}

function parseHeaders(text) {
  const headers = {};
  for (const line of text.split('\r\n')) {
    const colon = line.indexOf(':');
    if (colon > 0) headers[line.slice(0, colon).trim().toLowerCase()] = line.slice(colon + 1).trim();
  }
  return headers;
}

function dispositionValue(disposition, key) {
  const match = new RegExp(`(?:^|;)\\s*${key}="([^"]*)"`, 'i').exec(disposition)
    || new RegExp(`(?:^|;)\\s*${key}=([^;\\s]+)`, 'i').exec(disposition);
  return match ? match[1] : null;
}

function parseMultipart(body, contentType) {
  const boundary = boundaryOf(contentType);
  if (!boundary) return null;
  const delimiter = Buffer.from(`--${boundary}`);
  const nextDelimiter = Buffer.from(`\r\n--${boundary}`);
  let position = body.indexOf(delimiter);
  if (position < 0) return null;
  position += delimiter.length;
  const parts = [];
  for (;;) {
    if (body.slice(position, position + 2).toString() === '--') return parts;
    if (body.slice(position, position + 2).toString() !== '\r\n') return null;
    position += 2;
    const headerEnd = body.indexOf('\r\n\r\n', position);
    if (headerEnd < 0) return null;
    const headers = parseHeaders(body.slice(position, headerEnd).toString('utf8'));
    const dataStart = headerEnd + 4;
    const dataEnd = body.indexOf(nextDelimiter, dataStart);
    if (dataEnd < 0) return null;
    const disposition = headers['content-disposition'] || '';
    const name = dispositionValue(disposition, 'name');
    if (name === null) return null;
    parts.push({
      name,
      filename: dispositionValue(disposition, 'filename'),
      contentType: headers['content-type'] || '',
      data: body.slice(dataStart, dataEnd),
    });
    position = dataEnd + nextDelimiter.length;
  }
}

module.exports = { parseMultipart };
