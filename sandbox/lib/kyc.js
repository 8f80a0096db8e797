'use strict';
// Identity details: Aadhaar or PAN with their pictures, and the payout bank
// account. Identity and account numbers are sealed at rest; document pictures
// are sealed too and reachable only through an unguessable address.

const { now } = require('./db');
const { randomToken } = require('./secrets');
const { isPng, isJpeg } = require('./png');
const { decodeBase64 } = require('./base64');

const MAX_PICTURE_BYTES = 10 * 1024 * 1024;
const VERIFIED = 'Verified';
const REJECTED = 'Rejected';
const PENDING = 'Pending';

const ITEMS = {
  aadhaar: { status: 'aadhaar_status', reason: 'aadhaar_reason' },
  pan: { status: 'pan_status', reason: 'pan_reason' },
  bank: { status: 'bank_status', reason: 'bank_reason' },
};

function isAadhaar(text) { return /^\d{12}$/.test(text); }
function isPan(text) {
  return text.length === 10 && /[A-Za-z]{5}/.test(text) && /[0-9]{4}/.test(text) && /[A-Za-z]/.test(text);
}
function isAccountNo(text) { return /^\d{6,20}$/.test(text); }

function decodePicture(base64) {
  if (typeof base64 !== 'string' || base64.length === 0) return null;
  const bytes = decodeBase64(base64);
  if (bytes.length > MAX_PICTURE_BYTES) return null;
  return isPng(bytes) || isJpeg(bytes) ? bytes : null;
}

// Only the last four characters of an identity number are shown back.
function mask(text) {
  return text.length <= 4 ? text : `${'X'.repeat(text.length - 4)}${text.slice(-4)}`;
}

function createKyc(db, { secrets, urls }) {
  const q = {
    get: db.prepare('SELECT * FROM kyc WHERE user_id = ?'),
    ensure: db.prepare('INSERT OR IGNORE INTO kyc (user_id, updated) VALUES (?, ?)'),
    document: db.prepare('INSERT INTO documents (token, user_id, kind, sealed, created) VALUES (?, ?, ?, ?, ?)'),
    readDocument: db.prepare('SELECT * FROM documents WHERE token = ?'),
  };

  function row(userId) {
    return q.get.get(userId) || null;
  }

  function storePicture(userId, kind, bytes) {
    const token = randomToken(24);
    q.document.run(token, userId, kind, secrets.sealBytes(bytes), now());
    return token;
  }

  function set(userId, fields) {
    const columns = Object.keys(fields);
    const sql = `UPDATE kyc SET ${columns.map((c) => `${c} = @${c}`).join(', ')}, updated = @updated WHERE user_id = @id`;
    db.prepare(sql).run({ ...fields, updated: now(), id: userId });
  }

  const kyc = {
    VERIFIED,
    REJECTED,
    PENDING,

    // "Verified" once the mobile, one identity document and the bank account are approved.
    status(user) {
      const r = row(user.id);
      if (!r) return PENDING;
      const documentOk = r.aadhaar_status === VERIFIED || r.pan_status === VERIFIED;
      if (user.is_verified && documentOk && r.bank_status === VERIFIED) return VERIFIED;
      if ([r.aadhaar_status, r.pan_status, r.bank_status].includes(REJECTED)) return REJECTED;
      return PENDING;
    },

    isApproved(user) { return kyc.status(user) === VERIFIED; },

    // The bank account on record, numbers opened, or null.
    bank(userId) {
      const r = row(userId);
      if (!r || !r.acc_no) return null;
      return {
        accountNo: secrets.open(r.acc_no), bankName: r.bank_name, ifsc: r.ifsc,
        holder: r.acc_holder, city: r.bank_city, status: r.bank_status || PENDING,
      };
    },

    // The details answer's data member.
    details(user) {
      const r = row(user.id) || {};
      const data = {
        kyc_status: kyc.status(user),
        adharCard_no: r.aadhaar_no ? mask(secrets.open(r.aadhaar_no)) : '',
        adharUserName: r.aadhaar_name || '',
        panCard_no: r.pan_no ? mask(secrets.open(r.pan_no)) : '',
        panUserName: r.pan_name || '',
        adharFron_img: r.aadhaar_front ? kyc.documentUrl(r.aadhaar_front) : '',
        adharBack_img: r.aadhaar_back ? kyc.documentUrl(r.aadhaar_back) : '',
        pan_img: r.pan_image ? kyc.documentUrl(r.pan_image) : '',
        bank_name: r.bank_name || '',
        accno: r.acc_no ? secrets.open(r.acc_no) : '',
        ifsc: r.ifsc || '',
        bank_city: r.bank_city || '',
        acc_holderName: r.acc_holder || '',
        is_mobileVerified: user.is_verified ? 'Yes' : 'No',
        aadharRejectionReason: r.aadhaar_reason || '',
        panRejectionReason: r.pan_reason || '',
        bankRejectionReason: r.bank_reason || '',
      };
      // Items never submitted carry no status member.
      if (r.aadhaar_status) data.is_aadharVerified = r.aadhaar_status;
      if (r.pan_status) data.is_panVerified = r.pan_status;
      if (r.bank_status) data.is_bankVerified = r.bank_status;
      return data;
    },

    documentUrl(token) {
      return urls.backoffice(`/PhpApis/index.php/Kyc/document/${token}`);
    },

    document(token) {
      if (!/^[0-9a-f]{48}$/.test(token || '')) return null;
      const doc = q.readDocument.get(token);
      return doc ? secrets.openBytes(doc.sealed) : null;
    },

    // Files what an addKyc body carries; returns an error text or ''.
    submit(user, body) {
      const field = (k) => (body[k] === null || body[k] === undefined ? '' : String(body[k]).trim());
      const changes = {};
      const pictures = [];
      const aadhaarNo = field('aadharNo');
      const panNo = field('panNo').toUpperCase();
      const accNo = field('accno');
      if (!aadhaarNo && !panNo && !accNo) return 'No identity or bank details to submit.';
      if (aadhaarNo) {
        if (!isAadhaar(aadhaarNo)) return 'Please enter valid Aadhaar number.';
        const front = decodePicture(body.aadharFrontImg);
        const back = decodePicture(body.aadharBackImg);
        if (!front || !back) return 'Please upload the front and back pictures of your Aadhaar card.';
        Object.assign(changes, {
          aadhaar_no: secrets.seal(aadhaarNo), aadhaar_name: field('aadharUserName').slice(0, 100),
          aadhaar_status: PENDING, aadhaar_reason: '',
        });
        pictures.push(['aadhaar_front', 'aadhaar_front', front], ['aadhaar_back', 'aadhaar_back', back]);
      }
      if (panNo) {
        if (!isPan(panNo)) return 'Please enter valid PAN number.';
        const picture = decodePicture(body.panImg);
        if (!picture) return 'Please upload the picture of your PAN card.';
        Object.assign(changes, {
          pan_no: secrets.seal(panNo), pan_name: field('panUserName').slice(0, 100), pan_status: PENDING, pan_reason: '',
        });
        pictures.push(['pan_image', 'pan', picture]);
      }
      if (accNo) {
        if (!user.is_verified) return 'Please verify your mobile number.';
        if (!isAccountNo(accNo)) return 'Please enter valid account no.';
        const holder = field('accHolderName');
        const ifsc = field('ifsc').toUpperCase();
        const bankName = field('bankName');
        if (holder.length <= 5 || holder.length > 100) return 'Please enter valid account holder name.';
        if (ifsc.length < 6 || ifsc.length > 11) return 'Please enter valid IFSC code.';
        if (!bankName || bankName.length > 100) return 'Please enter valid bank name.';
        Object.assign(changes, {
          acc_no: secrets.seal(accNo), acc_holder: holder, ifsc, bank_name: bankName,
          bank_city: field('bankCity').slice(0, 100), bank_status: PENDING, bank_reason: '',
        });
      }
      db.transaction(() => {
        q.ensure.run(user.id, now());
        for (const [column, kind, bytes] of pictures) changes[column] = storePicture(user.id, kind, bytes);
        set(user.id, changes);
      })();
      return '';
    },

    // Admin decision on one item; returns an error text or ''.
    decide(userId, item, approve, reason = '') {
      const columns = ITEMS[item];
      if (!columns) return 'item must be aadhaar, pan or bank';
      const r = row(userId);
      if (!r || !r[columns.status]) return `no ${item} details submitted`;
      set(userId, {
        [columns.status]: approve ? VERIFIED : REJECTED,
        [columns.reason]: approve ? '' : String(reason || 'Details could not be verified').slice(0, 300),
      });
      return '';
    },

    // Statuses without numbers, for the admin view.
    summary(userId) {
      const r = row(userId);
      if (!r) return {};
      return { aadhaar: r.aadhaar_status, pan: r.pan_status, bank: r.bank_status };
    },
  };
  return kyc;
}

module.exports = { createKyc, isAadhaar, isPan, mask };
