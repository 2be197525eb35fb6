// Where the page's time goes before its first drawn frame (not a test, not a figure of its own:
// `make bench-web` gives the figure). For each of ROUNDS loads of the site, in headless chromium on
// a loopback server as in the bench: the page's own marks (performance.mark, in milliseconds since
// the page was asked for), when each file arrived, and, with --cpu, a CPU profile of the page up
// to its first frame, as self time per function (wasm functions by name).
//
//   node bench/web/first_frame_profile.mjs [SITE] [--rounds N] [--cpu] [--top N]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch, site, guardedPage, until } from '../../tests/web/harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const flag = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : fallback;
};
const valued = new Set(['--rounds', '--top']);
const folder = args.find((a, i) => !a.startsWith('--') && !valued.has(args[i - 1])) ??
               path.join(here, '..', '..', 'build', 'web', 'site');
const ROUNDS = Number(flag('--rounds', 3));
const TOP = Number(flag('--top', 30));
const CPU = args.includes('--cpu');
// Diagnosis only: chromium's own flags (--flag=--js-flags=--no-liftoff), and pages whose requests
// are only watched, not intercepted (--watch: what the interception itself costs).
const chromiumFlags = args.filter((a) => a.startsWith('--flag=')).map((a) => a.slice(7));
const WATCH = args.includes('--watch');

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'capsort-web-profile-'));
fs.cpSync(folder, path.join(scratch, 'site'), { recursive: true });
fs.mkdirSync(path.join(scratch, 'bare'));
fs.copyFileSync(path.join(here, 'bare.html'), path.join(scratch, 'bare', 'index.html'));
// --apart: the server in a process of its own rather than beside puppeteer in this one.
async function serveApart(dir) {
  const { spawn } = await import('node:child_process');
  fs.copyFileSync(path.join(here, 'bare.html'), path.join(dir, 'index.html'));
  const child = spawn(process.execPath, [path.join(here, '..', '..', 'scripts', 'serve-web.mjs'), dir],
                      { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((resolve) => child.stdout.on('data', (d) => {
    const m = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(String(d));
    if (m) resolve(m[1]);
  }));
  return { url, stop: async () => { child.kill(); } };
}
const server = args.includes('--apart') ? await serveApart(scratch) : await site(scratch);
const browser = await launch(chromiumFlags);

function selfTimes(profile) {
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const self = new Map();
  const dt = profile.timeDeltas;
  for (let i = 0; i < profile.samples.length; i++) {
    const n = byId.get(profile.samples[i]);
    const f = n.callFrame;
    const name = `${f.functionName || '(anonymous)'} ${f.url ? path.basename(f.url) : ''}`.trim();
    self.set(name, (self.get(name) ?? 0) + (dt[i + 1] ?? 0) / 1000);
  }
  return [...self.entries()].sort((a, b) => b[1] - a[1]);
}

const firsts = { 'bare/': [], 'site/': [] };
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
try {
  for (let round = 0; round < ROUNDS; round++) {
    for (const where of ['bare/', 'site/']) {
      const context = await browser.createBrowserContext();
      const page = WATCH ? await context.newPage() : (await guardedPage(context, server.url)).page;
      await page.setViewport({ width: 540, height: 960 });
      const cdp = CPU && where === 'site/' ? await page.createCDPSession() : null;
      if (cdp) {
        await cdp.send('Profiler.enable');
        await cdp.send('Profiler.setSamplingInterval', { interval: 100 });
        await cdp.send('Profiler.start');
      }
      const phases = [];
      if (args.includes('--phases')) {
        const c = await page.createCDPSession();
        await c.send('Profiler.enable');
        await c.send('Profiler.setSamplingInterval', { interval: 50 });
        c.on('Profiler.consoleProfileFinished', (e) => phases.push([e.title, e.profile]));
        await page.evaluateOnNewDocument(() => { window.capsortTiming = true; });
      }
      if (args.includes('--imports')) await page.evaluateOnNewDocument(() => { window.capsortTiming = true; });
      await page.goto(server.url + where, { waitUntil: 'load' });
      const reached = where === 'bare/' ? () => window.firstFrameAt
                                        : () => window.capsort?.game.page.presenter.firstFrameAt;
      await until(page, reached, null, `the first frame of ${where}`);
      const profile = cdp ? (await cdp.send('Profiler.stop')).profile : null;
      const seen = await page.evaluate((r) => {
        const first = eval(`(${r})`)();
        const nav = performance.getEntriesByType('navigation')[0];
        return {
          first,
          nav: { responseEnd: nav.responseEnd, domInteractive: nav.domInteractive, load: nav.loadEventStart },
          spent: window.capsortSpent,
          marks: performance.getEntriesByType('mark').map((m) => [m.name, m.startTime]),
          measures: performance.getEntriesByType('measure').map((m) => [m.name, m.startTime, m.duration]),
          files: performance.getEntriesByType('resource').map((e) =>
            [e.name.split('/').slice(-1)[0], e.startTime, e.responseEnd]),
        };
      }, reached.toString());
      firsts[where].push(seen.first);
      console.log(`\n${where} round ${round + 1}: first frame at ${seen.first.toFixed(1)} ms` +
                  ` (html in ${seen.nav.responseEnd.toFixed(1)}, interactive ${seen.nav.domInteractive.toFixed(1)},` +
                  ` load ${seen.nav.load.toFixed(1)})`);
      if (where === 'site/') {
        for (const [name, at] of seen.marks) console.log(`  mark ${at.toFixed(1).padStart(7)}  ${name}`);
        for (const [name, at, d] of seen.measures)
          console.log(`  span ${at.toFixed(1).padStart(7)} +${d.toFixed(1).padStart(6)}  ${name}`);
        if (seen.spent)
          for (const [name, [ms, n]] of Object.entries(seen.spent).sort((a, b) => b[1][0] - a[1][0]))
            console.log(`  call ${ms.toFixed(1).padStart(7)} ms in ${String(n).padStart(5)}  ${name}`);
        if (args.includes('--files')) for (const [name, s, e] of seen.files)
          console.log(`  file ${s.toFixed(1).padStart(7)} .. ${e.toFixed(1).padStart(7)}  ${name}`);
      }
      if (profile) {
        const total = (profile.endTime - profile.startTime) / 1000;
        console.log(`  CPU profile over ${total.toFixed(0)} ms, self time:`);
        for (const [name, ms] of selfTimes(profile).slice(0, TOP))
          console.log(`    ${ms.toFixed(1).padStart(7)} ms  ${name}`);
      }
      for (const [title, p] of phases) {
        console.log(`  CPU of ${title} over ${((p.endTime - p.startTime) / 1000).toFixed(1)} ms, self time:`);
        for (const [name, ms] of selfTimes(p).slice(0, TOP))
          console.log(`    ${ms.toFixed(1).padStart(7)} ms  ${name.slice(0, 150)}`);
      }
      await context.close();
    }
  }
  const [b, g] = [median(firsts['bare/']), median(firsts['site/'])];
  console.log(`\nmedians of ${ROUNDS}: bare ${b.toFixed(0)} ms, site ${g.toFixed(0)} ms, x${(g / b).toFixed(2)}`);
} finally {
  await browser.close();
  await server.stop();
  fs.rmSync(scratch, { recursive: true, force: true });
}
