'use strict';
// Moves36 dice lists: every player of a table throws the same fixed list of
// faces. The list travels in each player's own entry as `dv`: the faces joined
// with commas, each character XOR-ed with the player's user id (repeated), the
// bytes in Base64. The phone reverses this with its own user id.

function makeDiceList(count, random) {
  const list = [];
  for (let i = 0; i < count; i += 1) list.push(1 + Math.floor(random() * 6));
  return list;
}

function xorWithKey(bytes, key) {
  if (key.length === 0) return bytes;
  return bytes.map((byte, i) => (byte ^ key.charCodeAt(i % key.length)) & 0xff);
}

function encodeDiceList(faces, key) {
  const text = faces.join(',');
  const bytes = Array.from(text, (ch) => ch.charCodeAt(0));
  return Buffer.from(xorWithKey(bytes, String(key))).toString('base64');
}

function decodeDiceList(dv, key) {
  const bytes = xorWithKey(Array.from(Buffer.from(String(dv), 'base64')), String(key));
  const text = String.fromCharCode(...bytes);
  return text === '' ? [] : text.split(',').map((piece) => Number.parseInt(piece, 10));
}

module.exports = { makeDiceList, encodeDiceList, decodeDiceList };
