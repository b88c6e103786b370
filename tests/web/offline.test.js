// offline.test.js: the installed app: the manifest says what a phone needs to
// install it, and after a first visit the service worker has every file, so
// a reload with the network cut starts the game with nothing fetched.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { Session, kScreens } = require('./session');

let server;
test.before(async () => { server = await Session.server(); });
test.after(async () => { await server.stop(); });

test('the manifest', async () => {
  const session = await Session.start(server, kScreens[0]);
  try {
    const page = session.game.page;
    await page.goto(server.url('gunbench.html?sw=0'));
    const href = await page.evaluate(() => document.querySelector('link[rel=manifest]').href);
    const m = await (await page.request.get(href)).json();
    assert.strictEqual(m.name, 'Gun Bench');
    assert.strictEqual(m.display, 'standalone');
    assert.strictEqual(m.orientation, 'landscape');
    const sizes = m.icons.map((i) => i.sizes);
    assert.ok(sizes.includes('192x192') && sizes.includes('512x512'), 'icons of 192 and 512 pixels');
    for (const icon of m.icons) {
      const r = await page.request.get(new URL(icon.src, href).href);
      assert.strictEqual(r.status(), 200, icon.src);
      assert.strictEqual(r.headers()['content-type'], 'image/png', icon.src);
    }
  } finally {
    await session.close();
  }
});

test('a reload with the network cut works after the first visit', async () => {
  const session = await Session.start(server, kScreens[1]);
  const game = session.game;
  try {
    await game.open();
    // The worker has cached everything and controls the page.
    await game.page.evaluate(() => navigator.serviceWorker.ready);
    await game.reload();
    await game.waitState((s) => s.controlled, 'the service worker to control the page');

    const fetched = [...server.requests.values()].reduce((a, b) => a + b, 0);
    await session.context.setOffline(true);
    await game.reload();
    const s = await game.state();
    assert.ok(s.started && s.game.frame > 0, 'the game runs');
    assert.strictEqual(s.assets.counts.sounds > 0 && s.assets.counts.pages > 0, true, 'with its pictures and sounds');
    assert.deepStrictEqual(s.game.log.filter((e) => e.level === 'error'), []);
    const after = [...server.requests.values()].reduce((a, b) => a + b, 0);
    assert.strictEqual(after, fetched, 'nothing reached the server while offline');
    await session.context.setOffline(false);
  } finally {
    await session.close();
  }
});
