// storage.test.js: stored settings in the browser's persistent storage: a
// setting the player changes survives a reload of the page and a restart of
// the browser on the same profile (IndexedDB through IDBFS), and its write
// reached the storage (a sync after the flush).
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { Session, kScreens } = require('./session');
const { setToggle } = require('./flow');

let server;
test.before(async () => { server = await Session.server(); });
test.after(async () => { await server.stop(); });

// What changed between two sets of stored settings.
function changed(before, after) {
  const out = {};
  for (const k of Object.keys(after)) if (JSON.stringify(before[k]) !== JSON.stringify(after[k])) out[k] = after[k];
  return out;
}

async function synced(game) {
  // Written (the web app writes changed settings within a second) and synced.
  return game.waitState((s) => !s.game.prefs_dirty && s.store.done >= 1 && !s.store.busy &&
                               s.store.done + s.store.failed === s.store.started, 'the storage to be synced');
}

test('a changed setting survives a reload and a browser restart', async () => {
  let session = await Session.start(server, kScreens[0]);
  let game = session.game;
  let profile;
  try {
    await game.open('scene=settings_demo');
    await game.waitTouchable('btn_settings', 10000);
    await game.frames(90);  // the scene's start-up writes are done
    let s = await synced(game);
    const before = s.game.prefs;
    const syncs = s.store.done;
    assert.ok(await setToggle(game, 'btn_settings', 'Toggle0', 'btn_close'), 'the vibration toggle');
    await game.waitState((t) => t.store.started > syncs, 'a flush after the panel closed');
    s = await synced(game);
    const mine = changed(before, s.game.prefs);
    assert.ok(Object.keys(mine).length > 0, 'the toggle changed a stored setting');
    assert.strictEqual(s.store.failed, 0, 'no failed sync');

    await game.reload();
    s = await game.state();
    for (const [k, v] of Object.entries(mine)) assert.deepStrictEqual(s.game.prefs[k], v, k + ' after a reload');

    profile = session.profile;
    await session.close(true);
    session = await Session.start(server, kScreens[0], profile);
    game = session.game;
    await game.open('scene=settings_demo');
    s = await game.state();
    for (const [k, v] of Object.entries(mine)) assert.deepStrictEqual(s.game.prefs[k], v, k + ' after a browser restart');
  } finally {
    await session.close();
  }
});
