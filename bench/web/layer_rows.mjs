// The rows of the page's layers (web_bench.mjs runs them): each figure with the view's layers
// on and, beside it in the same run, off (every piece drawn afresh, as the page drew before it
// had targets).
//   - the sorting picture drawn again as it stands: the page's main thread (goal: at most 4 ms),
//     and until the picture is rasterised (gl.finish: the GPU process's SwiftShader included);
//   - caps flying (level 1's right slot tapped every 0.1 s: a run lifting or dropping back), the
//     level list wheel-scrolled (a notch every 16 ms, 30 down and 30 up by turns) and the app-open
//     ad's countdown: the CPU of chromium's renderer and GPU processes (/proc; headless chromium
//     rasterises WebGL in software, SwiftShader, in its GPU process), the median turn of the page
//     that drew, and pictures a second.
import fs from 'node:fs';
import { frames, until } from '../../tests/web/harness.mjs';
import { press, shown, closeAds } from '../../tests/web/game_steps.mjs';

// CPU ticks (utime + stime, 100 a second) of the browser's renderer and GPU processes.
const TICK = 0.01;
function ticks(browserPid) {
  const parent = new Map(), kind = new Map(), used = new Map();
  for (const pid of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parent.set(pid, f[1]);
      used.set(pid, Number(f[11]) + Number(f[12]));
      const cmd = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      kind.set(pid, cmd.includes('--type=renderer') ? 'renderer' : cmd.includes('--type=gpu-process') ? 'gpu' : 'other');
    } catch { /* gone meanwhile */ }
  }
  const under = (pid) => {
    for (let p = pid; p && p !== '0' && p !== '1'; p = parent.get(p)) if (p === String(browserPid)) return true;
    return false;
  };
  const out = { renderer: 0, gpu: 0 };
  for (const [pid, k] of kind) if (k !== 'other' && under(pid)) out[k] += used.get(pid);
  return out;
}

const median = (xs) => (xs.length ? [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)] : NaN);
const SECONDS = 3;

// The picture drawn again `n` times with the layers on or off: milliseconds of the page's main
// thread each, and of the renderer and GPU processes' CPU each (a pixel read back after each
// picture, so that it is rasterised before the next).
async function redraws(page, layers, n) {
  const pid = page.browser().process().pid;
  await page.evaluate((on) => {
    const g = window.capsort.game;
    g.exports.capsort_layers(on ? 1 : 0);
    for (let i = 0; i < 5; i++) g.exports.capsort_redraw();  // what the layers keep is filled
  }, layers);
  const t0 = ticks(pid);
  const times = await page.evaluate((count) => {
    const g = window.capsort.game, gl = g.page.presenter.gl, pixel = new Uint8Array(4);
    const out = [];
    for (let i = 0; i < count; i++) {
      const t = performance.now();
      g.exports.capsort_redraw();
      out.push(performance.now() - t);
      gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
    }
    g.exports.capsort_layers(1);
    return out;
  }, n);
  const t1 = ticks(pid);
  return { main: median(times), renderer: (t1.renderer - t0.renderer) * TICK * 1000 / n,
           gpu: (t1.gpu - t0.gpu) * TICK * 1000 / n };
}

// SECONDS of the page's own loop while `hand` (a function's text, run every `every` ms in the
// page) plays: { median ms of a turn that drew, pictures a second, renderer and GPU process
// CPU in shares of a core }.
async function busy(page, layers, every, hand) {
  const pid = page.browser().process().pid;
  await page.evaluate((on, ms, text) => {
    const c = window.capsort, g = c.game, p = g.page.presenter;
    g.exports.capsort_layers(on ? 1 : 0);
    const timed = { drew: [], frame: g.frame };
    g.frame = function (now) {
      const before = p.frames, t0 = performance.now();
      const wait = timed.frame.call(this, now);
      if (p.frames !== before) timed.drew.push(performance.now() - t0);
      return wait;
    };
    const play = new Function('g', 'loop', 'turn', text);
    let turn = 0;
    timed.hand = setInterval(() => { play(g, c.loop, turn++); c.loop.wake(); }, ms);
    timed.started = performance.now();
    timed.pictures = p.frames;
    window.layerBench = timed;
  }, layers, every, hand);
  const t0 = ticks(pid);
  await frames(page, SECONDS * 60);
  const t1 = ticks(pid);
  const r = await page.evaluate(() => {
    const c = window.capsort, g = c.game, timed = window.layerBench;
    clearInterval(timed.hand);
    g.frame = timed.frame;
    g.exports.capsort_layers(1);
    const wall = (performance.now() - timed.started) / 1000;
    return { drew: timed.drew, wall, pictures: (g.page.presenter.frames - timed.pictures) / wall };
  });
  await frames(page, 60);  // what the hand started comes to rest
  const wall = r.wall;
  return { turn: median(r.drew), fps: r.pictures,
           renderer: (t1.renderer - t0.renderer) * TICK / wall, gpu: (t1.gpu - t0.gpu) * TICK / wall };
}

export async function layerRows(page, report) {
  const describe = (r) => `renderer ${(100 * r.renderer).toFixed(0)} % + GPU process ${(100 * r.gpu).toFixed(0)} % of a core, ` +
    `${r.turn.toFixed(2)} ms a drawn turn, ${r.fps.toFixed(0)} pictures/s`;
  const both = async (what, every, hand) => {
    const on = [], off = [];
    for (let round = 0; round < 2; round++) {  // alternated, so both see the same machine
      on.push(await busy(page, true, every, hand));
      off.push(await busy(page, false, every, hand));
    }
    const pick = (rs) => Object.fromEntries(Object.keys(rs[0]).map((k) => [k, median(rs.map((r) => r[k]))]));
    report(`${what}, layers`, describe(pick(on)), null, null);
    report(`${what}, no layers`, describe(pick(off)), null, null);
  };

  await shown(page, 'Slot[1]');  // web_bench.mjs leaves the page on level 1
  await frames(page, 60);
  const on = await redraws(page, true, 120), off = await redraws(page, false, 120);
  const cost = (r) => `${r.main.toFixed(2)} ms of the page's main thread (median of 120); CPU a picture: ` +
    `renderer ${r.renderer.toFixed(1)} ms, GPU process ${r.gpu.toFixed(1)} ms`;
  report('the sorting picture drawn again, still part from the layer', cost(on), '<= 4 ms in the page', on.main <= 4);
  report('the sorting picture drawn again, no layers', cost(off), null, null);

  const slot = await shown(page, 'Slot[2]');
  await both('caps flying (a tap every 0.1 s)', 100, `
    const dpr = window.devicePixelRatio || 1, x = ${(slot.x + slot.w / 2)} * dpr, y = ${(slot.y + slot.h / 2)} * dpr;
    g.pointer(0, x, y);
    g.pointer(2, x, y);`);

  // Back to the menu, where the stand-in network's app-open ad comes after a while: its countdown
  // changes once a second (its bar moves on its own).
  await page.reload({ waitUntil: 'load' });
  await until(page, () => window.capsort?.game.page.presenter.frames >= 1, null, 'the first frame');
  for (let i = 0; i < 20 && !(await page.evaluate(() => window.capsort.game.locate('AdClose'))); i++) await frames(page, 15);
  if (await page.evaluate(() => window.capsort.game.locate('AdClose'))) {
    const r = await busy(page, true, 1000, '');
    report('a full-screen ad (countdown and bar)', describe(r), null, null);
  }
  await closeAds(page);
  await press(page, 'PlayBtn');
  await press(page, 'Mission');
  const level = await shown(page, 'Levels[0]');
  await frames(page, 60);
  await both('wheel-scrolled level list (a notch every 16 ms)', 16, `
    const dpr = window.devicePixelRatio || 1;
    g.wheel(${level.x + level.w / 2} * dpr, ${level.y + level.h / 2} * dpr, turn % 60 < 30 ? -1 : 1);`);
}
