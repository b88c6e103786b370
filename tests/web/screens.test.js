// screens.test.js: the game's screens in Chromium at phone sizes, landscape
// and portrait: the loading screen, the menu, its settings panel, the weapon
// carousel, the extra-models page, the gun stage and its settings panel. On
// each the game's own layout check (the state's "layout": labels, controls
// and pictures cut off or overlapping, by the layout's rectangles) must find
// nothing, and a screenshot of the page is saved for a look in
// build/web/screenshots/ (browser pixels differ between machines, so they
// are not compared with references; the render tests compare the frames).
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { Session } = require('./session');
const { pressContinue } = require('./flow');

const kPhones = [
  { name: 'phone-landscape', width: 844, height: 390, scale: 2 },
  { name: 'phone-portrait', width: 390, height: 844, scale: 2 },
];
const kShots = path.resolve(__dirname, '../../build/web/screenshots');

let server;
test.before(async () => { server = await Session.server(); });
test.after(async () => { await server.stop(); });

async function look(game, phone, screen) {
  await game.frames(45);  // slides and fades have ended
  const s = await game.state();
  const dir = path.join(kShots, phone.name);
  fs.mkdirSync(dir, { recursive: true });
  await game.page.screenshot({ path: path.join(dir, screen + '.png') });
  assert.deepStrictEqual(s.game.layout, [], screen + ' at ' + phone.name + ' lays out without overlap or cut-off');
}

for (const phone of kPhones) {
  test('every screen lays out without overlap or cut-off on a ' + phone.name, async () => {
    const session = await Session.start(server, phone);
    try {
      const game = session.game;
      await game.open();
      await game.waitTouchable('ContinueBtn', 60000);
      await look(game, phone, 'loading');
      await pressContinue(game, []);
      await look(game, phone, 'menu');
      await game.tap('btn_Settings');
      await look(game, phone, 'menu_settings');
      await game.tap('btn_CloseSettings');
      await game.tap('btn_Play');
      await look(game, phone, 'carousel');
      await game.tap('btn_next');
      await look(game, phone, 'carousel_next');
      await game.tap('btn_Models');
      await look(game, phone, 'extra_models');
      await game.tap('btn_CloseModels');
      await game.frames(10);
      await game.tap('btn_Oruzje');
      await game.waitTouchable('btn_settings', 30000);
      await game.frames(60);
      await look(game, phone, 'stage');
      await game.tap('btn_settings');
      await look(game, phone, 'stage_settings');
      const s = await game.state();
      assert.deepStrictEqual(s.game.log.filter((e) => e.level === 'error'), [], 'no error in the game log');
    } finally {
      await session.close();
    }
  });
}
