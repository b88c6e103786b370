// flow.js: the player's way through the game that the browser tests take,
// step by step, each step only as far as the game has it: Continue on the
// loading scene, the weapon carousel, the gun stage's buttons. A step the
// game does not have yet says so in the returned notes instead of failing,
// and the test then checks what there is.
'use strict';
const assert = require('node:assert');

// Continue on the loading scene (it offers itself when the main scene is loaded).
async function pressContinue(game, notes) {
  let s = await game.state();
  if (s.game.scene !== 'loading') {
    notes.push('no loading scene: started in "' + s.game.scene + '"');
    return s;
  }
  await game.tap('ContinueBtn', 60000);
  s = await game.waitState((t) => t.game.scene !== 'loading', 'the scene after the loading scene');
  return s;
}

// The carousel: the next weapon, chosen. Returns its name, or null.
async function pickWeapon(game, notes) {
  if (await game.waitTouchable('btn_Play', 3000)) await game.tap('btn_Play');
  if (!(await game.waitTouchable('btn_next', 3000))) {
    notes.push('the weapon carousel (btn_next, btn_Oruzje) is not reachable after Continue');
    return null;
  }
  await game.frames(30);  // the panel has come in
  let s = await game.state();
  const before = s.game.labels.gun_name;
  // The carousel moves on at the end of its slide; a tap during one is let go.
  for (let i = 0; i < 4 && s.game.labels.gun_name === before; i++) {
    await game.tap('btn_next');
    await game.frames(30);
    s = await game.state();
  }
  assert.notStrictEqual(s.game.labels.gun_name, before, 'the carousel moved on');
  const name = s.game.labels.gun_name;
  await game.tap('btn_Oruzje');
  await game.waitState((t) => t.game.labels.txt_gun_name === name, 'the gun stage with ' + name);
  await game.frames(60);  // the weapon is in place and its buttons bound
  return name;
}

// Turns a settings toggle on through the panel the button opens, if there is one.
async function setToggle(game, openButton, toggle, closeButton) {
  if (!(await game.waitTouchable(openButton, 3000))) return false;
  await game.tap(openButton);
  if (!(await game.waitTouchable(toggle, 8000))) {
    if (await game.touchable(closeButton)) await game.tap(closeButton);
    return false;
  }
  await game.tap(toggle);
  await game.frames(3);
  await game.tap(closeButton);
  await game.frames(3);
  return true;
}

// Labels that count rounds ("5/6", "12", ...): name -> text.
function counters(labels) {
  const out = {};
  for (const [k, v] of Object.entries(labels)) if (/^\s*\d+(\s*\/\s*\d+)?\s*$/.test(v)) out[k] = v;
  return out;
}

module.exports = { pressContinue, pickWeapon, setToggle, counters };
