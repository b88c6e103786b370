// banners.test.js: the cross-promotion banners in the browser, served by the
// real banner server (tools/banner_server.py) on another origin of
// 127.0.0.1: the daily picture shows on the menu (its pixels are on the
// canvas), a tap opens its link through the web host, and the service
// worker keeps none of the banner answers.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawn } = require('child_process');
const { Session, kScreens } = require('./session');
const { pressContinue } = require('./flow');
const { screenshotPixels } = require('./pixels');

const kRepo = path.resolve(__dirname, '../..');
const kMagenta = [255, 0, 255];

// tools/banner_server.py on a free port with the routes given; resolves to
// { base, stop(), requests() }.
function bannerServer(routes) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'gb-banners-'));
  fs.writeFileSync(path.join(dir, 'routes.json'), JSON.stringify({ routes }));
  const log = path.join(dir, 'requests.txt');
  const child = spawn('python3', [path.join(kRepo, 'tools/banner_server.py'), '--port', '0',
                                  '--config', path.join(dir, 'routes.json'), '--log', log],
                      { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let out = '';
    child.on('error', reject);
    child.stdout.on('data', (d) => {
      out += d;
      const nl = out.indexOf('\n');
      if (nl < 0) return;
      resolve({
        base: 'http://127.0.0.1:' + parseInt(out.slice(0, nl), 10),
        requests: () => (fs.existsSync(log) ? fs.readFileSync(log, 'utf8').split('\n').filter((l) => l) : []),
        stop: () => { child.kill('SIGTERM'); fs.rmSync(dir, { recursive: true, force: true }); },
      });
    });
  });
}

function routes() {
  const names = 'gunbench.wide.web';  // the build settings' name parts
  const r = { ['/daily/' + names + '.txt']: { text: 'https://store.example/daily-one' } };
  for (const n of [1, 2, 3]) {
    r['/daily/' + names + '_' + n + '.png'] =
      { png: { size: [480, 120], pattern: 'stripes', color: kMagenta, seed: n, bytes: 60000 + n } };
  }
  r['/rotating/' + names + '.txt'] = { text: 'app=com.example.first' };
  r['/rotating1/' + names + '.txt'] = { text: 'app=com.example.second' };
  for (const n of [1, 2, 3]) {
    r['/rotating/' + names + '_' + n + '.png'] = { png: { size: [320, 120], pattern: 'stripes', seed: 10 + n } };
    r['/rotating1/' + names + '_' + n + '.png'] = { png: { size: [320, 120], pattern: 'stripes', seed: 20 + n } };
  }
  return r;
}

// How many pixels of a screenshot near the page point (x, y) are the
// banner's magenta.
async function magentaAround(page, x, y) {
  const size = await page.evaluate(() => [window.innerWidth, window.innerHeight]);
  const d = await screenshotPixels(page, { x: (x - 30) / size[0], y: (y - 15) / size[1], w: 60 / size[0], h: 30 / size[1] });
  let n = 0;
  for (let i = 0; i < d.length; i += 4) if (d[i] > 200 && d[i + 1] < 60 && d[i + 2] > 200) ++n;
  return n;
}

let server;
let banners;
test.before(async () => {
  server = await Session.server();
  banners = await bannerServer(routes());
});
test.after(async () => {
  await server.stop();
  banners.stop();
});

test('a banner from the banner server shows on the menu and opens its link', async () => {
  const session = await Session.start(server, kScreens[0]);
  const game = session.game;
  try {
    await game.open('banners=' + banners.base);
    await pressContinue(game, []);
    const at = await game.waitTouchable('DailyBanner', 30000);
    assert.ok(at, 'the daily banner shows: ' + JSON.stringify(await game.locate('DailyBanner')));
    await game.frames(5);
    const seen = await magentaAround(game.page, at.x, at.y);
    assert.ok(seen > 50, 'the banner\'s picture is on the canvas (' + seen + ' magenta pixels)');
    const asked = banners.requests();
    assert.ok(asked.some((r) => r.startsWith('GET /daily/gunbench.wide.web_1.png')), asked.join('\n'));
    assert.ok(asked.some((r) => /^GET \/rotating\/gunbench\.wide\.web\.txt\?q=\d/.test(r)), asked.join('\n'));

    await game.tap('DailyBanner');
    const s = await game.waitState((t) => t.host.some((c) => c.method === 'OpenURL'), 'the banner\'s link opened');
    assert.strictEqual(s.host.find((c) => c.method === 'OpenURL').arg, 'https://store.example/daily-one');
    assert.deepStrictEqual(s.game.log.filter((e) => e.level === 'error'), []);

    // Nothing of the banner servers is kept by the service worker.
    const cached = await game.page.evaluate(async () => {
      const urls = [];
      for (const k of await caches.keys()) for (const r of await (await caches.open(k)).keys()) urls.push(r.url);
      return urls;
    });
    assert.ok(cached.length > 0, 'the service worker has cached the game');
    assert.deepStrictEqual(cached.filter((u) => u.startsWith(banners.base)), []);
  } finally {
    await session.close();
  }
});
