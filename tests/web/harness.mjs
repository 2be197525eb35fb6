// What the browser tests share: the distribution's chromium, headless, driven by puppeteer-core,
// on a site served from 127.0.0.1; every request the page makes is intercepted, and one that
// would leave the loopback server is refused and recorded, so a test can prove there were none.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';
import { serve } from '../../scripts/serve-web.mjs';

// Chromium from CAPSORT_CHROMIUM, else the first on PATH.
export function findChromium() {
  if (process.env.CAPSORT_CHROMIUM) return process.env.CAPSORT_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (scripts/install-deps installs it; or set CAPSORT_CHROMIUM)');
}

export async function launch(extraArgs = []) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'capsort-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-default-apps', '--disable-extensions', '--mute-audio',
    `--user-data-dir=${profile}`, ...extraArgs,
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: findChromium(), headless: true, args, ignoreDefaultArgs: ['--headless=new'],
    protocolTimeout: 120000,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// A site on loopback; stop() ends it.
export async function site(folder) {
  const s = await serve(folder);
  return { ...s, stop: () => new Promise((r) => s.server.close(r)) };
}

// A page whose every request is checked: only the site's own origin is let through (and data:
// or blob: addresses, which stay inside the page). `foreign` lists what was refused.
export async function guardedPage(browser, origin) {
  const page = await browser.newPage();
  const foreign = [];
  const asked = [];
  const errors = [];
  await page.setRequestInterception(true);
  page.on('request', (req) => {
    const url = req.url();
    asked.push(url);
    if (url.startsWith(origin) || url.startsWith('data:') || url.startsWith('blob:')) req.continue();
    else {
      foreign.push(url);
      req.abort('blockedbyclient');
    }
  });
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  return { page, foreign, asked, errors };
}

// Turns of the page's own display frames, so the page has had its chance to draw.
export async function frames(page, n) {
  await page.evaluate((count) => new Promise((resolve) => {
    let left = count;
    const step = () => (--left <= 0 ? resolve() : requestAnimationFrame(step));
    requestAnimationFrame(step);
  }), n);
}

// Waits (without sleeping: polled by the page's frames) until `f` holds in the page.
export async function until(page, f, arg, what) {
  try {
    await page.waitForFunction(f, { polling: 'raf', timeout: 60000 }, arg);
  } catch (e) {
    throw new Error(`the page never showed ${what}: ${e.message}`);
  }
}
