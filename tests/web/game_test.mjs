// The whole game in headless chromium, played as a player plays it: real pointer events at the
// places the game drew things, on the site `make web` builds, served from loopback; every
// request the page makes is checked to stay on that server.
//
//   CAPSORT_WEB_SITE=build/web/site node --test tests/web/game_test.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { site, frames, until } from './harness.mjs';
import { progress, press, shown, acceptConsent, toMenu, toEndless, openGame, builtSite }
  from './game_steps.mjs';

const game = builtSite();

const open = (viewport, options) => openGame(game.browser, game.server, viewport, options);

test('consent by clicks, mission level 1 won by pointer, progress kept across a reload', async () => {
  const { page, context, foreign, errors } = await open();
  await acceptConsent(page);
  assert.equal((await progress(page)).ConsentAd, 1);
  await press(page, 'PlayBtn');
  await press(page, 'Mission');
  await shown(page, 'Levels[1]/Lock');  // a new player's level 2 is locked
  await press(page, 'Levels[0]');
  await shown(page, 'Slot[1]');
  const coins = (await progress(page)).Coin ?? 0;
  // Level 1: two stacks of the same two colours. Lift the right one's top run, drop it left.
  await press(page, 'Slot[2]');
  await press(page, 'Slot[1]', { after: 90 });
  assert.equal((await progress(page)).Coin, coins + 200, 'the match pays 200 coins');
  await press(page, 'Slot[2]');
  await press(page, 'Slot[1]', { after: 90 });
  await shown(page, 'ContinueBtn');
  const won = await progress(page);
  assert.equal(won.Coin, coins + 400);
  assert.ok(won.SortingLevelLock >= 1, `the next level is unlocked: ${JSON.stringify(won)}`);
  // The analytics events went to the page's storage as they were recorded.
  const events = await page.evaluate(() => JSON.parse(localStorage.getItem('capsort.events') ?? '[]'));
  assert.ok(events.some((e) => e.name === 'MissionStart_0'), JSON.stringify(events));

  await page.reload({ waitUntil: 'load' });
  await until(page, () => window.capsort?.game.page.presenter.frames >= 1, null, 'the first picture');
  await shown(page, 'PlayBtn');  // no consent screen the second time
  const kept = await progress(page);
  assert.equal(kept.Coin, won.Coin);
  assert.equal(kept.SortingLevelLock, won.SortingLevelLock);
  // What the game shows from it: level 1 done, level 2 open.
  await press(page, 'PlayBtn');
  await press(page, 'Mission');
  await shown(page, 'Levels[0]/Done');
  assert.equal(await page.evaluate(() => window.capsort.game.locate('Levels[1]/Lock')), null,
    'level 2 wears no padlock after the reload');
  assert.deepEqual(foreign, []);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a phone: the endless mode opened and a match made by touch at devicePixelRatio 3', async () => {
  const { page, context, foreign } = await open(
    { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  // One drawable pixel per screen pixel; the bottom 56 pixels are the full-screen button's.
  assert.deepEqual(await page.evaluate(() => [document.getElementById('game').width,
                                              document.getElementById('game').height]), [1170, 2364]);
  await toEndless(page, { touch: true });
  const before = await progress(page);
  // A match: some open slot's top run dropped on another with the same top colour. The board is
  // random, so every pair is tried in turn until the coins move.
  let matched = false;
  for (let from = 0; from < 4 && !matched; from++)
    for (let to = 0; to < 4 && !matched; to++) {
      if (from === to) continue;
      await press(page, `Slot[${from}]`, { touch: true });
      await press(page, `Slot[${to}]`, { touch: true, after: 60 });
      matched = ((await progress(page)).Coin ?? 0) > (before.Coin ?? 0);
      if (!matched) await press(page, `Slot[${from}]`, { touch: true });  // a failed drop: put back
    }
  assert.ok(matched, 'a match by touch paid');
  assert.deepEqual(foreign, []);
  await context.close();
});

test('keys: the focus moved and a button pressed by Enter', async () => {
  const { page, context } = await open();
  await acceptConsent(page);
  await page.focus('#game');
  const scene = () => page.evaluate(() => window.capsort.game.locate('Mission') !== null);
  assert.equal(await scene(), false);
  // Tab in reading order reaches Play first on the menu.
  await page.keyboard.press('Tab');
  await frames(page, 5);
  await page.keyboard.press('Enter');
  await frames(page, 30);
  assert.equal(await scene(), true, 'Enter on the focused Play button opened the mode choice');
  await context.close();
});

test('sound starts with the first gesture; the sound and music settings are kept across a reload', async () => {
  const { page, context, errors } = await open();
  const sound = () => page.evaluate(() => {
    const s = window.capsort.game.page.sound;
    return { started: s.started, state: s.context?.state ?? null,
             music: [...s.voices.values()].filter((v) => v.loop).map((v) => v.volume) };
  });
  assert.deepEqual((await sound()).state, null, 'no audio before the player did anything');
  await acceptConsent(page);
  const first = await sound();
  assert.equal(first.started, true, 'the first click started the audio');
  assert.notEqual(first.state, 'closed');
  assert.ok(first.music.length > 0 && first.music.every((v) => v > 0), `music plays: ${JSON.stringify(first)}`);
  await press(page, 'SettingBtn', { after: 30 });
  await press(page, 'SoundOn');
  await press(page, 'MusicOn');
  await shown(page, 'SoundOff');
  assert.ok((await sound()).music.every((v) => v === 0), 'music off is silent at once');

  await page.reload({ waitUntil: 'load' });
  await until(page, () => window.capsort?.game.page.presenter.frames >= 1, null, 'the first picture');
  await toMenu(page);
  await press(page, 'SettingBtn', { after: 30 });
  await shown(page, 'SoundOff');
  await shown(page, 'MusicOff');
  assert.equal(await page.evaluate(() => window.capsort.game.locate('SoundOn')), null);
  assert.equal(await page.evaluate(() => window.capsort.game.locate('MusicOn')), null);
  assert.ok((await sound()).music.every((v) => v === 0), 'the music stays off after the reload');
  assert.deepEqual(errors, []);
  await context.close();
});

// `make web`'s folder uses relative paths only: put in a sub-folder of a host, it plays from
// there and asks for nothing outside it.
test('the site plays from a sub-folder of a static host', async () => {
  const host = await site(path.dirname(game.folder));
  try {
    const under = `${host.url}${encodeURIComponent(path.basename(game.folder))}/`;
    const { page, context, foreign, asked, errors } = await openGame(game.browser, host, undefined, { at: under });
    await acceptConsent(page);
    assert.deepEqual(asked.filter((u) => !u.startsWith(under)), [], 'every request stays in the sub-folder');
    assert.deepEqual(foreign, []);
    assert.deepEqual(errors, []);
    await context.close();
  } finally {
    await host.stop();
  }
});
