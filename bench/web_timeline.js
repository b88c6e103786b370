#!/usr/bin/env node
// web_timeline.js: the browser game's start-up timeline in Debian's Chromium
// (playwright-core, headless, the browser tests' settings), served from
// 127.0.0.1: for each of RUNS fresh profiles, the time from navigation to the
// game's first drawn frame and to Continue on the loading scene being
// touchable, and the page's preparation of its pictures and sounds: what the
// first frame waits for (the first scene's pages and sounds), when the rest
// is done, the time of the sprites for the first frame, of every page and of
// the Ogg decode, each on its own. Prints each run, the medians and the
// targets. With --profile FILE the last run also writes a CPU profile of
// the page's main thread (open it in Chromium's DevTools, Performance).
//
//   node bench/web_timeline.js [--runs N] [--profile FILE] [WEB_FOLDER]
//
// WEB_FOLDER is the built web folder (default build/web/web).
'use strict';
const fs = require('fs');
const path = require('path');

const repo = path.resolve(__dirname, '..');
// A fresh clone has no playwright-core (npm ci) and maybe no Chromium yet:
// tools/setup installs them, as ./test does.
try {
  require.resolve('playwright-core', { paths: [repo] });
} catch (e) {
  console.error('web_timeline.js: playwright-core is missing; running tools/setup browser npm');
  const r = require('child_process').spawnSync(path.join(repo, 'tools/setup'), ['browser', 'npm'], { stdio: 'inherit' });
  if (r.status !== 0) process.exit(2);
}
// The default folder is made or brought up to date first (bench/measure_build.sh).
const webBuild = () => {
  const r = require('child_process').spawnSync('bash', ['-c', 'source bench/measure_build.sh && web_build'],
                                              { cwd: repo, stdio: 'inherit' });
  if (r.status !== 0) process.exit(2);
};
const { launch } = require(path.join(repo, 'tests/web/browser.js'));
const { StaticServer } = require(path.join(repo, 'tests/web/static_server.js'));

const kTargets = { firstFrame: 1500, sprites: 600 };  // milliseconds, medians

function options(argv) {
  const o = { runs: 5, profile: null, dir: path.join(repo, 'build/web/web') };
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === '--runs') o.runs = Math.max(1, parseInt(argv[++i], 10) || 1);
    else if (argv[i] === '--profile') o.profile = path.resolve(argv[++i]);
    else o.dir = path.resolve(argv[i]);
  }
  return o;
}

async function oneRun(base, profileFile) {
  const { context, profile } = await launch({ width: 844, height: 390 });
  try {
    const page = context.pages()[0] || (await context.newPage());
    let cdp = null;
    if (profileFile) {
      cdp = await context.newCDPSession(page);
      await cdp.send('Profiler.enable');
      await cdp.send('Profiler.setSamplingInterval', { interval: 500 });
      await cdp.send('Profiler.start');
    }
    await page.goto(base + 'gunbench.html?test=1&sw=0');
    await page.waitForFunction(() => performance.getEntriesByName('gunbench-first-frame').length > 0, null,
                               { timeout: 120000, polling: 20 });
    if (cdp) {
      const { profile: p } = await cdp.send('Profiler.stop');
      fs.writeFileSync(profileFile, JSON.stringify(p));
    }
    // Continue is touchable once the loading scene offers it (the main scene loaded behind it).
    const touchable = await page.waitForFunction(() => {
      const g = window.gunbench;
      const p = g && g.ready() && g.locate('ContinueBtn');
      return p && !p.error ? performance.now() : false;
    }, null, { timeout: 120000, polling: 20 });
    await page.waitForFunction(() => window.gunbenchAssets.restState !== 0, null, { timeout: 120000, polling: 20 });
    const t = await page.evaluate(() => ({
      firstFrame: performance.getEntriesByName('gunbench-first-frame')[0].startTime,
      allPrepared: (performance.getEntriesByName('gunbench-all-prepared')[0] || {}).startTime,
      preparing: (performance.getEntriesByName('gunbench-preparing')[0] || {}).startTime,
      prepared: (performance.getEntriesByName('gunbench-prepared')[0] || {}).startTime,
      started: (performance.getEntriesByName('gunbench-started')[0] || {}).startTime,
      timings: window.gunbenchAssets.timings,
    }));
    return { ...t.timings, ...t, continue: await touchable.jsonValue() };
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

function median(xs) {
  const s = xs.filter((x) => typeof x === 'number').sort((a, b) => a - b);
  if (s.length === 0) return NaN;
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
}

async function main() {
  const o = options(process.argv.slice(2));
  if (o.dir === path.join(repo, 'build/web/web')) webBuild();
  if (!fs.existsSync(path.join(o.dir, 'gunbench.html'))) {
    console.error('web_timeline.js: ' + o.dir + '/gunbench.html is missing; build the web game first (./play --web)');
    process.exit(2);
  }
  const server = new StaticServer(o.dir);
  const base = await server.start();
  const cols = ['preparing', 'prepared', 'started', 'firstFrame', 'allPrepared', 'continue', 'sprites', 'pages', 'sounds'];
  const heads = ['preparing', 'prepared', 'started', 'first frame', 'all made', 'Continue', 'sprites', 'all pages', 'Ogg decode'];
  const runs = [];
  try {
    console.log(heads.map((h) => h.padStart(12)).join('') + '\n(ms from navigation; the last three ms of their own: the first frame\'s sprites, every page, the Ogg decode)');
    for (let i = 0; i < o.runs; i++) {
      const r = await oneRun(base, i === o.runs - 1 ? o.profile : null);
      runs.push(r);
      console.log(cols.map((c) => String(Math.round(r[c] ?? NaN)).padStart(12)).join(''));
    }
  } finally {
    await server.stop();
  }
  const m = Object.fromEntries(cols.map((c) => [c, median(runs.map((r) => r[c]))]));
  console.log(cols.map((c) => String(Math.round(m[c])).padStart(12)).join('') + '   median of ' + runs.length);
  const verdict = (v, t) => (v <= t ? 'met' : 'MISSED');
  console.log('first frame ' + Math.round(m.firstFrame) + ' ms, target at most ' + kTargets.firstFrame + ' ms: ' +
              verdict(m.firstFrame, kTargets.firstFrame));
  console.log('sprites prepared in ' + Math.round(m.sprites) + ' ms, target at most ' + kTargets.sprites + ' ms: ' +
              verdict(m.sprites, kTargets.sprites));
  console.log('Ogg decode ' + Math.round(m.sounds) + ' ms (its own time); all pages ' + Math.round(m.pages) +
              ' ms; everything made at ' + Math.round(m.allPrepared) + ' ms; Continue touchable at ' +
              Math.round(m.continue) + ' ms');
  if (o.profile) console.log('CPU profile of the last run: ' + o.profile);
  process.exit(m.firstFrame <= kTargets.firstFrame && m.sprites <= kTargets.sprites ? 0 : 1);
}

main().catch((e) => { console.error(e.stack || String(e)); process.exit(2); });
