// page.js: GunbenchPage, the page around the game's canvas: it sets up the
// Emscripten module (window.Module) with the loading screen, and does what
// the browser allows only on a player's gesture or through page events:
//   - the first touch (or click, or key) resumes the Web Audio context,
//     asks for the device-motion permission where the browser wants that,
//     goes fullscreen and locks the screen to landscape;
//   - the browser's back gesture: a history entry is kept on top, and
//     stepping back from it is the game's Back key (gb_back);
//   - device motion is the game's accelerometer (gb_acceleration);
//   - hiding the page writes the stored settings (gb_flush) and pauses sound;
//   - the service worker (sw.js) is registered for offline play;
//   - dialogs, notices, the white flash and the end of the game for the host.
// With ?test=1 the test hook (TestHook) is set up too. Part of the page (web/).
'use strict';

class GunbenchPage {
  constructor() {
    this.params = new URLSearchParams(location.search);
    this.test = this.params.get('test') === '1';
    this.gestured = false;
    this.started = false;
    this.el = (id) => document.getElementById(id);
    this.host = new GunbenchHost(this);
    window.gunbenchHost = this.host;
    this.module();
    this.firstGesture();
    this.backGuard();
    this.motion();
    this.visibility();
    this.serviceWorker();
    if (this.test) this.testHook = new TestHook(this);
  }

  module() {
    const status = this.el('gb-status');
    window.Module = {
      canvas: this.el('canvas'),
      print: (t) => console.log(t),
      printErr: (t) => console.warn(t),
      setStatus: (t) => { if (!this.started && t) status.textContent = t.replace(/\(([\d.]+)\/([\d.]+)\)/, (m, a, b) => '(' + Math.round(100 * a / b) + ' %)'); },
      gbReady: () => {
        this.started = true;
        this.el('gb-loading').hidden = true;
      },
      gbFailed: (why) => {
        this.el('gb-loading').hidden = false;
        status.textContent = 'The game could not start: ' + why;
      },
    };
    status.textContent = 'Loading…';
    // The canvas is the game's; the page must not scroll, zoom or open menus on it.
    Module.canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  }

  firstGesture() {
    const once = () => {
      const a = window.Module && Module.gbAudio;
      if (a && a.context.state !== 'running') a.context.resume().catch(() => {});
      if (this.gestured) return;
      this.gestured = true;
      if (window.DeviceMotionEvent && typeof DeviceMotionEvent.requestPermission === 'function') {
        DeviceMotionEvent.requestPermission().catch(() => {});
      }
      const root = document.documentElement;
      if (!document.fullscreenElement && root.requestFullscreen && this.params.get('fullscreen') !== '0') {
        root.requestFullscreen({ navigationUI: 'hide' }).then(() => {
          if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
          return null;
        }).catch(() => {});
      }
    };
    // Events that count as a gesture for the browser (touchend rather than touchstart).
    for (const type of ['touchend', 'mousedown', 'keydown', 'pointerup']) {
      window.addEventListener(type, once, { capture: true, passive: true });
    }
  }

  backGuard() {
    if (!history.pushState) return;
    history.pushState({ gunbench: 'guard' }, '');
    window.addEventListener('popstate', () => {
      if (this.quitting) return;
      if (window.Module && Module._gb_back) Module._gb_back();
      history.pushState({ gunbench: 'guard' }, '');
    });
  }

  // In g on the engine's axes: x along the screen's width, y up the screen,
  // z out of it; a phone lying face up reads (0, 0, -1).
  motion() {
    window.addEventListener('devicemotion', (e) => {
      const a = e.accelerationIncludingGravity;
      if (!a || a.x === null || !window.Module || !Module._gb_acceleration) return;
      const angle = ((screen.orientation ? screen.orientation.angle : (window.orientation || 0)) * Math.PI) / 180;
      const c = Math.cos(angle), s = Math.sin(angle);
      const x = a.x * c - a.y * s, y = a.x * s + a.y * c;
      const g = 9.80665;
      Module._gb_acceleration(-x / g, -y / g, -a.z / g);
    });
  }

  visibility() {
    const hidden = () => {
      if (window.Module && Module._gb_flush) Module._gb_flush();
      const a = window.Module && Module.gbAudio;
      if (a && a.context.state === 'running') { a.context.suspend(); this.suspended = true; }
    };
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'hidden') { hidden(); return; }
      const a = window.Module && Module.gbAudio;
      if (a && this.suspended) { a.context.resume().catch(() => {}); this.suspended = false; }
    });
    window.addEventListener('pagehide', hidden);
  }

  serviceWorker() {
    if (!('serviceWorker' in navigator) || this.params.get('sw') === '0') return;
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('gunbench: no offline copy: ' + e));
  }

  // A question with two answers in the page; resolves true for `yes`.
  confirm(question, yes, no) {
    return new Promise((resolve) => {
      const d = this.el('gb-dialog');
      this.el('gb-dialog-text').textContent = question;
      const y = this.el('gb-dialog-yes'), n = this.el('gb-dialog-no');
      y.textContent = yes;
      n.textContent = no;
      const done = (v) => { d.hidden = true; y.onclick = n.onclick = null; resolve(v); };
      y.onclick = () => done(true);
      n.onclick = () => done(false);
      d.hidden = false;
    });
  }

  notice(text) {
    const n = this.el('gb-notice');
    n.textContent = text;
    n.hidden = false;
    clearTimeout(this.noticeTimer);
    this.noticeTimer = setTimeout(() => { n.hidden = true; }, 3000);
  }

  // The stand-in for a torch: at most three flashes in any second
  // (photosensitivity guidelines; automatic fire asks for ten) and well
  // short of full white, as on the desktop.
  whiteFlash() {
    const now = performance.now();
    this.flashStarts = (this.flashStarts || []).filter((t) => t > now - 1000);
    if (this.flashStarts.length >= GunbenchPage.kFlashesPerSecond) return;
    this.flashStarts.push(now);
    const f = this.el('gb-flash');
    f.style.transition = 'none';
    f.style.opacity = String(GunbenchPage.kFlashOpacity);
    void f.offsetWidth;  // the flash is drawn before it fades
    f.style.transition = 'opacity ' + GunbenchHost.kFlashMs + 'ms linear';
    f.style.opacity = '0';
  }

  // The game ended: the settings are written; a page cannot close its tab,
  // so an installed app's window is closed and a tab shows how to play again.
  quit() {
    this.quitting = true;
    if (window.Module && Module._gb_flush) Module._gb_flush();
    if (window.Module && Module.gbAudio) Module.gbAudio.context.suspend().catch(() => {});
    window.close();
    this.el('gb-ended').hidden = false;
  }
}

GunbenchPage.kFlashesPerSecond = 3;  // the white stand-in for a torch, at most
GunbenchPage.kFlashOpacity = 0.35;   // its peak, over the game's picture
