// The stand-in ads network in the page, as a player meets it online: its latency and fill run
// on the game's clock, the shared view draws its ads, and it asks nothing of any other origin.
//
//   CAPSORT_WEB_SITE=build/web/site node --test tests/web/ads_test.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { until } from './harness.mjs';
import { progress, press, shown, closeAds, toMenu, toSortingLevel, openGame, storedProgress, builtSite }
  from './game_steps.mjs';

const game = builtSite();

const open = (viewport, options) => openGame(game.browser, game.server, viewport, options);

// The stand-in ads network runs in the page, timed by the game's clock, and the shared view
// draws its ads; it asks nothing of any other origin.
test('online: an ad break by touch on a phone, and a rewarded video watched to its end pays', async () => {
  const phone = { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
  const touch = { touch: true };
  // The endless mode's ad break comes after its fourteenth move: thirteen are behind this player.
  const { page, context, foreign, asked } = await open(phone, {
    online: true, stored: storedProgress({ ConsentAd: 1, PersonalisedAds: 1, AdBreak: 13 }) });
  await toMenu(page, touch);
  assert.ok(asked.some((u) => u.startsWith(`${game.server.url}online.txt`)), 'online, asked of the page\'s own origin');
  await press(page, 'PlayBtn', touch);
  await press(page, 'OpenWorld', touch);
  await shown(page, 'Slot[0]');
  const before = (await progress(page)).AdBreak;
  for (let from = 0; from < 4 && (await progress(page)).AdBreak === before; from++)
    for (let to = 0; to < 4 && (await progress(page)).AdBreak === before; to++) {
      if (from === to) continue;
      await press(page, `Slot[${from}]`, touch);
      await press(page, `Slot[${to}]`, { ...touch, after: 60 });
      if ((await progress(page)).AdBreak === before) await press(page, `Slot[${from}]`, touch);
    }
  await until(page, () => window.capsort.game.locate('AdClose') !== null, null, 'the ad break\'s ad');
  const drawn = await page.evaluate(() => window.capsort.game.page.presenter.frames);
  assert.equal(await closeAds(page, touch), 1, 'one ad, closed by its close control once it had played');
  assert.ok(await page.evaluate((n) => window.capsort.game.page.presenter.frames > n, drawn),
    'the ad was drawn as it counted down');
  await shown(page, 'Slot[0]');  // the board is back

  // A mission level skipped by a rewarded video: played to its end and closed, it pays.
  await context.close();
  const mission = await open(phone, {
    online: true, stored: storedProgress({ ConsentAd: 1, PersonalisedAds: 1, SortingLevelLock: 1 }) });
  await toMenu(mission.page, touch);
  await toSortingLevel(mission.page, 2, touch);
  await press(mission.page, 'SkipLevelBtn', touch);
  await until(mission.page, () => window.capsort.game.locate('AdClose') !== null, null, 'the rewarded video');
  await until(mission.page, () => window.capsort.game.locate('AdPlayed') !== null, null, 'the video played to its end');
  await press(mission.page, 'AdClose', { ...touch, after: 30 });
  await until(mission.page, () => /\nSortingLevelIndex=2\n/.test(localStorage.getItem('capsort.progress')), null,
    'level 3 reached by the video');
  assert.deepEqual([...foreign, ...mission.foreign], []);
  await mission.context.close();
});
