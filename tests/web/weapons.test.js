// weapons.test.js: every built weapon of the weapon manifest
// (tools/weapon_art/weapons.json) in the web game on a phone: walked to in
// the carousel, unlocked through its offer where the position is locked,
// picked (an extra model on its page beside the carousel), loaded and fired
// once by its row's "smoke" steps (action buttons and waits), and heard: a
// shot sound, no error in the game's log.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const { Session, kScreens } = require('./session');
const { pressContinue } = require('./flow');

const manifest = require(path.join(__dirname, '..', '..', 'tools', 'weapon_art', 'weapons.json'));
const built = (w) => w.family !== 'placeholder' && Array.isArray(w.smoke);
const rows = manifest.weapons.filter(built);
const models = (manifest.models || []).filter(built);

let server;
test.before(async () => { server = await Session.server(); });
test.after(async () => { await server.stop(); });

// One smoke step, as the headless runner's scenario language writes it.
async function runStep(game, step) {
  const [verb, ...args] = step.trim().split(/\s+/);
  switch (verb) {
    case 'button': return game.tap('btn_gun_meny_' + args[0]);
    case 'tap': return game.tap(args[0]);
    case 'wait': return game.frames(Math.max(1, Math.ceil(Number(args[0]) * 60)));
    case 'frames': return game.frames(Number(args[0]));
    case 'hold-button': {
      const p = await game.waitTouchable('btn_gun_meny_' + args[0]);
      if (!p) throw new Error('cannot touch btn_gun_meny_' + args[0]);
      await game.page.mouse.move(p.x, p.y);
      await game.page.mouse.down();
      await game.frames(Math.max(1, Math.ceil(Number(args[1]) * 60)));
      await game.page.mouse.up();
      return null;
    }
    default:
      throw new Error('the smoke step "' + step + '" has no browser form (use action buttons and waits)');
  }
}

// The offer of a locked position: the offer button, the video offer, the
// page's "unlock?" question answered yes.
async function unlock(game) {
  if (!(await game.touchable('freeOffersButton'))) return false;
  await game.tap('freeOffersButton');
  await game.tap('offerVideo', 5000);
  await game.page.waitForSelector('#gb-dialog-yes', { state: 'visible', timeout: 5000 });
  await game.page.click('#gb-dialog-yes');
  await game.frames(60);
  return true;
}

// On the stage just opened with `row`: its smoke steps; true when a shot was heard.
async function fireOnce(game, row) {
  await game.waitState((t) => t.game.labels.txt_gun_name === row.name, 'the gun stage with ' + row.name);
  await game.frames(60);  // in place, its buttons bound
  let s = await game.state();
  let last = s.game.frame;
  let shots = 0;
  for (const st of row.smoke) {
    await runStep(game, st);
    s = await game.state();
    shots += s.game.events.filter((e) => e.frame > last && isShot(row, e)).length;
    last = s.game.frame;
  }
  const errors = s.game.log.filter((e) => e.level === 'error');
  assert.deepStrictEqual(errors, [], row.name + ': errors in the game log');
  return shots > 0;
}

function isShot(row, e) {
  if (e.kind !== 'sound' || typeof e.clip !== 'string') return false;
  const shot = row.sounds && typeof row.sounds.shot === 'string' ? row.sounds.shot : 'shot_';
  return e.clip.startsWith(shot);
}

test('every built weapon and extra model is picked and fires once on a phone', { skip: rows.length === 0 }, async () => {
  const session = await Session.start(server, kScreens[0]);
  const game = session.game;
  const fired = [], silent = [];
  try {
    await game.open();
    await pressContinue(game, []);
    const wanted = new Map(rows.map((r) => [r.name, r]));
    const seen = new Set();
    await game.tap('btn_Play', 10000);
    await game.waitTouchable('btn_next', 10000);
    await game.frames(30);
    // Once round the carousel (27 positions and the more-weapons page).
    for (let step = 0; step < 30 && seen.size < wanted.size; step++) {
      let s = await game.state();
      const name = s.game.labels.gun_name;
      const row = wanted.get(name);
      if (row && !seen.has(name)) {
        seen.add(name);
        if (!(await game.touchable('btn_Oruzje'))) await unlock(game);
        await game.tap('btn_Oruzje', 10000);
        (await fireOnce(game, row) ? fired : silent).push(name);
        await game.tap('btn_menu');
        if (!(await game.waitTouchable('btn_next', 3000))) await game.tap('btn_Play', 10000);
        await game.waitTouchable('btn_next', 10000);
        await game.frames(30);
      }
      s = await game.state();
      await game.tap('btn_next');
      await game.frames(30);
    }
    // The extra models, from their page beside the carousel.
    for (const row of models) {
      if (!(await game.waitTouchable('btn_Models', 3000))) await game.tap('btn_Play', 10000);
      await game.tap('btn_Models', 10000);
      await game.tap(row.name, 10000);
      (await fireOnce(game, row) ? fired : silent).push(row.name);
      await game.tap('btn_menu');
      if (!(await game.waitTouchable('btn_next', 3000))) await game.tap('btn_Play', 10000);
      await game.frames(30);
    }
    assert.deepStrictEqual(silent, [], 'weapons whose smoke steps fired no shot');
    assert.deepStrictEqual([...wanted.keys()].filter((n) => !seen.has(n)), [], 'weapons the carousel never showed');
  } finally {
    await session.close();
  }
  console.log('# fired once: ' + fired.join(', '));
});
