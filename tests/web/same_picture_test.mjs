// The same scene drawn by the desktop front end and by the page gives the same picture: the
// first launch's consent screen at 540 x 960, from `capsort play --screenshot` (SDL's software
// renderer) and from headless chromium (WebGL2). Outside text the pictures agree pixel for pixel
// but for rounding at edges; text (FreeType there, the browser's own text here) is compared
// within a tolerance, in the boxes where the page says its text went.
//
//   CAPSORT_WEB_SITE=build/web/site CAPSORT_BINARY=build/release/capsort node --test ...
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { launch, site, guardedPage, frames, until } from './harness.mjs';
import { decodePng } from './png.mjs';

const W = 540, H = 960;
const STRIP = 56;  // the full-screen button's strip (page/layout.js)

test('the consent screen: desktop and browser draw the same picture', async (t) => {
  const folder = process.env.CAPSORT_WEB_SITE;
  assert.ok(folder && fs.existsSync(path.join(folder, 'index.html')),
    `${folder} is not built: run \`make web\``);
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'capsort-same-picture-'));
  const server = await site(folder);
  const browser = await launch();
  try {
    execFileSync(process.env.CAPSORT_BINARY, ['play', '--store', path.join(scratch, 'p.db'),
      '--network', 'none', '--size', `${W}x${H}`, '--frames', '180',
      '--screenshot', path.join(scratch, 'desktop.png')], { stdio: 'pipe' });
    const desktop = decodePng(fs.readFileSync(path.join(scratch, 'desktop.png')));

    const { page, foreign } = await guardedPage(browser, server.url);
    // A page of the picture's shape has no bar for the full-screen button: the canvas leaves it
    // a strip under the picture, so the page is made that much taller than the window was.
    await page.setViewport({ width: W, height: H + STRIP, deviceScaleFactor: 1 });
    await page.goto(server.url, { waitUntil: 'load' });
    await until(page, () => window.capsort?.game.page.presenter.frames >= 1, null, 'the first picture');
    const canvas = await page.evaluate(() => {
      const r = document.getElementById('game').getBoundingClientRect();
      return [r.x, r.y, r.width, r.height];
    });
    assert.deepEqual(canvas, [0, 0, W, H], 'the canvas is as large as the window');
    // Still: no picture drawn over 30 display frames.
    let before = -1, now = 0;
    while (before !== now) {
      before = await page.evaluate(() => window.capsort.game.page.presenter.frames);
      await frames(page, 30);
      now = await page.evaluate(() => window.capsort.game.page.presenter.frames);
    }
    const boxes = await page.evaluate(() => {
      const g = window.capsort.game;
      const n = g.exports.capsort_labels();
      return Array.from(new Float32Array(g.memory(), g.exports.capsort_label_boxes(), n * 4));
    });
    const browserShot = decodePng(await page.screenshot({ type: 'png', clip: { x: 0, y: 0, width: W, height: H } }));
    assert.deepEqual(foreign, []);
    assert.equal(browserShot.width, desktop.width);
    assert.equal(browserShot.height, desktop.height);

    // Text boxes, grown by two pixels for antialiasing on their edges.
    const inText = new Uint8Array(W * H);
    for (let i = 0; i < boxes.length; i += 4)
      for (let y = Math.max(0, Math.floor(boxes[i + 1] - 2)); y < Math.min(H, boxes[i + 1] + boxes[i + 3] + 2); y++)
        for (let x = Math.max(0, Math.floor(boxes[i] - 2)); x < Math.min(W, boxes[i] + boxes[i + 2] + 2); x++)
          inText[y * W + x] = 1;
    let outside = 0, outsideOff = 0, textSum = 0, textCount = 0;
    for (let p = 0; p < W * H; p++) {
      let d = 0;
      for (let k = 0; k < 3; k++) d = Math.max(d, Math.abs(desktop.rgba[p * 4 + k] - browserShot.rgba[p * 4 + k]));
      if (inText[p]) {
        textSum += d;
        textCount++;
      } else {
        outside++;
        if (d > 8) outsideOff++;
      }
    }
    t.diagnostic(`${boxes.length / 4} text boxes; outside text ${outsideOff} of ${outside} pixels ` +
      `differ by more than 8; text differs by ${(textSum / textCount).toFixed(1)} on average`);
    assert.ok(boxes.length > 0, 'the consent screen has text');
    assert.ok(outsideOff / outside < 0.005,
      `${outsideOff} of ${outside} pixels outside text differ by more than 8`);
    assert.ok(textSum / textCount < 40, `text differs by ${(textSum / textCount).toFixed(1)} on average`);
  } finally {
    await browser.close();
    await server.stop();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
});
