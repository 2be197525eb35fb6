// Steps through the game in the page as a player takes them: every press is a real pointer
// event (mouse, or touch on a phone) at the place the game drew the thing, found by its name as
// the console names objects ("Slot[2]", "consenttad_tickpanel/OkButton").
import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { guardedPage, frames, launch, site, until } from './harness.mjs';

// Every test visit is dealt the same boards.
const SEED = 7;

// The stored progress, as the game last committed it: { key: value }.
export async function progress(page) {
  const text = await page.evaluate(() => localStorage.getItem('capsort.progress')) ?? '';
  const keys = {};
  for (const line of text.split('\n').slice(1)) {
    const eq = line.indexOf('=');
    if (eq > 0) keys[line.slice(0, eq)] = Number(line.slice(eq + 1));
  }
  return keys;
}

export async function shown(page, name) {
  await until(page, (n) => window.capsort?.game.locate(n) !== null, name, `"${name}" on screen`);
  return page.evaluate((n) => window.capsort.game.locate(n), name);
}

// Presses and releases on the thing named `name`, then lets the page run `after` display frames.
export async function press(page, name, { touch = false, after = 10 } = {}) {
  const box = await shown(page, name);
  const x = box.x + box.w / 2, y = box.y + box.h / 2;
  if (touch) await page.touchscreen.tap(x, y);
  else await page.mouse.click(x, y);
  await frames(page, after);
}

// Closes the stand-in network's full-screen ads as a player does, by their close control once
// it is offered (pressing it earlier does nothing); returns how many were closed.
export async function closeAds(page, options) {
  let closed = 0;
  for (let tries = 0; tries < 40; tries++) {
    const box = await page.evaluate(() => window.capsort.game.locate('AdClose'));
    if (!box) return closed;
    await press(page, 'AdClose', { ...options, after: 30 });
    if (!(await page.evaluate(() => window.capsort.game.locate('AdClose')))) closed++;
  }
  throw new Error('a full-screen ad never let itself be closed');
}

// A first launch: the consent screen's box ticked and OK pressed, then the menu (after the
// app-open ad the first start offers, closed).
export async function acceptConsent(page, options) {
  await press(page, 'consentad_untickpanel/TickBox', options);
  await press(page, 'consenttad_tickpanel/OkButton', options);
  await until(page, () => window.capsort.game.locate('PlayBtn') !== null ||
                          window.capsort.game.locate('AdClose') !== null, null, 'the menu or an ad');
  await closeAds(page, options);
  await shown(page, 'PlayBtn');
}

async function started(page) {
  await until(page, () => window.capsort?.game.page.presenter.frames >= 1, null, 'the first picture');
}

export async function toSortingLevel(page, level, options) {
  await started(page);
  if (!(await page.evaluate(() => window.capsort.game.locate('PlayBtn')))) await acceptConsent(page, options);
  await closeAds(page, options);
  await press(page, 'PlayBtn', options);
  await press(page, 'Mission', options);
  await press(page, `Levels[${level - 1}]`, options);
  await shown(page, 'Slot[1]');
}

export async function toEndless(page, options) {
  await started(page);
  if (!(await page.evaluate(() => window.capsort.game.locate('PlayBtn')))) await acceptConsent(page, options);
  await closeAds(page, options);
  await press(page, 'PlayBtn', options);
  await press(page, 'OpenWorld', options);
  await shown(page, 'Slot[0]');
}

// A stored progress of these keys, in the form the game keeps it (a header, "key=value" lines
// sorted by key, a checksum line: platform/browser_store.cpp): a test's starting point.
export function storedProgress(values) {
  let text = 'capsort progress 1\n';
  for (const key of Object.keys(values).sort()) text += `${key}=${values[key]}\n`;
  let sum = 0xcbf29ce484222325n;  // FNV-1a, 64 bits
  for (const c of new TextEncoder().encode(text)) sum = ((sum ^ BigInt(c)) * 0x100000001b3n) & ((1n << 64n) - 1n);
  return `${text}check ${sum.toString(16).padStart(16, '0')}\n`;
}

// The menu, from a launch that may first show the splash, an app-open ad or the consent screen.
export async function toMenu(page, options) {
  await until(page, () => ['PlayBtn', 'AdClose', 'consentad_untickpanel/TickBox']
    .some((n) => window.capsort.game.locate(n) !== null), null, 'the menu, an ad or the consent screen');
  if (await page.evaluate(() => window.capsort.game.locate('consentad_untickpanel/TickBox'))) {
    await acceptConsent(page, options);
    return;
  }
  await closeAds(page, options);
  await shown(page, 'PlayBtn');
}

// A fresh player's page (a browser context of its own) on the game's site, once it drew its first
// picture.
// `online`: the browser says it is online (where the tests run it says offline by itself), so
// the game asks the page's own origin and, answered, plays with the stand-in ads network.
// `stored`: the progress the page finds on its first load. `at`: the page's address, when not
// the server's root.
export async function openGame(browser, server, viewport, { online = false, stored = null, at = null } = {}) {
  const context = await browser.createBrowserContext();
  const guarded = await guardedPage(context, server.url);
  await guarded.page.setViewport(viewport ?? { width: 540, height: 960 });
  if (online)
    await guarded.page.evaluateOnNewDocument(() =>
      Object.defineProperty(Navigator.prototype, 'onLine', { get: () => true }));
  if (stored !== null)
    await guarded.page.evaluateOnNewDocument((value) => {
      if (!sessionStorage.getItem('stored')) {
        localStorage.setItem('capsort.progress', value);
        sessionStorage.setItem('stored', '1');
      }
    }, stored);
  await guarded.page.goto(at ?? `${server.url}?seed=${SEED}`, { waitUntil: 'load' });
  await until(guarded.page, () => window.capsort?.game.page.presenter.frames >= 1, null, 'the first picture');
  return { ...guarded, context };
}

// The site `make web` built (CAPSORT_WEB_SITE), served from loopback to one browser for the
// whole test file: registers the file's set-up and tear-down and hands back what they make.
export function builtSite() {
  const game = { folder: process.env.CAPSORT_WEB_SITE, browser: null, server: null };
  before(async () => {
    assert.ok(game.folder, 'CAPSORT_WEB_SITE names the game\'s site');
    assert.ok(fs.existsSync(path.join(game.folder, 'index.html')), `${game.folder} is not built: run \`make web\``);
    game.server = await site(game.folder);
    game.browser = await launch();
  });
  after(async () => {
    await game.browser?.close();
    await game.server?.stop();
  });
  return game;
}
