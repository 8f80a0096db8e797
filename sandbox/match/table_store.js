'use strict';
// The tables in play, kept on disk so that a match server killed in the middle
// of a match can take its tables up again when it starts on the same data
// directory: `DIR/match_tables.sqlite`, opened with better-sqlite3.
//
// live_tables   one row per started table: its latest snapshot (JSON), written
//               synchronously after every change, before the phones hear of it.
// money_steps   one row per account call a match makes (an entry taken, a
//               refund, a prize, a recorded result), keyed by the match and the
//               step. A row is written before the call ('begun') and completed
//               after it ('done', with the call's result). A step that has a row
//               is never made again, so money moves at most once per step even
//               when the process dies half-way through a settlement.
//
// A table's row and its steps go together when the table closes. Every
// statement is prepared with bound parameters.
//
// One process at a time keeps tables in a directory: the servers hold an
// exclusive lock on DIR/match_tables.lock while they run (the system drops it
// when the process ends, however it ends), so a second process on the same
// directory cannot play or settle the same tables.

const fs = require('node:fs');
const path = require('node:path');
const Database = require('better-sqlite3');

const FILE_NAME = 'match_tables.sqlite';
const LOCK_NAME = 'match_tables.lock';

// Holds the directory's lock until the returned connection is closed.
function lockDirectory(dataDir) {
  const lock = new Database(path.join(dataDir, LOCK_NAME), { timeout: 0 });
  try {
    lock.exec('BEGIN EXCLUSIVE');
  } catch (error) {
    lock.close();
    if (error.code === 'SQLITE_BUSY') throw new Error(`another match server process keeps its tables in ${dataDir}`);
    throw error;
  }
  return lock;
}

const SCHEMA = `
CREATE TABLE IF NOT EXISTS live_tables (
  server TEXT NOT NULL,
  table_id TEXT NOT NULL,
  match_id TEXT NOT NULL UNIQUE,
  snapshot TEXT NOT NULL,
  saved_at INTEGER NOT NULL,
  PRIMARY KEY (server, table_id)
);

CREATE TABLE IF NOT EXISTS money_steps (
  match_id TEXT NOT NULL,
  step TEXT NOT NULL,
  state TEXT NOT NULL CHECK (state IN ('begun', 'done')),
  result TEXT,
  begun_at INTEGER NOT NULL,
  done_at INTEGER,
  PRIMARY KEY (match_id, step)
);
`;

class TableStore {
  constructor(file, lock = null) {
    this.file = file;
    this.lock = lock;
    this.db = new Database(file);
    this.db.pragma('journal_mode = WAL');
    this.db.pragma('synchronous = FULL');
    this.db.pragma('busy_timeout = 5000');
    this.db.exec(SCHEMA);
    const db = this.db;
    this.q = {
      save: db.prepare(`INSERT INTO live_tables (server, table_id, match_id, snapshot, saved_at)
                        VALUES (@server, @tableId, @matchId, @snapshot, @savedAt)
                        ON CONFLICT (server, table_id) DO UPDATE
                        SET match_id = excluded.match_id, snapshot = excluded.snapshot, saved_at = excluded.saved_at`),
      load: db.prepare('SELECT table_id, match_id, snapshot, saved_at FROM live_tables WHERE server = ? ORDER BY saved_at, table_id'),
      removeTable: db.prepare('DELETE FROM live_tables WHERE server = ? AND table_id = ? AND match_id = ?'),
      removeSteps: db.prepare('DELETE FROM money_steps WHERE match_id = ?'),
      serverMatches: db.prepare('SELECT match_id FROM live_tables WHERE server = ?'),
      removeServer: db.prepare('DELETE FROM live_tables WHERE server = ?'),
      step: db.prepare('SELECT state, result FROM money_steps WHERE match_id = ? AND step = ?'),
      steps: db.prepare('SELECT step, state, result FROM money_steps WHERE match_id = ? ORDER BY begun_at, step'),
      begin: db.prepare("INSERT INTO money_steps (match_id, step, state, begun_at) VALUES (?, ?, 'begun', ?)"),
      finish: db.prepare("UPDATE money_steps SET state = 'done', result = ?, done_at = ? WHERE match_id = ? AND step = ? AND state = 'begun'"),
      orphans: db.prepare('SELECT match_id, step, state FROM money_steps WHERE match_id NOT IN (SELECT match_id FROM live_tables)'),
      removeOrphans: db.prepare('DELETE FROM money_steps WHERE match_id NOT IN (SELECT match_id FROM live_tables)'),
    };
    this.removeAll = db.transaction((server, tableId, matchId) => {
      this.q.removeTable.run(server, tableId, matchId);
      this.q.removeSteps.run(matchId);
    });
    this.clearAll = db.transaction((server) => {
      for (const { match_id: matchId } of this.q.serverMatches.all(server)) this.q.removeSteps.run(matchId);
      this.q.removeServer.run(server);
    });
    this.dropOrphans = db.transaction(() => {
      const rows = this.q.orphans.all();
      this.q.removeOrphans.run();
      return rows;
    });
  }

  // --- tables ------------------------------------------------------------------

  save(server, tableId, matchId, snapshot) {
    this.q.save.run({ server, tableId, matchId, snapshot: JSON.stringify(snapshot), savedAt: Date.now() });
  }

  // The saved tables of one server: [{ tableId, matchId, savedAt, snapshot }];
  // `snapshot` is null when the row cannot be read.
  load(server) {
    return this.q.load.all(server).map((row) => {
      let snapshot = null;
      try {
        snapshot = JSON.parse(row.snapshot);
      } catch {
        snapshot = null;
      }
      return { tableId: row.table_id, matchId: row.match_id, savedAt: row.saved_at, snapshot };
    });
  }

  // A closed table: its row and its money steps, in one transaction.
  remove(server, tableId, matchId) {
    this.removeAll(server, tableId, matchId);
  }

  // Clean shut-down of one server: nothing of it is left to take up again.
  clear(server) {
    this.clearAll(server);
  }

  // Money steps whose table is gone (none unless a table was lost between its
  // first step and its first snapshot); they are dropped and returned.
  takeOrphanSteps() {
    return this.dropOrphans().map((row) => ({ matchId: row.match_id, step: row.step, state: row.state }));
  }

  // --- money steps ---------------------------------------------------------------

  // { state: 'begun'|'done', result } or null when the step was never begun.
  step(matchId, step) {
    const row = this.q.step.get(matchId, step);
    return row ? { state: row.state, result: row.result === null ? null : JSON.parse(row.result) } : null;
  }

  steps(matchId) {
    return this.q.steps.all(matchId).map((row) => ({
      step: row.step, state: row.state, result: row.result === null ? null : JSON.parse(row.result),
    }));
  }

  beginStep(matchId, step) {
    this.q.begin.run(matchId, step, Date.now());
  }

  finishStep(matchId, step, result) {
    this.q.finish.run(JSON.stringify(result ?? null), Date.now(), matchId, step);
  }

  close() {
    if (this.db.open) this.db.close();
    if (this.lock && this.lock.open) this.lock.close();
  }
}

// `lock`: take the directory's lock first (the servers do; a reader such as a
// test looking at the saved tables does not).
function openTableStore(dataDir, { lock = false } = {}) {
  fs.mkdirSync(dataDir, { recursive: true });
  const held = lock ? lockDirectory(dataDir) : null;
  try {
    return new TableStore(path.join(dataDir, FILE_NAME), held);
  } catch (error) {
    if (held) held.close();
    throw error;
  }
}

module.exports = { openTableStore, TableStore, FILE_NAME, LOCK_NAME };
