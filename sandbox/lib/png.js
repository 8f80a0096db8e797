'use strict';
// Small PNG pictures drawn in code (banners, the static menu banner, QR stand-in),
// so that the sandbox ships no binary files.

const zlib = require('node:zlib');

const CRC_TABLE = (() => {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; n += 1) {
    let c = n;
    for (let k = 0; k < 8; k += 1) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
})();

function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = CRC_TABLE[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

// pixel(x, y) -> [r, g, b]; returns the PNG file bytes (8-bit RGB).
function encodePng(width, height, pixel) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;
  header[9] = 2;
  const rows = Buffer.alloc((width * 3 + 1) * height);
  let offset = 0;
  for (let y = 0; y < height; y += 1) {
    rows[offset++] = 0;
    for (let x = 0; x < width; x += 1) {
      const [r, g, b] = pixel(x, y);
      rows[offset++] = r;
      rows[offset++] = g;
      rows[offset++] = b;
    }
  }
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(rows)),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

// A horizontal banner: two colours in diagonal stripes with a lighter frame.
function stripedBanner(width, height, [a, b]) {
  return encodePng(width, height, (x, y) => {
    if (x < 4 || y < 4 || x >= width - 4 || y >= height - 4) return [250, 250, 250];
    return Math.floor((x + y) / 24) % 2 === 0 ? a : b;
  });
}

// Integer hash, spreads neighbouring inputs over unrelated outputs.
function mix(n) {
  let h = Math.imul(n ^ (n >>> 16), 0x45d9f3b);
  h = Math.imul(h ^ (h >>> 16), 0x45d9f3b);
  return (h ^ (h >>> 16)) >>> 0;
}

// A square of black and white cells that looks like a code to scan.
function checkerCode(size, seed) {
  const cells = 21;
  const cell = Math.floor(size / cells);
  return encodePng(cells * cell, cells * cell, (x, y) => {
    const cx = Math.floor(x / cell);
    const cy = Math.floor(y / cell);
    const u = cx < 7 ? cx : cx - (cells - 7);
    const v = cy < 7 ? cy : cy - (cells - 7);
    const corner = u >= 0 && u < 7 && v >= 0 && v < 7 && !(cx >= cells - 7 && cy >= cells - 7);
    const on = corner
      ? u === 0 || u === 6 || v === 0 || v === 6 || (u >= 2 && u <= 4 && v >= 2 && v <= 4)
      : (mix(cx * 64 + cy + seed * 4096) & 1) === 0;
    return on ? [0, 0, 0] : [255, 255, 255];
  });
}

function isPng(bytes) {
  return Buffer.isBuffer(bytes) && bytes.length > 8
    && bytes.subarray(0, 8).equals(Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]));
}

function isJpeg(bytes) {
  return Buffer.isBuffer(bytes) && bytes.length > 3 && bytes[0] === 0xff && bytes[1] === 0xd8 && bytes[2] === 0xff;
}

module.exports = { encodePng, stripedBanner, checkerCode, isPng, isJpeg, crc32 };
