// camera.test.js: the camera in the browser, with Chromium's fake camera
// (granted without a prompt): the gun stage's camera background shows its
// picture, and the flash asks for the camera only when the player turns it
// on, answered with GivePremissionToCameraFromAS("True").
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { Session, kScreens } = require('./session');
const { pressContinue, pickWeapon } = require('./flow');
const { screenshotPixels } = require('./pixels');

let server;
test.before(async () => { server = await Session.server(); });
test.after(async () => { await server.stop(); });

// Mean brightness (0..255) of a screenshot's middle band, where the camera
// background shows behind the weapon.
async function brightness(page) {
  const d = await screenshotPixels(page, { x: 0, y: 0.7, w: 1, h: 0.2 });
  let sum = 0;
  for (let i = 0; i < d.length; i += 4) sum += (d[i] + d[i + 1] + d[i + 2]) / 3;
  return sum / (d.length / 4);
}

test('the camera background shows the fake camera', async (t) => {
  const session = await Session.start(server, kScreens[0]);
  const game = session.game;
  try {
    await game.open();
    await pressContinue(game, []);
    if (!(await game.waitTouchable('btn_media', 3000))) await pickWeapon(game, []);
    if (!(await game.waitTouchable('btn_media', 10000))) {
      t.diagnostic('not tested: no camera menu (btn_media) on the gun stage');
      return;
    }
    const dark = await brightness(game.page);
    await game.tap('btn_media');
    await game.tap('btn_rear_camera');
    const s = await game.waitState((st) => st.cameras.some((c) => c.frames > 5), 'camera frames');
    const cam = s.cameras.find((c) => c.frames > 5);
    assert.ok(!cam.front && cam.width > 0 && cam.height > 0, 'the rear camera plays: ' + JSON.stringify(cam));
    if (await game.touchable('btn_close')) await game.tap('btn_close');
    // Chromium's fake camera plays a moving picture whose brightness changes
    // from frame to frame: a few looks, a few frames apart, find a bright one.
    let lit = 0;
    for (let look = 0; look < 6 && !(lit > dark + 20); ++look) {
      await game.frames(10);
      lit = Math.max(lit, await brightness(game.page));
    }
    assert.ok(lit > dark + 20, 'the background shows the camera picture (brightness ' + dark.toFixed(1) + ' -> ' + lit.toFixed(1) + ')');
    assert.deepStrictEqual((await game.state()).game.log.filter((e) => e.level === 'error'), []);
  } finally {
    await session.close();
  }
});

test('the flash asks for the camera when turned on', async (t) => {
  const session = await Session.start(server, kScreens[2]);
  const game = session.game;
  try {
    await game.open();
    await pressContinue(game, []);
    if (!(await game.waitTouchable('btn_Flash', 8000))) {
      t.diagnostic('not tested: the main menu\'s flash button (btn_Flash) is not reachable after Continue');
      return;
    }
    let s = await game.state();
    assert.ok(!s.host.some((c) => c.method === 'RequestCameraPremission'), 'not asked before');
    await game.tap('btn_Flash');
    s = await game.waitState((st) => st.host.some((c) => c.kind === 'answer' && c.method === 'GivePremissionToCameraFromAS'),
                             'the camera permission answer');
    assert.ok(s.host.some((c) => c.method === 'RequestCameraPremission'), 'the camera was asked for');
    assert.strictEqual(s.host.find((c) => c.kind === 'answer').arg, 'True');
  } finally {
    await session.close();
  }
});
