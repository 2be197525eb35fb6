// A browser without WebGL2 or without WebAssembly gets one plain message instead of the game.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, site, guardedPage, until } from './harness.mjs';

const folder = process.env.CAPSORT_PAGE_SITE;
const started = [];
after(async () => {
  for (const s of started) await s.stop();
});

// WebGL2 is switched off by chromium's own flags; chromium has none for WebAssembly, so that
// browser is made by taking the global away before the page's scripts run.
const noWasm = () => { delete globalThis.WebAssembly; };
for (const [missing, flags, prepare] of [['WebGL2', ['--disable-webgl', '--disable-webgl2'], null],
                                         ['WebAssembly', [], noWasm]]) {
  test(`without ${missing}: a message that names it`, async () => {
    const server = await site(folder);
    started.push(server);
    const browser = await launch(flags);
    try {
      const { page, foreign } = await guardedPage(browser, server.url);
      if (prepare) await page.evaluateOnNewDocument(prepare);
      await page.goto(server.url, { waitUntil: 'load' });
      await until(page, () => !document.getElementById('message').hidden, null, 'the message');
      const text = await page.evaluate(() => document.getElementById('message-text').textContent);
      assert.match(text, new RegExp(`offers no ${missing}`));
      assert.equal(await page.evaluate(() => document.getElementById('game').hidden), true);
      // The page asks for the module with itself (preloaded, for a quicker first picture); it is
      // never started.
      assert.equal(await page.evaluate(() => window.capsort), undefined, 'the game did not start');
      assert.deepEqual(foreign, []);
    } finally {
      await browser.close();
    }
  });
}
