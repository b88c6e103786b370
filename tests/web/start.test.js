// start.test.js: how the game starts in the page. The first frame is drawn
// from the loading scene's own pages and sounds while the rest is made
// behind it, and the next scene starts with every picture and sound there,
// each sound at its own rate.
// A baked glyph atlas the game refuses (a damaged download) still gives
// text: the page fetches the font it was baked from and the game rasterises it.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { Session, kScreens } = require('./session');
const { pressContinue } = require('./flow');

let server;
test.before(async () => { server = await Session.server(); });
test.after(async () => { await server.stop(); });

const kFallbackFont = 'fallback/fonts/DejaVuSans.ttf';

const marks = (page) => page.evaluate(() => Object.fromEntries(
  performance.getEntriesByType('mark').filter((m) => m.name.startsWith('gunbench-')).map((m) => [m.name, m.startTime])));

test('the first frame comes before the rest of the pictures and sounds, the next scene after them', async () => {
  const session = await Session.start(server, kScreens[0]);
  const game = session.game;
  try {
    await game.open();
    let s = await game.waitState((t) => t.assets.restState === 1, 'the rest of the pictures and sounds', 60000);
    const m = await marks(game.page);
    assert.ok(m['gunbench-first-frame'] < m['gunbench-all-prepared'], 'drawn before everything was made: ' + JSON.stringify(m));
    s = await game.waitState((t) => !t.game.files_arriving, 'the game to take the rest in');
    const pages = await game.page.evaluate(() => JSON.parse(window.Module.FS.readFile('/resources/sprites/sprites.json',
                                                                                      { encoding: 'utf8' })).pages.length);
    assert.strictEqual(s.assets.counts.pages, pages, 'every page made');
    // Every sound made, each at the rate it was encoded at (in its stream
    // headers' identification packet), not the browser's 44100 Hz.
    const sounds = await game.page.evaluate(() => {
      const FS = window.Module.FS, dir = '/resources/sounds/';
      const headersOf = JSON.parse(FS.readFile(dir + 'vorbis.json', { encoding: 'utf8' }));
      return Object.entries(headersOf).map(([name, key]) => {
        const head = FS.readFile(dir + key), wav = FS.readFile(dir + name + '.wav');
        const u32 = (b, at) => new DataView(b.buffer, b.byteOffset + at, 4).getUint32(0, true);
        return { name, encoded: u32(head, 27 + head[26] + 12), made: u32(wav, 24) };
      });
    });
    assert.strictEqual(s.assets.counts.sounds, sounds.length, 'every sound made');
    assert.deepStrictEqual(sounds.filter((x) => x.made !== x.encoded), [], 'each at its own rate');
    assert.ok(sounds.some((x) => x.made !== 44100), 'some sounds are not 44100 Hz');
    s = await pressContinue(game, []);
    assert.strictEqual(s.game.scene, 'main');
    const early = s.game.log.filter((e) => e.level === 'error' || e.id === 'resource.sound_early');
    assert.deepStrictEqual(early, [], 'nothing missing or asked for early');
    assert.ok(s.game.font, 'text drawn from the baked glyph atlas');
    assert.strictEqual(server.count(kFallbackFont), 0, 'the font beside the page was not downloaded');
  } finally {
    await session.close();
  }
});

test('a refused glyph atlas: text from the font fetched beside the page', async () => {
  const session = await Session.start(server, kScreens[0]);
  const game = session.game;
  try {
    // The data file with the glyph atlas's format version changed, as a
    // damaged or mismatched download would be.
    await game.page.route('**/gunbench.data', async (route) => {
      const body = await (await route.fetch()).body();
      const at = body.indexOf('GBGLYPHS');
      assert.ok(at >= 0 && body.indexOf('GBGLYPHS', at + 1) < 0, 'one glyph atlas in the data');
      body[at + 8] = 99;
      await route.fulfill({ body, contentType: 'application/octet-stream' });
    });
    await game.open();
    const s = await game.waitState((t) => t.game.font, 'the font to be rasterised');
    const ids = s.game.log.map((e) => e.level + ' ' + e.id);
    assert.ok(ids.includes('warning render.font'), 'the refused atlas is reported: ' + ids.join(', '));
    assert.ok(ids.includes('warning web.font'), 'and the fetch: ' + ids.join(', '));
    assert.ok(!ids.includes('error web.font'), 'the fetch worked');
    assert.ok(server.count(kFallbackFont) >= 1, 'the font came from beside the page');
  } finally {
    await session.close();
  }
});
