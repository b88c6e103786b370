// browser.js: starting Debian's Chromium for the browser tests through
// playwright-core (which never downloads a browser here). The executable is
// $GB_CHROMIUM, else `chromium` (or `chromium-browser`) on PATH. Every
// context has touch, a fake camera that needs no permission prompt, and the
// SwiftShader WebGL of the build machine; --no-sandbox only as root.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');

function findChromium() {
  const set = process.env.GB_CHROMIUM;
  if (set) {
    if (!fs.existsSync(set)) throw new Error('GB_CHROMIUM=' + set + ' does not exist');
    return set;
  }
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const f = path.join(dir, name);
      try { fs.accessSync(f, fs.constants.X_OK); return f; } catch (e) { /* next */ }
    }
  }
  throw new Error('no chromium on PATH (install the Debian package chromium, or set GB_CHROMIUM)');
}

function chromiumArgs() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic',
    '--use-fake-device-for-media-stream', '--use-fake-ui-for-media-stream',
    '--autoplay-policy=user-gesture-required'];
  if (typeof process.getuid === 'function' && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

// A fresh profile folder (or `dir`, for a restart on the same profile).
async function launch(viewport, dir) {
  const profile = dir || fs.mkdtempSync(path.join(os.tmpdir(), 'gunbench-web-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    hasTouch: true,
    isMobile: false,
    viewport,
    deviceScaleFactor: viewport.scale || 1,
    args: chromiumArgs(),
  });
  return { context, profile };
}

module.exports = { findChromium, chromiumArgs, launch };
