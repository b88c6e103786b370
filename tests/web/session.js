// session.js: Session, what one browser test works with: the built web
// folder served on 127.0.0.1 (StaticServer), Chromium with a profile folder
// (a fresh one, or the same one again for a browser restart) and a GamePage.
// The web folder is $GB_WEB_DIR, else build/web/web.
'use strict';
const fs = require('fs');
const path = require('path');
const { StaticServer } = require('./static_server');
const { launch } = require('./browser');
const { GamePage } = require('./game_page');

const kRepo = path.resolve(__dirname, '../..');

function webDir() {
  const dir = path.resolve(process.env.GB_WEB_DIR || path.join(kRepo, 'build/web/web'));
  if (!fs.existsSync(path.join(dir, 'gunbench.html'))) {
    throw new Error(dir + '/gunbench.html is missing: build the web game first (./play --web builds it)');
  }
  return dir;
}

// Phone-sized landscape screens with touch, and a tablet.
const kScreens = [
  { name: 'phone 844x390', width: 844, height: 390, scale: 2 },
  { name: 'phone 740x360', width: 740, height: 360, scale: 1 },
  { name: 'tablet 1024x768', width: 1024, height: 768, scale: 1 },
];

class Session {
  static async server() {
    const s = new StaticServer(webDir());
    await s.start();
    return s;
  }

  // `server` may be shared by the tests of a file; `profile` reuses a profile folder.
  static async start(server, screen = kScreens[0], profile = undefined) {
    const { context, profile: dir } = await launch(screen, profile);
    const page = context.pages()[0] || (await context.newPage());
    const s = new Session();
    s.server = server;
    s.context = context;
    s.profile = dir;
    s.game = new GamePage(page, server.url(''));
    return s;
  }

  // Closes the browser; the profile folder goes too unless `keep` (a restart follows).
  async close(keep = false) {
    await this.context.close();
    if (!keep) Session.removeProfile(this.profile);
  }

  static removeProfile(dir) {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

module.exports = { Session, kScreens, webDir };
