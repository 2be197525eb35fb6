// The page apart from the game, in headless chromium: the page check module (page_check/) on
// the real page, its storage, drawing, text, input and frame loop.
//
//   CAPSORT_PAGE_SITE=build/release/tests/web/page-site node --test tests/web/page_test.mjs
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, site, guardedPage, frames, until } from './harness.mjs';
import { decodePng, pixel } from './png.mjs';

const folder = process.env.CAPSORT_PAGE_SITE;
let browser, server;

before(async () => {
  assert.ok(folder, 'CAPSORT_PAGE_SITE names the page check site');
  server = await site(folder);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await server?.stop();
});

async function open(options = {}) {
  const context = await browser.createBrowserContext();
  const guarded = await guardedPage(context, server.url);
  if (options.viewport) await guarded.page.setViewport(options.viewport);
  if (options.before) await options.before(guarded.page);
  await guarded.page.goto(server.url, { waitUntil: 'load' });
  await until(guarded.page, () => window.capsort?.game.page.presenter.frames >= 1, null, 'its first picture');
  return { ...guarded, context };
}

const drawn = (page) => page.evaluate(() => window.capsort.game.page.presenter.frames);
const stored = (page) => page.evaluate(() => localStorage.getItem('capsort.progress'));

async function tapButton(page, how = 'mouse') {
  const box = await page.evaluate(() => window.capsort.game.locate('button'));
  assert.ok(box, 'the button is on screen');
  const x = box.x + box.w / 2, y = box.y + box.h / 2;
  if (how === 'touch') await page.touchscreen.tap(x, y);
  else await page.mouse.click(x, y);
  await frames(page, 3);
}

test('the picture comes from the textures in their own colours, text tinted', async () => {
  const { page, context, foreign, errors } = await open({ viewport: { width: 400, height: 600 } });
  const box = await page.evaluate(() => window.capsort.game.locate('button'));
  const shot = decodePng(await page.screenshot({ type: 'png' }));
  assert.deepEqual(pixel(shot, box.x + box.w / 2, box.y + box.h / 2), [255, 0, 0],
    'an opaque red ARGB picture shows red');
  assert.deepEqual(pixel(shot, 5, 5), [30, 40, 70], 'cleared to the background colour');
  // The label under the button: some pixels of the text's yellow tint, none of another hue.
  let yellow = 0;
  for (let y = box.y + box.h + 10; y < box.y + box.h + 40; y++)
    for (let x = box.x; x < box.x + 150; x++) {
      const [r, g, b] = pixel(shot, x, y);
      if (r > 200 && g > 160 && b < 80) yellow++;
    }
  assert.ok(yellow > 30, `the text is drawn (${yellow} yellow pixels)`);
  assert.deepEqual(foreign, []);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a still picture draws no frame; a tap draws, saves, and survives a reload', async () => {
  const { page, context, foreign } = await open();
  await frames(page, 20);
  const still = await drawn(page);
  await frames(page, 30);
  assert.equal(await drawn(page), still, 'nothing drawn while nothing changed');
  const turns = await page.evaluate(() => window.capsort.loop.turns);
  await frames(page, 30);
  assert.equal(await page.evaluate(() => window.capsort.loop.turns), turns,
    'the loop sleeps, too, until input comes');

  await tapButton(page);
  assert.equal(await drawn(page), still + 1, 'the tap drew one new picture');
  assert.match(await stored(page), /\nCoin=200\n/);
  // A press on the button and a release elsewhere is no tap.
  const box = await page.evaluate(() => window.capsort.game.locate('button'));
  await page.mouse.move(box.x + 5, box.y + 5);
  await page.mouse.down();
  await page.mouse.move(2, 2, { steps: 4 });
  await page.mouse.up();
  await frames(page, 3);
  assert.match(await stored(page), /\nCoin=200\n/, 'press and release must land on the same thing');

  await page.reload({ waitUntil: 'load' });
  await until(page, () => window.capsort?.game.page.presenter.frames >= 1, null, 'its first picture');
  assert.equal(await page.evaluate(() => window.capsort.game.exports.check_coins()), 200);
  assert.equal(await page.evaluate(() => document.getElementById('notice').hidden), true,
    'nothing to tell about good progress');
  assert.equal(await page.title(), 'capsort');
  assert.deepEqual(foreign, []);
  await context.close();
});

test('a damaged or foreign stored value is set aside, told once, and play saves again', async () => {
  for (const bad of ['{"coins":5}', 'capsort progress 1\nCoin=99999\ncheck 0000000000000000\n']) {
    const { page, context } = await open({
      before: (p) => p.evaluateOnNewDocument((value) => {
        if (!sessionStorage.getItem('seeded')) {
          localStorage.setItem('capsort.progress', value);
          sessionStorage.setItem('seeded', '1');
        }
      }, bad),
    });
    assert.equal(await page.evaluate(() => window.capsort.game.exports.check_coins()), 0);
    assert.equal(await page.evaluate(() => localStorage.getItem('capsort.progress.damaged')), bad);
    const notice = await page.evaluate(() => document.getElementById('notice').textContent);
    assert.match(notice, /could not be read/);
    assert.equal(await page.title(), `capsort: ${notice}`, 'the tab\'s title keeps saying it');
    await tapButton(page);
    assert.match(await stored(page), /\nCoin=200\n/);
    await context.close();
  }
});

// A private window of a browser that refuses storage outright: looking at localStorage throws, or
// every call on it does.
test('denied storage: play goes on without saving and says so once', async () => {
  const refusals = {
    'localStorage itself throws': () => Object.defineProperty(window, 'localStorage', {
      get() { throw new DOMException('The operation is insecure.', 'SecurityError'); } }),
    'every call on it throws': () => {
      for (const m of ['getItem', 'setItem', 'removeItem'])
        Storage.prototype[m] = () => { throw new DOMException('The operation is insecure.', 'SecurityError'); };
    },
  };
  for (const [name, refuse] of Object.entries(refusals)) {
    const { page, context, errors } = await open({ before: (p) => p.evaluateOnNewDocument(refuse) });
    await tapButton(page);
    await tapButton(page);
    assert.equal(await page.evaluate(() => window.capsort.game.exports.check_coins()), 400,
      `${name}: the game plays on`);
    const notice = await page.evaluate(() => document.getElementById('notice').textContent);
    assert.match(notice, /not being saved: the browser denies storage/, name);
    const lines = await page.evaluate(() => window.capsort.game.log);
    assert.equal(lines.filter((l) => l.includes('will not be saved')).length, 1, `${name}: ${lines.join('\n')}`);
    assert.deepEqual(errors, [], name);
    await context.close();
  }
});

test('full storage: play goes on without saving and says so once', async () => {
  const { page, context } = await open();
  // Fill the origin's real storage quota with a value of another name.
  await page.evaluate(() => {
    let chunk = 'x'.repeat(1 << 20);
    for (let i = 0; chunk.length > 0; i++) {
      try {
        localStorage.setItem(`filler${i}`, chunk);
      } catch {
        chunk = chunk.slice(0, chunk.length >> 1);
        i--;
      }
    }
  });
  const before = await stored(page);
  const logged = await page.evaluate(() => window.capsort.game.log.length);
  await tapButton(page);
  await tapButton(page);
  assert.equal(await page.evaluate(() => window.capsort.game.exports.check_coins()), 400,
    'the game plays on');
  assert.equal(await stored(page), before, 'the stored progress is the last whole one');
  const notice = await page.evaluate(() => document.getElementById('notice').textContent);
  assert.match(notice, /not being saved: the browser's storage is full/);
  assert.equal(await page.title(), `capsort: ${notice}`, 'the tab\'s title keeps saying it');
  const lines = await page.evaluate((from) => window.capsort.game.log.slice(from), logged);
  assert.equal(lines.filter((l) => l.includes('will not be saved')).length, 1, lines.join('\n'));
  await context.close();
});

test('a phone: drawn at devicePixelRatio 3, played by touch', async () => {
  const { page, context } = await open({
    viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  });
  const size = await page.evaluate(() => [document.getElementById('game').width,
                                          document.getElementById('game').height]);
  // The bottom 56 pixels are the full-screen button's (no bar beside the picture is wide enough).
  assert.deepEqual(size, [390 * 3, (844 - 56) * 3], 'one drawable pixel per screen pixel');
  await tapButton(page, 'touch');
  assert.match(await stored(page), /\nCoin=200\n/);
  await context.close();
});

test('keys: Enter presses, F11 and the button ask for full screen', async () => {
  const { page, context } = await open();
  await page.focus('#game');
  await page.keyboard.press('Enter');
  await frames(page, 3);
  assert.match(await stored(page), /\nCoin=200\n/);
  await page.keyboard.press('F11');
  await until(page, () => document.fullscreenElement !== null, null, 'full screen after F11');
  await page.keyboard.press('F11');
  await until(page, () => document.fullscreenElement === null, null, 'full screen left after F11');
  await page.click('#fullscreen');
  await until(page, () => document.fullscreenElement !== null, null, 'full screen from its button');
  await context.close();
});

test('a hidden tab runs no frames and has saved first', async () => {
  const { page, context } = await open();
  await page.evaluate(() => window.capsort.game.exports.capsort_key(6));  // a change not yet saved
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setFocusEmulationEnabled', { enabled: false });
  const other = await context.newPage();
  await other.bringToFront();
  await until(page, () => document.visibilityState === 'hidden', null, 'the tab hidden');
  assert.match(await stored(page), /\nCoin=200\n/, 'saved as the tab went');
  assert.equal(await page.evaluate(() => window.capsort.loop.frame + window.capsort.loop.timer), 0,
    'no turn is waiting');
  await page.bringToFront();
  await until(page, () => document.visibilityState === 'visible', null, 'the tab shown again');
  await context.close();
});

// The browser's own signal first: false means offline, and then nothing is asked. Where it says
// online, a request to the page's own folder confirms it. (The tests run where only loopback
// exists, where chromium says offline by itself: the page is told each answer.)
test('online: the browser\'s signal, confirmed by the page\'s own origin only', async () => {
  const cases = [
    { name: 'says online', status: 200, probed: true,
      before: (p) => p.evaluateOnNewDocument(() =>
        Object.defineProperty(Navigator.prototype, 'onLine', { get: () => true })) },
    { name: 'says offline', status: 0, probed: false,
      before: (p) => p.evaluateOnNewDocument(() =>
        Object.defineProperty(Navigator.prototype, 'onLine', { get: () => false })) },
  ];
  for (const c of cases) {
    const { page, context, foreign, asked } = await open({ before: c.before });
    await until(page, () => window.capsort.game.exports.check_probe() >= 0, null, 'the probe answered');
    assert.equal(await page.evaluate(() => window.capsort.game.exports.check_probe()), c.status, c.name);
    assert.equal(asked.some((u) => u.startsWith(`${server.url}online.txt`)), c.probed, c.name);
    assert.deepEqual(foreign, []);
    await context.close();
  }
});

test('analytics events are kept in storage, the newest ones, at most the limit', async () => {
  const { page, context } = await open();
  const kept = await page.evaluate(async () => {
    const { PageStorage, EventLog } = await import('./storage.js');
    const log = new EventLog(new PageStorage('bounded'), 3);
    log.append([{ name: 'a' }, { name: 'b' }]);
    log.append([{ name: 'c' }, { name: 'd' }, { name: 'e' }]);
    const newest = log.read().map((e) => e.name);
    localStorage.setItem('bounded.events', localStorage.getItem('bounded.events').slice(0, 5));
    const afterDamage = new EventLog(new PageStorage('bounded'), 3);
    afterDamage.append([{ name: 'f' }]);
    return [newest, afterDamage.read().map((e) => e.name)];
  });
  assert.deepEqual(kept[0], ['c', 'd', 'e'], 'the oldest go first');
  assert.deepEqual(kept[1], ['f'], 'a damaged list is begun again');
  await context.close();
});

// The full-screen button is the page's, not the game's: it must never cover the game's picture
// (a 9 x 16 field fitted whole into the canvas), where it would take the taps meant for the
// game's own button in that corner. Beside the picture when a bar is wide enough, else in a strip
// of its own under the canvas; and where the screen is taller than the field, the field loses
// nothing to that strip.
test('the full-screen button never covers the picture, on any screen', async () => {
  const phone = { deviceScaleFactor: 3, isMobile: true, hasTouch: true };
  const cases = [
    { name: 'a phone of the field\'s shape', viewport: { width: 360, height: 640, ...phone }, fieldWidth: 328.5 },
    { name: 'a tall phone', viewport: { width: 390, height: 844, ...phone }, fieldWidth: 390 },
    { name: 'a phone on its side', viewport: { width: 640, height: 360, ...phone }, fieldWidth: 202.5 },
    { name: 'a desktop window', viewport: { width: 1280, height: 800 }, fieldWidth: 450 },
    { name: 'a window of the field\'s shape', viewport: { width: 540, height: 960 }, fieldWidth: 508.5 },
  ];
  for (const c of cases) {
    const { page, context } = await open({ viewport: c.viewport });
    const [canvas, button] = await page.evaluate(() => ['game', 'fullscreen'].map((id) => {
      const r = document.getElementById(id).getBoundingClientRect();
      return { x: r.x, y: r.y, w: r.width, h: r.height };
    }));
    const fw = Math.min(canvas.w, canvas.h * 9 / 16), fh = fw * 16 / 9;
    const field = { x: canvas.x + (canvas.w - fw) / 2, y: canvas.y + (canvas.h - fh) / 2, w: fw, h: fh };
    const apart = button.x >= field.x + field.w || button.x + button.w <= field.x ||
                  button.y >= field.y + field.h || button.y + button.h <= field.y;
    assert.ok(apart, `${c.name}: the button ${JSON.stringify(button)} is off the picture ${JSON.stringify(field)}`);
    assert.ok(button.x >= 0 && button.y >= 0 && button.x + button.w <= c.viewport.width &&
              button.y + button.h <= c.viewport.height, `${c.name}: the button is on the page`);
    assert.ok(Math.abs(field.w - c.fieldWidth) < 0.01, `${c.name}: the picture is ${field.w} wide`);
    // The canvas is drawn at the size it now has, and the button still answers a press.
    assert.deepEqual(await page.evaluate(() => [document.getElementById('game').width,
                                                document.getElementById('game').height]),
      [Math.round(canvas.w * (c.viewport.deviceScaleFactor ?? 1)),
       Math.round(canvas.h * (c.viewport.deviceScaleFactor ?? 1))], c.name);
    const x = button.x + button.w / 2, y = button.y + button.h / 2;
    if (c.viewport.hasTouch) await page.touchscreen.tap(x, y);
    else await page.mouse.click(x, y);
    await until(page, () => document.fullscreenElement !== null, null, `${c.name}: full screen from the button`);
    await context.close();
  }
});
