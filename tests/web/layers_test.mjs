// The page's layers: the still part of the picture and a scrolled list's rows, drawn once into
// WebGL2 targets and copied, give the picture that drawing everything afresh gives, on the
// sorting screen with a cap in flight and on the level list scrolled by the wheel. And the page
// draws only when its picture changes: nothing on a still screen, at most one picture per
// display frame while something moves.
//
//   CAPSORT_WEB_SITE=build/web/site node --test tests/web/layers_test.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { guardedPage, frames, until } from './harness.mjs';
import { progress, press, shown, toSortingLevel, acceptConsent, closeAds, builtSite }
  from './game_steps.mjs';

const game = builtSite();
const W = 540, H = 960;  // the page's CSS size; the canvas leaves the full-screen button room

async function open() {
  const context = await game.browser.createBrowserContext();
  const guarded = await guardedPage(context, game.server.url);
  await guarded.page.setViewport({ width: W, height: H, deviceScaleFactor: 1 });
  await guarded.page.goto(`${game.server.url}?seed=7`, { waitUntil: 'load' });
  await until(guarded.page, () => window.capsort?.game.page.presenter.frames >= 1, null, 'the first picture');
  return { ...guarded, context };
}

// In one turn of the page (no display frame between), the picture as it stands drawn twice:
// with the layers, then every piece afresh; their pixels, the text boxes of the second, how many
// items came from the still layer, and the sizes of the targets the first copied from.
function drawBoth(page) {
  return page.evaluate(() => {
    const g = window.capsort.game, p = g.page.presenter, gl = p.gl;
    const w = gl.drawingBufferWidth, h = gl.drawingBufferHeight;
    const read = () => {
      const px = new Uint8Array(w * h * 4);
      gl.readPixels(0, 0, w, h, gl.RGBA, gl.UNSIGNED_BYTE, px);
      return px;
    };
    const copied = [];
    const draw = p.draw;
    p.draw = function (id, ...rest) {
      const t = this.textures.get(id);
      if (t?.framebuffer) copied.push([t.w, t.h]);
      return draw.call(this, id, ...rest);
    };
    let fromLayer, layered, fresh;
    try {
      fromLayer = g.exports.capsort_redraw();
      layered = read();
      p.draw = draw;
      g.exports.capsort_layers(0);
      g.exports.capsort_redraw();
      fresh = read();
    } finally {
      p.draw = draw;
      g.exports.capsort_layers(1);
    }
    const n = g.exports.capsort_labels();
    const boxes = Array.from(new Float32Array(g.memory(), g.exports.capsort_label_boxes(), n * 4));
    // Compared here: the two pictures never leave the page. Rows come bottom first.
    const inText = new Uint8Array(w * h);
    for (let i = 0; i < boxes.length; i += 4)
      for (let y = Math.max(0, Math.floor(boxes[i + 1] - 2)); y < Math.min(h, boxes[i + 1] + boxes[i + 3] + 2); y++)
        for (let x = Math.max(0, Math.floor(boxes[i] - 2)); x < Math.min(w, boxes[i] + boxes[i + 2] + 2); x++)
          inText[(h - 1 - y) * w + x] = 1;
    let outside = 0, outsideOff = 0, textSum = 0, textCount = 0, largest = 0;
    for (let q = 0; q < w * h; q++) {
      let d = 0;
      for (let k = 0; k < 3; k++) d = Math.max(d, Math.abs(layered[q * 4 + k] - fresh[q * 4 + k]));
      largest = Math.max(largest, d);
      if (inText[q]) {
        textSum += d;
        textCount++;
      } else {
        outside++;
        if (d > 8) outsideOff++;
      }
    }
    const canvas = document.getElementById('game');
    return { fromLayer, copied, outside, outsideOff, textAverage: textCount ? textSum / textCount : 0, largest,
             size: [w, h], canvas: [canvas.width, canvas.height] };
  });
}

// The layer as large as the whole picture was among the targets copied.
const wholeCopied = (c) => c.copied.some(([w, h]) => w === c.size[0] && h === c.size[1]);

function samePicture(t, what, c) {
  t.diagnostic(`${what}: ${c.fromLayer} items from the still layer, targets copied ${JSON.stringify(c.copied)}; ` +
    `outside text ${c.outsideOff} of ${c.outside} pixels differ by more than 8 (largest difference ${c.largest}); ` +
    `text differs by ${c.textAverage.toFixed(1)} on average`);
  assert.deepEqual(c.size, c.canvas, 'the picture read is the canvas\'s');
  assert.ok(c.outsideOff / c.outside < 0.005, `${what}: ${c.outsideOff} of ${c.outside} pixels outside text differ by more than 8`);
  assert.ok(c.textAverage < 40, `${what}: text differs by ${c.textAverage.toFixed(1)} on average`);
}

// Pictures presented at each of `n` display frames.
function drawnPerFrame(page, n) {
  return page.evaluate((count) => new Promise((resolve) => {
    const p = window.capsort.game.page.presenter;
    const seen = [p.frames];
    const step = () => {
      seen.push(p.frames);
      if (seen.length > count) resolve(seen.slice(1).map((f, i) => f - seen[i]));
      else requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  }), n);
}

// Still: two seconds without a new picture. A screen's first seconds bring changes on timers,
// such as an ad arriving after the stand-in network's latency.
async function settle(page) {
  let before = -1, now = 0;
  while (before !== now) {
    before = await page.evaluate(() => window.capsort.game.page.presenter.frames);
    await frames(page, 120);
    now = await page.evaluate(() => window.capsort.game.page.presenter.frames);
  }
}

test('the sorting screen with a cap in flight: the layer gives the picture drawn afresh', async (t) => {
  const { page, context, foreign, errors } = await open();
  await toSortingLevel(page, 1);
  await settle(page);
  // Still: the sorting screen draws nothing while nothing moves.
  assert.deepEqual((await drawnPerFrame(page, 30)).filter((d) => d !== 0), [], 'a still screen draws no frame');

  // Level 1: the right stack's top run lifted, then dropped on the left one.
  await press(page, 'Slot[2]', { after: 5 });
  samePicture(t, 'a run lifted', await drawBoth(page));
  await press(page, 'Slot[1]', { after: 2 });
  const flying = await drawBoth(page);
  samePicture(t, 'caps flying', flying);
  assert.ok(flying.fromLayer > 0, 'the board under the flying caps came from the still layer');
  assert.ok(wholeCopied(flying), 'the still layer was copied');
  // While they fly, at most one picture a display frame, and pictures are drawn.
  const paced = await drawnPerFrame(page, 20);
  t.diagnostic(`pictures per display frame in flight: ${paced.join(' ')}`);
  assert.ok(paced.every((d) => d <= 1), `at most one picture a display frame: ${paced.join(' ')}`);
  assert.ok(paced.some((d) => d === 1), 'the flight was drawn');
  await settle(page);
  samePicture(t, 'after the match', await drawBoth(page));

  // A phone's size and devicePixelRatio: the layer is made anew at the new size.
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2 });
  await until(page, (w) => document.getElementById('game').width !== w, flying.size[0], 'the canvas resized');
  await settle(page);
  const phone = await drawBoth(page);
  samePicture(t, 'resized, devicePixelRatio 2', phone);
  assert.ok(phone.size[1] > flying.size[1], `the picture grew: ${phone.size} from ${flying.size}`);
  assert.ok(wholeCopied(phone), 'a layer of the new size was copied');
  assert.deepEqual(foreign, []);
  assert.deepEqual(errors, []);
  await context.close();
});

test('the level list scrolled by the wheel: its layer gives the rows drawn afresh', async (t) => {
  const { page, context, foreign, errors } = await open();
  await acceptConsent(page);
  await closeAds(page);
  await press(page, 'PlayBtn');
  await press(page, 'Mission');
  const first = await shown(page, 'Levels[0]');
  await settle(page);
  assert.deepEqual((await drawnPerFrame(page, 30)).filter((d) => d !== 0), [], 'a still list draws no frame');
  await page.mouse.move(first.x + first.w / 2, first.y + first.h / 2);
  const compared = [];
  for (let notch = 0; notch < 6; notch++) {
    await page.mouse.wheel({ deltaY: 100 });
    await frames(page, 2);
    compared.push(await drawBoth(page));
  }
  compared.forEach((c, i) => samePicture(t, `notch ${i + 1}`, c));
  assert.ok(compared.some((c) => c.copied.some(([w, h]) => w < c.size[0] || h !== c.size[1])),
    'the rows came from the list\'s layer');
  const paced = await drawnPerFrame(page, 10);
  assert.ok(paced.every((d) => d <= 1), `at most one picture a display frame: ${paced.join(' ')}`);
  await settle(page);
  assert.deepEqual((await drawnPerFrame(page, 30)).filter((d) => d !== 0), [], 'the list at rest draws no frame');
  samePicture(t, 'at rest', await drawBoth(page));
  assert.deepEqual(foreign, []);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a lost WebGL context: the page asks for it back and starts again from what was saved', async () => {
  const { page, context, foreign, errors } = await open();
  await toSortingLevel(page, 1);
  await settle(page);
  const saved = await progress(page);
  await page.evaluate(() => {
    const lose = window.capsort.game.page.presenter.gl.getExtension('WEBGL_lose_context');
    window.loseContext = lose;
    lose.loseContext();
  });
  await until(page, () => window.capsort.game.page.presenter.lost, null, 'the context lost');
  // Frames while it is lost draw nothing that shows, and fail nowhere.
  await press(page, 'Slot[2]', { after: 10 });
  const restarted = page.waitForNavigation({ waitUntil: 'load' });
  await page.evaluate(() => window.loseContext.restoreContext());
  await restarted;
  await until(page, () => window.capsort?.game.page.presenter.frames >= 1, null, 'the first picture again');
  await shown(page, 'PlayBtn');  // no consent screen: what was saved is there
  assert.deepEqual(await progress(page), saved);
  await settle(page);
  // And the layers work on the new context.
  const c = await drawBoth(page);
  assert.ok(c.copied.length > 0, 'the layer was copied');
  assert.deepEqual(foreign, []);
  assert.deepEqual(errors, []);
  await context.close();
});
