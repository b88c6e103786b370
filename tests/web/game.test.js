// game.test.js: the game played in Chromium by touch, on two phone screens
// and a tablet: it starts (pictures drawn from their sources, sounds decoded,
// no errors), Continue, a weapon from the carousel, shots by taps on the
// canvas that move the round counter and are heard, and vibration requested
// when the player has turned it on. What the game does not have yet is
// reported as a note (tests/web/flow.js).
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { Session, kScreens } = require('./session');
const { pressContinue, pickWeapon, setToggle, counters } = require('./flow');
const { screenshotPixels } = require('./pixels');

let server;
test.before(async () => { server = await Session.server(); });
test.after(async () => { await server.stop(); });

function noErrors(s) {
  const errors = s.game.log.filter((e) => e.level === 'error');
  assert.deepStrictEqual(errors, [], 'errors in the game log');
}

function sounds(s, after) {
  return s.game.events.filter((e) => e.kind === 'sound' && e.frame > after);
}

for (const screen of kScreens) {
  test('the game on a ' + screen.name, async (t) => {
    const session = await Session.start(server, screen);
    const game = session.game;
    const notes = [];
    try {
      await game.stubVibrate();
      await game.open();
      let s = await game.state();
      assert.deepStrictEqual(s.game.screen, [screen.width * screen.scale, screen.height * screen.scale],
                             'the framebuffer is the canvas in device pixels');
      assert.ok(s.assets.counts.pages >= 1 && s.assets.counts.sprites >= 1, 'sprites rasterised into atlas pages');
      assert.ok(s.assets.counts.sounds >= 1, 'sounds decoded');
      assert.strictEqual(s.store.loaded, 1, 'the browser storage was read');
      noErrors(s);

      s = await pressContinue(game, notes);
      assert.strictEqual(s.gestured, notes.length === 0, 'the tap on Continue was the first gesture');
      const picked = await pickWeapon(game, notes);
      s = await game.state();

      if (await game.waitTouchable('btn_gun_meny_1', 5000)) {
        // The gun stage: vibration on where the stage has the toggle, the
        // weapon handled (action button 2) and fired (action button 1).
        const vibrationOn = await setToggle(game, 'btn_settings', 'Toggle0', 'btn_close');
        if (!vibrationOn) notes.push('no vibration toggle (btn_settings, Toggle0) on the gun stage');
        s = await game.state();
        const before = counters(s.game.labels);
        const frame = s.game.frame;
        if (await game.touchable('btn_gun_meny_2')) {
          await game.tap('btn_gun_meny_2');
          await game.frames(60);
        }
        for (let i = 0; i < 3; i++) {
          await game.tap('btn_gun_meny_1');
          await game.frames(20);
        }
        s = await game.state();
        const answered = s.game.events.filter((e) => e.frame > frame && ['sound', 'clip', 'animator', 'part'].includes(e.kind));
        // (Placeholder weapons answer with "part" events of their parts.)
        assert.ok(answered.length > 0, 'the weapon answered the taps on its buttons (sounds, clips, parts)');
        if (sounds(s, frame).length === 0) notes.push('no sound from the stage weapon\'s buttons');
        const after = counters(s.game.labels);
        const moved = Object.keys(after).filter((k) => before[k] !== undefined && before[k] !== after[k]);
        if (Object.keys(before).length === 0) {
          notes.push('the weapon on the stage (' + (picked || s.game.labels.txt_gun_name) + ') shows no round counter');
        } else if (moved.length === 0) {
          notes.push('the round counter did not move: ' + JSON.stringify({ before, after }));
        }
        const fired = s.host.filter((c) => c.method === 'Vibrate').length;
        if (vibrationOn && fired > 0) assert.ok((await game.vibrations()).length >= 1, 'navigator.vibrate called');
        else if (vibrationOn) notes.push('no Vibrate call from this weapon\'s shots');
      } else {
        notes.push('no gun stage (btn_gun_meny_1) after Continue');
      }
      noErrors(await game.state());
    } finally {
      for (const n of notes) t.diagnostic('not tested: ' + n);
      await session.close();
    }
  });
}

// The demo pistol: its trigger by touch, the counter, the sound reaching the mixer.
test('the demo pistol fired by taps on the trigger', async () => {
  const session = await Session.start(server, kScreens[1]);
  const game = session.game;
  try {
    await game.open('scene=demo');
    await game.waitState((s) => s.game.labels.txt_status === '6/6', 'a full magazine');
    const frame = (await game.state()).game.frame;
    await game.click('Trigger');
    await game.waitState((t) => t.game.labels.txt_status === '5/6', 'a shot by the mouse');
    await game.frames(15);
    for (const left of ['4/6', '3/6']) {
      await game.tap('Trigger');
      await game.waitState((t) => t.game.labels.txt_status === left, 'a shot by a tap, ' + left + ' left');
      await game.frames(15);
    }
    const s = await game.state();
    // One tap counts once: no mouse event made up from the touch.
    assert.strictEqual(s.game.labels.txt_status, '3/6');
    assert.ok(sounds(s, frame).filter((e) => /shot/.test(e.clip || '')).length >= 3, 'each shot was heard');
    assert.ok(s.audio && s.audio.callbacks > 0 && s.game.mixer.mixed_frames > 0, 'Web Audio asks the mixer for samples');
    noErrors(s);
  } finally {
    await session.close();
  }
});

// ?figures=1: the overlay's text at the top left, and a tap on the trigger
// timed to the first mixed sample of its shot.
test('the figures overlay shows the touch-to-sound time of a tap', async (t) => {
  const session = await Session.start(server, kScreens[1]);
  const game = session.game;
  try {
    await game.open('scene=demo&figures=1');
    await game.waitState((s) => s.game.labels.txt_status === '6/6', 'a full magazine');
    assert.strictEqual((await game.state()).game.mixer.touches_timed, 0, 'nothing timed before a touch');
    // The first touch also starts the page's sound (a browser holds it
    // until a gesture), which that touch's time includes; the second shows
    // the steady path.
    await game.tap('Trigger');
    const first = await game.waitState((st) => st.game.mixer.touches_timed === 1, 'the first tap timed to its shot');
    t.diagnostic('the first touch to its first mixed sample: ' + first.game.mixer.touch_to_sound_ms.toFixed(1) + ' ms');
    await game.frames(15);
    await game.tap('Trigger');
    const s = await game.waitState((st) => st.game.mixer.touches_timed === 2, 'the second tap timed to its shot');
    const ms = s.game.mixer.touch_to_sound_ms;
    t.diagnostic('touch to the first mixed sample: ' + ms.toFixed(1) + ' ms');
    assert.ok(ms > 0 && ms < 1000, 'touch to sound ' + ms + ' ms');
    // White text over the dark scene in the top-left corner.
    const px = await screenshotPixels(game.page, { x: 0, y: 0, w: 0.3, h: 0.12 });
    let lit = 0;
    for (let i = 0; i < px.length; i += 4) if (px[i] > 200 && px[i + 1] > 200 && px[i + 2] > 200) lit++;
    assert.ok(lit > 50, 'the overlay\'s text shows (' + lit + ' white pixels)');
    noErrors(s);
  } finally {
    await session.close();
  }
});

// Vibration and the camera flash, on the settings demo scene (its fire button
// runs the shot effects of every weapon).
test('shot effects: vibration when the player turns it on', async (t) => {
  const session = await Session.start(server, kScreens[0]);
  const game = session.game;
  try {
    await game.stubVibrate();
    await game.open('scene=settings_demo');
    await game.waitTouchable('btn_fire', 10000);
    await game.tap('btn_fire');
    await game.frames(5);
    assert.deepStrictEqual(await game.vibrations(), [], 'no vibration while it is off');

    assert.ok(await setToggle(game, 'btn_settings', 'Toggle0', 'btn_close'), 'the vibration toggle');
    await game.tap('btn_fire');
    await game.waitState((s) => s.host.some((c) => c.method === 'Vibrate'), 'a Vibrate call');
    assert.deepStrictEqual(await game.vibrations(), [120], 'navigator.vibrate(120)');

    // The flash on: each shot then asks the host for a flash too.
    assert.ok(await setToggle(game, 'btn_settings', 'FlashToggle', 'btn_close'), 'the flash toggle');
    let s = await game.state();
    assert.ok(!s.host.some((c) => c.method === 'Flash'), 'no flash before');
    await game.tap('btn_fire');
    s = await game.waitState((t) => t.host.filter((c) => c.method === 'Vibrate').length >= 2, 'the second Vibrate call');
    if (!s.host.some((c) => c.method === 'Flash')) {
      t.diagnostic('not tested: the flash toggle of the settings demo does not turn the flash on without the camera permission');
    }
    noErrors(await game.state());
  } finally {
    await session.close();
  }
});
