// The browser's storage for the game: its progress as one value under one name, replaced whole
// by each write (localStorage.setItem either stores the new value or throws and keeps the old
// one), a damaged value kept aside under a second name, and the analytics events as a bounded
// list. Answers: 0 stored, 1 denied (a private window, storage switched off), 2 full.

export const OK = 0, DENIED = 1, FULL = 2;

function answerOf(e) {
  const full = e && (e.name === 'QuotaExceededError' || e.name === 'NS_ERROR_DOM_QUOTA_REACHED' ||
                     e.code === 22 || e.code === 1014);
  return full ? FULL : DENIED;
}

export class PageStorage {
  constructor(prefix) {
    this.prefix = prefix;
    this.area = null;
    try {
      this.area = prefix ? window.localStorage : null;
    } catch {
      this.area = null;  // some browsers throw on the mere look at localStorage
    }
  }

  name(what) { return `${this.prefix}.${what}`; }

  // { answer, value } with value null when nothing was stored yet.
  read(what) {
    if (!this.area) return { answer: DENIED, value: null };
    try {
      return { answer: OK, value: this.area.getItem(this.name(what)) };
    } catch (e) {
      return { answer: answerOf(e), value: null };
    }
  }

  write(what, value) {
    if (!this.area) return DENIED;
    try {
      this.area.setItem(this.name(what), value);
      return OK;
    } catch (e) {
      return answerOf(e);
    }
  }
}

// Analytics events, newest last, at most `limit` of them: the oldest go first.
export class EventLog {
  constructor(storage, limit = 500) {
    this.storage = storage;
    this.limit = limit;
    this.failed = false;
  }

  read() {
    const { value } = this.storage.read('events');
    if (!value) return [];
    try {
      const list = JSON.parse(value);
      return Array.isArray(list) ? list : [];
    } catch {
      return [];  // damaged: begun again
    }
  }

  append(lines) {
    if (this.failed || lines.length === 0) return;
    const list = this.read().concat(lines);
    if (list.length > this.limit) list.splice(0, list.length - this.limit);
    this.failed = this.storage.write('events', JSON.stringify(list)) !== OK;
  }
}
