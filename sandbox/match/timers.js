'use strict';
// A set of named timers owned by one table or tournament: starting a timer
// under a name replaces the previous one, and clearAll() stops everything so a
// finished table leaves nothing running. Errors thrown by a callback are
// logged instead of reaching the process.

class Timers {
  constructor(log) {
    this.log = log;
    this.handles = new Map();
  }

  guard(name, fn) {
    return () => {
      try {
        fn();
      } catch (error) {
        this.log.error(`timer ${name} failed: ${error.stack || error}`);
      }
    };
  }

  after(name, ms, fn) {
    this.clear(name);
    const handle = setTimeout(() => {
      this.handles.delete(name);
      this.guard(name, fn)();
    }, Math.max(0, ms));
    this.handles.set(name, { handle, repeat: false });
  }

  every(name, ms, fn) {
    this.clear(name);
    const handle = setInterval(this.guard(name, fn), Math.max(1, ms));
    this.handles.set(name, { handle, repeat: true });
  }

  clear(name) {
    const entry = this.handles.get(name);
    if (!entry) return;
    if (entry.repeat) clearInterval(entry.handle);
    else clearTimeout(entry.handle);
    this.handles.delete(name);
  }

  has(name) {
    return this.handles.has(name);
  }

  clearAll() {
    for (const name of [...this.handles.keys()]) this.clear(name);
  }
}

module.exports = { Timers };
