// The rows of the page's layers (web_bench.mjs runs them): each figure with the view's layers
// on and, beside it in the same run, off (every piece drawn afresh, as the page drew before it
// had targets).
//   - the sorting picture drawn again as it stands: the page's main thread (goal: at most 4 ms),
//     and until the picture is rasterised (gl.finish: the GPU process's SwiftShader included);
//   - caps flying (level 1's right slot tapped every 0.1 s: a run lifting or dropping back) and
//     the level list wheel-scrolled (a notch every 16 ms, 30 down and 30 up by turns): the
//     main thread's share of the wall clock (CDP's TaskDuration), the median turn that drew,
//     and pictures a second.
import { frames, until } from '../../tests/web/harness.mjs';
import { press, shown, closeAds, toSortingLevel } from '../../tests/web/game_steps.mjs';

const median = (xs) => (xs.length ? [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)] : NaN);
const SECONDS = 3;

// The picture drawn again `n` times with the layers on or off: milliseconds each.
function redraws(page, layers, n, finish) {
  return page.evaluate((on, count, wait) => {
    const g = window.capsort.game, gl = g.page.presenter.gl;
    g.exports.capsort_layers(on ? 1 : 0);
    const out = [];
    for (let i = 0; i < count + 5; i++) {  // the first few fill what the layers keep
      const t0 = performance.now();
      g.exports.capsort_redraw();
      if (wait) gl.finish();
      if (i >= 5) out.push(performance.now() - t0);
    }
    g.exports.capsort_layers(1);
    return out;
  }, layers, n, finish);
}

// SECONDS of the page's own loop while `hand` (a function's text, run every `every` ms in the
// page) plays: { share of the main thread, median ms of a turn that drew, pictures a second }.
async function busy(page, layers, every, hand) {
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
  const before = await page.metrics();
  await frames(page, SECONDS * 60);
  const after = await page.metrics();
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
  return { share: (after.TaskDuration - before.TaskDuration) / wall, turn: median(r.drew), fps: r.pictures };
}

export async function layerRows(page, report) {
  const describe = (r) => `${(100 * r.share).toFixed(1)} % of the main thread, ${r.turn.toFixed(2)} ms a drawn turn, ` +
    `${r.fps.toFixed(0)} pictures/s`;
  const both = async (what, every, hand) => {
    const on = [], off = [];
    for (let round = 0; round < 2; round++) {  // alternated, so both see the same machine
      on.push(await busy(page, true, every, hand));
      off.push(await busy(page, false, every, hand));
    }
    const pick = (rs) => ({ share: median(rs.map((r) => r.share)), turn: median(rs.map((r) => r.turn)),
                            fps: median(rs.map((r) => r.fps)) });
    report(`${what}, layers`, describe(pick(on)), null, null);
    report(`${what}, no layers`, describe(pick(off)), null, null);
  };

  await toSortingLevel(page, 1);
  await frames(page, 60);
  const on = median(await redraws(page, true, 60, false)), off = median(await redraws(page, false, 60, false));
  report('the sorting picture drawn again, still part from the layer',
    `${on.toFixed(2)} ms of the page's main thread (drawn afresh: ${off.toFixed(2)} ms; medians of 60)`, '<= 4 ms', on <= 4);
  const onR = median(await redraws(page, true, 30, true)), offR = median(await redraws(page, false, 30, true));
  report('the same, until rasterised (gl.finish)', `${onR.toFixed(2)} ms with the layer, ${offR.toFixed(2)} ms afresh`, null, null);

  const slot = await shown(page, 'Slot[2]');
  await both('caps flying (a tap every 0.1 s)', 100, `
    const dpr = window.devicePixelRatio || 1, x = ${(slot.x + slot.w / 2)} * dpr, y = ${(slot.y + slot.h / 2)} * dpr;
    g.pointer(0, x, y);
    g.pointer(2, x, y);`);

  await page.reload({ waitUntil: 'load' });  // back to the menu
  await until(page, () => window.capsort?.game.page.presenter.frames >= 1, null, 'the first frame');
  await closeAds(page);
  await press(page, 'PlayBtn');
  await press(page, 'Mission');
  const level = await shown(page, 'Levels[0]');
  await frames(page, 60);
  await both('wheel-scrolled level list (a notch every 16 ms)', 16, `
    const dpr = window.devicePixelRatio || 1;
    g.wheel(${level.x + level.w / 2} * dpr, ${level.y + level.h / 2} * dpr, turn % 60 < 30 ? -1 : 1);`);
}
