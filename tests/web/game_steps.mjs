// Steps through the game in the page as a player takes them: every press is a real pointer
// event (mouse, or touch on a phone) at the place the game drew the thing, found by its name as
// the console names objects ("Slot[2]", "consenttad_tickpanel/OkButton").
import { frames, until } from './harness.mjs';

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
