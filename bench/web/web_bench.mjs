// The browser build's figures, side by side in one run of headless chromium (not a test: it
// reports, and says which goal a figure misses):
//   capsort.wasm raw and gzip (goal: at most 2 MiB gzip), the whole site gzip (at most 3 MiB),
//   the first drawn frame against a bare page drawing one WebGL2 frame (at most 1.5 times),
//   frames drawn on a still screen (none), a redrawn sorting frame's CPU in the page (4 ms),
//   and the layers' rows (layer_rows.mjs).
//
//   node bench/web/web_bench.mjs [SITE]     (default build/web/site; `make bench-web`)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { launch, site, guardedPage, frames, until } from '../../tests/web/harness.mjs';
import { toSortingLevel } from '../../tests/web/game_steps.mjs';
import { layerRows } from './layer_rows.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const folder = process.argv[2] ?? path.join(here, '..', '..', 'build', 'web', 'site');
const ROUNDS = 5;
const MiB = 1024 * 1024;
const results = [];
const report = (what, value, goal, ok) => {
  results.push({ what, value, goal, ok });
  console.log(`${ok === false ? 'MISSED' : ok === true ? 'ok    ' : '      '}  ${what}: ${value}${goal ? `  (goal: ${goal})` : ''}`);
};

function gzipSize(file) {
  return zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
}
function filesOf(dir) {
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((e) =>
    e.isDirectory() ? filesOf(path.join(dir, e.name)) : [path.join(dir, e.name)]);
}
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// Sizes.
const wasm = path.join(folder, 'capsort.wasm');
const raw = fs.statSync(wasm).size, gz = gzipSize(wasm);
report('capsort.wasm', `${(raw / MiB).toFixed(2)} MiB raw, ${(gz / MiB).toFixed(2)} MiB gzip`, '<= 2 MiB gzip', gz <= 2 * MiB);
const siteGz = filesOf(folder).reduce((n, f) => n + gzipSize(f), 0);
report('whole site', `${(siteGz / MiB).toFixed(2)} MiB gzip`, '<= 3 MiB gzip', siteGz <= 3 * MiB);

// One folder served: the site and, beside it, the bare page.
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'capsort-web-bench-'));
fs.cpSync(folder, path.join(scratch, 'site'), { recursive: true });
fs.mkdirSync(path.join(scratch, 'bare'));
fs.copyFileSync(path.join(here, 'bare.html'), path.join(scratch, 'bare', 'index.html'));
const server = await site(scratch);
const browser = await launch();
try {
  const firstFrame = async (where, reached) => {
    const context = await browser.createBrowserContext();
    const { page, foreign } = await guardedPage(context, server.url);
    await page.setViewport({ width: 540, height: 960 });
    await page.goto(server.url + where, { waitUntil: 'load' });
    await until(page, reached, null, `the first frame of ${where}`);
    const t = await page.evaluate(reached);
    if (foreign.length) throw new Error(`requests left the loopback server: ${foreign.join(' ')}`);
    await context.close();
    return t;
  };
  const bare = [], game = [];
  for (let i = 0; i < ROUNDS; i++) {  // alternated, so both see the same machine
    bare.push(await firstFrame('bare/', () => window.firstFrameAt));
    game.push(await firstFrame('site/', () => window.capsort?.game.page.presenter.firstFrameAt));
  }
  const ratio = median(game) / median(bare);
  report('first drawn frame', `${median(game).toFixed(0)} ms against a bare page's ${median(bare).toFixed(0)} ms (x${ratio.toFixed(2)}, medians of ${ROUNDS})`,
    '<= 1.5 x the bare page', ratio <= 1.5);

  const context = await browser.createBrowserContext();
  const { page } = await guardedPage(context, server.url);
  await page.setViewport({ width: 540, height: 960 });
  await page.goto(`${server.url}site/`, { waitUntil: 'load' });
  await until(page, () => window.capsort?.game.page.presenter.frames >= 1, null, 'the first frame');
  // The page check module has a "button" and nothing of the game.
  const isGame = await page.evaluate(() => window.capsort.game.locate('button') === null);
  // A still screen: let the start settle, then count pictures over 120 display frames.
  await frames(page, 60);
  const before = await page.evaluate(() => window.capsort.game.page.presenter.frames);
  await frames(page, 120);
  const still = (await page.evaluate(() => window.capsort.game.page.presenter.frames)) - before;
  report('a still screen', `${still} frames drawn in 120 display frames`, 'none', still === 0);

  if (isGame && (await toSortingLevel(page, 1).then(() => true, () => false))) {
    const times = await page.evaluate(() => {
      const g = window.capsort.game;
      const canvas = document.getElementById('game');
      const out = [];
      for (let i = 0; i < 60; i++) {
        g.resize(canvas.width, canvas.height, window.devicePixelRatio);  // the whole picture again
        const t0 = performance.now();
        g.frame(t0);
        out.push(performance.now() - t0);
      }
      return out;
    });
    const ms = median(times);
    report('a redrawn sorting frame', `${ms.toFixed(2)} ms of the page's main thread (median of 60)`, '<= 4 ms', ms <= 4);
    await layerRows(page, report);
  } else {
    report('a redrawn sorting frame', 'not measured: this site is not the game', '<= 4 ms', null);
  }
  await context.close();
} finally {
  await browser.close();
  await server.stop();
  fs.rmSync(scratch, { recursive: true, force: true });
}
process.exitCode = results.some((r) => r.ok === false) ? 1 : 0;
