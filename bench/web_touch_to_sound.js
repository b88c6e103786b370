#!/usr/bin/env node
// web_touch_to_sound.js: touch to sound in the browser game, in Debian's
// Chromium (playwright-core, headless, the browser tests' settings), served
// from 127.0.0.1: on the demo scene, for each of RUNS fresh profiles, the
// first tap on the trigger, later taps a second apart, and taps after the
// game has sat idle for 12 s (long enough for the renderer to let the
// muzzle flash's atlas page go). Each figure is the test hook's
// mixer.touch_to_sound_ms: from the page's touch event to the first sample
// of the shot mixed (what the browser then queues for output is not in it;
// the context's base and output latency are printed beside it). Prints
// every run, then the medians of each kind of tap.
//
//   node bench/web_touch_to_sound.js [--runs N] [--buffer FRAMES] [WEB_FOLDER]
//
// --buffer sets the page's ?audio_buffer (256 .. 4096; the game's default
// is 1024). WEB_FOLDER is the built web folder (default build/web/web).
'use strict';
const os = require('os');
const path = require('path');

const repo = path.resolve(__dirname, '..');
const { Session, kScreens } = require(path.join(repo, 'tests/web/session.js'));

function options(argv) {
  const o = { runs: 3, buffer: 0, dir: null };
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === '--runs') o.runs = Math.max(1, parseInt(argv[++i], 10) || 1);
    else if (argv[i] === '--buffer') o.buffer = parseInt(argv[++i], 10) || 0;
    else o.dir = path.resolve(argv[i]);
  }
  return o;
}

const median = (v) => {
  const s = [...v].sort((a, b) => a - b);
  return s.length ? (s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2) : NaN;
};

// The taps of one run: [kind, seconds idle before it].
const kTaps = [['first', 0], ['later', 1], ['later', 1], ['later', 1], ['after idle', 12], ['later', 1], ['after idle', 12]];

async function oneRun(server, o) {
  const session = await Session.start(server, kScreens[1]);
  const game = session.game;
  try {
    await game.open('scene=demo&figures=1' + (o.buffer ? '&audio_buffer=' + o.buffer : ''));
    await game.waitState((s) => s.game.labels.txt_status === '6/6', 'a full magazine');
    const out = [];
    let audio = null;
    for (let i = 0; i < kTaps.length; i++) {
      const [kind, idle] = kTaps[i];
      if (idle) await game.page.waitForTimeout(idle * 1000);
      await game.tap('Trigger');
      const s = await game.waitState((st) => st.game.mixer.touches_timed === i + 1, 'tap ' + (i + 1) + ' timed');
      out.push([kind, s.game.mixer.touch_to_sound_ms]);
      audio = s.audio;
      // a full magazine again before it runs dry
      if (s.game.labels.txt_status === '1/6') await game.tap('btn_gun_meny_2');
      await game.frames(10);
    }
    return { taps: out, audio };
  } finally {
    await session.close();
  }
}

(async () => {
  const o = options(process.argv.slice(2));
  if (o.dir) process.env.GB_WEB_DIR = o.dir;
  const server = await Session.server();
  const all = {};
  try {
    for (let r = 0; r < o.runs; r++) {
      const { taps, audio } = await oneRun(server, o);
      console.log('run ' + (r + 1) + ': ' + taps.map(([k, ms]) => k + ' ' + ms.toFixed(1)).join(', ') + ' ms' +
                  (audio ? ' (' + audio.bufferFrames + '-frame buffers, base + output latency ' +
                   (1000 * (audio.baseLatency + audio.outputLatency)).toFixed(0) + ' ms)' : ''));
      for (const [k, ms] of taps) (all[k] = all[k] || []).push(ms);
    }
  } finally {
    await server.stop();
  }
  console.log('medians (load average ' + os.loadavg()[0].toFixed(1) + '): ' +
              Object.entries(all).map(([k, v]) => k + ' ' + median(v).toFixed(1) + ' ms').join(', '));
  process.exit(0);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
