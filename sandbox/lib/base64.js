'use strict';
// Base64 pictures arrive in JSON bodies and in url-encoded forms. A form whose
// sender left "+" unescaped turns it into a space; Base64 has no spaces, so a
// space is put back as "+" and line breaks are dropped.

function decodeBase64(text) {
  return Buffer.from(String(text || '').replace(/ /g, '+').replace(/[\r\n\t]/g, ''), 'base64');
}

module.exports = { decodeBase64 };
