// game_page.js: GamePage, one page of the game in a browser test: opens the
// game with the test hook (?test=1), reads its state, finds where a finger
// goes to touch an object (window.gunbench.locate) and touches it there with
// a real touch on the canvas (page.touchscreen), or clicks with the mouse.
'use strict';

class GamePage {
  constructor(page, base) {
    this.page = page;
    this.base = base;
    this.console = [];
    page.on('console', (m) => this.console.push(m.type() + ': ' + m.text()));
    page.on('pageerror', (e) => this.console.push('pageerror: ' + e.message));
  }

  // Records navigator.vibrate's calls (before any script of the page runs).
  async stubVibrate() {
    await this.page.addInitScript(() => {
      window.__vibrations = [];
      Object.defineProperty(Navigator.prototype, 'vibrate', {
        configurable: true,
        value: function vibrate(pattern) { window.__vibrations.push(pattern); return true; },
      });
    });
  }

  async open(query = '') {
    await this.page.goto(this.base + 'gunbench.html?test=1' + (query ? '&' + query : ''));
    await this.waitReady();
  }

  async reload() {
    await this.page.reload();
    await this.waitReady();
  }

  async waitReady() {
    try {
      await this.page.waitForFunction(() => window.gunbench && window.gunbench.ready(), null, { timeout: 90000 });
    } catch (e) {
      const status = await this.page.evaluate(() => (document.getElementById('gb-status') || {}).textContent).catch(() => '?');
      throw new Error('the game did not start: "' + status + '"\npage console:\n' + this.console.slice(-20).join('\n'));
    }
  }

  state() { return this.page.evaluate(() => window.gunbench.state()); }
  vibrations() { return this.page.evaluate(() => window.__vibrations || []); }
  locate(name) { return this.page.evaluate((n) => window.gunbench.locate(n), name); }

  // Waits until `check(state)` is true; returns that state.
  async waitState(check, what, timeout = 30000) {
    const end = Date.now() + timeout;
    let s = null;
    while (Date.now() < end) {
      s = await this.state();
      if (s && s.game && check(s)) return s;
      await this.page.waitForTimeout(100);
    }
    throw new Error('timed out waiting for ' + what + '; last state: ' + JSON.stringify(GamePage.brief(s)) +
                    '\npage console:\n' + this.console.slice(-20).join('\n'));
  }

  // Waits until the object can be touched; returns its point or null.
  async waitTouchable(name, timeout = 30000) {
    const end = Date.now() + timeout;
    let p = null;
    while (Date.now() < end) {
      p = await this.locate(name);
      if (p && !p.error) return p;
      await this.page.waitForTimeout(100);
    }
    return null;
  }

  async touchable(name) {
    const p = await this.locate(name);
    return p && !p.error ? p : null;
  }

  // A tap of a finger on the object (it must be touchable).
  async tap(name, timeout = 30000) {
    const p = await this.waitTouchable(name, timeout);
    if (!p) throw new Error('cannot touch ' + name + ': ' + JSON.stringify(await this.locate(name)));
    await this.page.touchscreen.tap(p.x, p.y);
    return p;
  }

  async click(name) {
    const p = await this.waitTouchable(name);
    if (!p) throw new Error('cannot click ' + name + ': ' + JSON.stringify(await this.locate(name)));
    await this.page.mouse.click(p.x, p.y);
    return p;
  }

  // Lets `frames` frames of the game pass.
  async frames(frames) {
    const s = await this.state();
    const target = s.game.frame + frames;
    await this.waitState((t) => t.game.frame >= target, frames + ' frames');
  }

  // The state without its long lists, for messages.
  static brief(s) {
    if (!s || !s.game) return s;
    return { scene: s.game.scene, frame: s.game.frame, labels: s.game.labels, log: s.game.log.slice(-5),
             host: s.host.slice(-5) };
  }
}

module.exports = { GamePage };
