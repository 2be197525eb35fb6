// capsort.wasm in the page: its WASI (the data files in memory, its log on the console), the
// page's services it imports (module "capsort"), and the calls the page makes into it.
import WASI from './wasi/wasi.js';
import { File, OpenFile, ConsoleStdout, PreopenDirectory } from './wasi/fs_mem.js';
import { VERTEX_BYTES } from './presenter.js';

const utf8 = new TextDecoder('utf-8');
const encoder = new TextEncoder();
// ?seed=N deals the same boards on every visit (a reported board played again, the browser
// tests); without it each visit is dealt from the clock.
function seedFromAddress() {
  const asked = Number(new URLSearchParams(location.search).get('seed'));
  return Number.isSafeInteger(asked) && asked > 0 ? asked : Date.now();
}

// Pointer kinds and keys as the game numbers them.
export const POINTER = { down: 0, move: 1, up: 2, cancel: 3 };
export const KEY = { back: 1, left: 2, right: 3, up: 4, down: 5, activate: 6, next: 7, previous: 8 };

// The page's start as marks (performance.mark, read by bench/web/first_frame_profile.mjs). With
// window.capsortTiming set before the page runs, that profile also sums each import's time and
// has chromium profile the game's start and its first turn on their own.
const timing = () => window.capsortTiming === true;
function phase(name, f) {
  performance.mark(`capsort-${name}`);
  if (!timing()) return f();
  console.profile(name);
  try {
    return f();
  } finally {
    console.profileEnd(name);
  }
}
function timed(table) {
  if (!timing()) return table;
  const spent = window.capsortSpent = {};
  return Object.fromEntries(Object.entries(table).map(([name, f]) => [name, (...a) => {
    const t0 = performance.now();
    try {
      return f(...a);
    } finally {
      const e = spent[name] ??= [0, 0];
      e[0] += performance.now() - t0;
      e[1]++;
    }
  }]));
}

export class Game {
  constructor(page) {
    this.page = page;  // presenter, text, sound, storage, events, network, tell, fullscreen
    this.exports = null;
    this.log = [];     // the game's log lines, newest last (the page's tests read them)
  }

  memory() { return this.exports.memory.buffer; }
  bytes(ptr, len) { return new Uint8Array(this.memory(), ptr, len); }
  string(ptr, len) { return utf8.decode(this.bytes(ptr, len)); }

  // Copies `text` into the game's memory; the caller frees it with capsort_free.
  put(text) {
    const data = encoder.encode(text);
    const ptr = this.exports.capsort_alloc(data.length + 1);
    this.bytes(ptr, data.length).set(data);
    this.bytes(ptr + data.length, 1)[0] = 0;
    return { ptr, len: data.length };
  }

  // `started`: what index.html already asked for ({ module, data }: promises of the compiled
  // module and of the data file's reply), else both are asked for here.
  async load(wasmFile, dataFile, started = {}) {
    const mark = (name) => (x) => { performance.mark(name); return x; };
    const compiled = started.module ?? (WebAssembly.compileStreaming
      ? WebAssembly.compileStreaming(fetch(wasmFile))
      : fetch(wasmFile).then((r) => r.arrayBuffer()).then((b) => WebAssembly.compile(b)));
    const [module, files] = await Promise.all([
      compiled.then(mark('capsort-compiled')),
      this.fetchData(dataFile, started.data).then(mark('capsort-data')),
    ]);
    const line = (where) => ConsoleStdout.lineBuffered((text) => {
      this.log.push(text);
      if (this.log.length > 2000) this.log.splice(0, 1000);
      where(`capsort: ${text}`);
    });
    const wasi = new WASI(['capsort', '--data', '/data'], [], [
      new OpenFile(new File([])),
      line(console.log),
      line(console.warn),
      new PreopenDirectory('/data', files),
    ], { debug: false });  // the shim logs every call unless told not to
    const instance = await WebAssembly.instantiate(module, {
      wasi_snapshot_preview1: timed(wasi.wasiImport),
      capsort: timed(this.imports()),
    });
    this.exports = instance.exports;
    wasi.initialize(instance);
    performance.mark('capsort-instantiated');
  }

  // The game's data files, all in one (the site's data.json: name -> text), as WASI files.
  async fetchData(file, asked) {
    const reply = await (asked ?? fetch(file));
    if (!reply.ok) throw new Error(`${file}: HTTP ${reply.status}`);
    const files = await reply.json();
    return Object.entries(files).map(([name, text]) => [name, new File(encoder.encode(text))]);
  }

  imports() {
    const p = this.page;
    const self = this;
    return {
      now_ms: () => Date.now(),
      seed: () => seedFromAddress(),
      // Drawing.
      gl_texture: (id, w, h) => p.presenter.texture(id, w, h),
      gl_upload: (id, x, y, w, h, ptr) => p.presenter.upload(id, x, y, w, h, self.bytes(ptr, w * h * 4)),
      gl_forget: (id) => p.presenter.forget(id),
      gl_begin: (w, h, r, g, b) => p.presenter.begin(w, h, r, g, b),
      gl_draw: (id, blend, vertices, vertexCount, indices, indexCount) => p.presenter.draw(id, blend !== 0,
        self.bytes(vertices, vertexCount * VERTEX_BYTES),
        new Uint32Array(self.memory(), indices, indexCount)),
      gl_end: () => p.presenter.end(),
      gl_target: (id, w, h) => (p.presenter.target(id, w, h) ? 1 : 0),
      gl_draw_into: (id) => p.presenter.drawInto(id),
      // Text.
      text_size: (ptr, len, size, bold) => {
        const m = p.text.measure(self.string(ptr, len), size, bold !== 0);
        return (m.w & 0xffff) | ((m.h & 0xffff) << 16);
      },
      text_ascent: (size, bold) => p.text.ascent(size, bold !== 0),
      text_render: (ptr, len, size, bold, out, w, h) =>
        p.text.render(self.string(ptr, len), size, bold !== 0, new Uint32Array(self.memory(), out, w * h), w, h),
      // Sound.
      sound_clip: (id, ptr, count, rate) => p.sound.clip(id, new Float32Array(self.memory(), ptr, count), rate),
      sound_play: (voice, clip, volume, loop) => p.sound.play(voice, clip, volume, loop !== 0),
      sound_volume: (voice, volume) => p.sound.volume(voice, volume),
      sound_stop: (voice) => p.sound.stop(voice),
      // Storage: the progress as one value; answers 0 stored, 1 denied, 2 full.
      store_read: (out, capacity) => {
        const { answer, value } = p.storage.read('progress');
        if (answer !== 0) return -2;
        if (value === null) return -1;
        const data = encoder.encode(value);
        if (data.length <= capacity) self.bytes(out, data.length).set(data);
        return data.length;
      },
      store_write: (ptr, len) => p.storage.write('progress', self.string(ptr, len)),
      store_set_aside: (ptr, len) => p.storage.write('progress.damaged', self.string(ptr, len)),
      settings_read: (out, capacity) => {
        const { value } = p.storage.read('settings');
        if (value === null) return -1;
        const data = encoder.encode(value);
        if (data.length <= capacity) self.bytes(out, data.length).set(data);
        return data.length;
      },
      settings_write: (ptr, len) => p.storage.write('settings', self.string(ptr, len)),
      // Analytics events, one JSON object a line.
      events_append: (ptr, len) => p.events.append(self.string(ptr, len).split('\n').filter(Boolean)
        .map((line) => { try { return JSON.parse(line); } catch { return line; } })),
      // Network.
      net_online: () => (p.network.online() ? 1 : 0),
      net_probe: (id, timeoutMs) => {
        p.network.probe(timeoutMs).then((status) => self.exports.capsort_http_done(id, status));
      },
      // The page.
      page_notice: (ptr, len) => p.tell(self.string(ptr, len)),
      page_fullscreen: () => p.fullscreen(),
      page_open: (ptr, len) => {
        const url = self.string(ptr, len);
        // Only on the player's own click, in a tab of its own, and only web addresses.
        if (/^https?:\/\//.test(url)) window.open(url, '_blank', 'noopener');
      },
    };
  }

  // Calls into the game.
  start(w, h, dpr) {
    this.dpr = dpr;
    return phase('start', () => this.exports.capsort_start(w, h, dpr));
  }
  frame(nowMs) {
    if (this.turned) return this.exports.capsort_frame(nowMs);
    this.turned = true;
    return phase('first-turn', () => this.exports.capsort_frame(nowMs));
  }
  pointer(kind, x, y) { this.exports.capsort_pointer(kind, x, y); }
  wheel(x, y, notches) { this.exports.capsort_wheel(x, y, notches); }
  key(code) { this.exports.capsort_key(code); }
  resize(w, h, dpr) {
    this.dpr = dpr;
    this.exports.capsort_resize(w, h, dpr);
  }
  hidden() { this.exports.capsort_hidden(); }
  // Where the shown object named `name` is, in CSS pixels of the canvas ({x, y, w, h}), or
  // null: how the page's tests find what to press.
  locate(name) {
    const { ptr, len } = this.put(name);
    const found = this.exports.capsort_locate(ptr, len);
    this.exports.capsort_free(ptr);
    if (!found) return null;
    const box = new Float32Array(this.memory(), this.exports.capsort_located(), 4);
    const dpr = this.dpr || 1;
    return { x: box[0] / dpr, y: box[1] / dpr, w: box[2] / dpr, h: box[3] / dpr };
  }
}
