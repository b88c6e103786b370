#!/usr/bin/env node
// finish.js: completes the web folder after the game is linked (the
// gb_web_page target, src/CMakeLists.txt): copies the page's scripts and the
// manifest, draws the icons, writes index.html (to gunbench.html) and the
// service worker with the version and the list of every file.
//
//   node web/tools/finish.js --out DIR --web web --sprites assets/sprites [--rsvg PATH]
//
// The icon is the demo pistol from the game's art: its parts' SVG sources,
// each drawn in the pistol's own coordinates (their viewBox is their place),
// put together on the page's dark ground and rasterised with rsvg-convert.
// Files are written only when their bytes change.
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');

function args() {
  const a = {};
  const v = process.argv.slice(2);
  for (let i = 0; i + 1 < v.length; i += 2) a[v[i].replace(/^--/, '')] = v[i + 1];
  for (const k of ['out', 'web', 'sprites']) if (!a[k]) throw new Error('finish.js: --' + k + ' is required');
  return a;
}

function put(file, bytes) {
  if (fs.existsSync(file) && Buffer.compare(fs.readFileSync(file), bytes) === 0) return false;
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, bytes);
  return true;
}

// The demo pistol's parts, back to front, in one <svg>.
function iconSvg(sprites, size, margin) {
  const parts = ['pistol_mag', 'pistol_frame', 'pistol_trigger', 'pistol_slide'];
  let minX = Infinity, minY = Infinity, maxX = -Infinity, maxY = -Infinity;
  const inner = parts.map((p) => {
    const text = fs.readFileSync(path.join(sprites, 'demo', p + '.svg'), 'utf8').replace(/<\?xml[^>]*>/, '').replace(/<!--[\s\S]*?-->/g, '');
    const vb = /viewBox="([^"]+)"/.exec(text)[1].trim().split(/[\s,]+/).map(Number);
    minX = Math.min(minX, vb[0]); minY = Math.min(minY, vb[1]);
    maxX = Math.max(maxX, vb[0] + vb[2]); maxY = Math.max(maxY, vb[1] + vb[3]);
    // The part's own root element, placed at its box.
    return text.replace(/<svg\b([^>]*)>/, (m, attrs) => {
      const kept = attrs.replace(/\s(width|height|x|y)="[^"]*"/g, '');
      return '<svg' + kept + ' x="' + vb[0] + '" y="' + vb[1] + '" width="' + vb[2] + '" height="' + vb[3] + '">';
    });
  });
  const w = maxX - minX, h = maxY - minY;
  const side = Math.max(w, h) / (1 - 2 * margin);
  const ox = minX - (side - w) / 2, oy = minY - (side - h) / 2;
  const r = side * 0.18;
  return '<svg xmlns="http://www.w3.org/2000/svg" width="' + size + '" height="' + size + '" viewBox="' +
    [ox, oy, side, side].join(' ') + '">' +
    '<rect x="' + ox + '" y="' + oy + '" width="' + side + '" height="' + side + '" rx="' + (margin > 0.15 ? 0 : r) + '" fill="#15181c"/>' +
    inner.join('\n') + '</svg>';
}

function icons(a, out) {
  const rsvg = a.rsvg && fs.existsSync(a.rsvg) ? a.rsvg : 'rsvg-convert';
  const list = [['icon-192.png', 192, 0.08], ['icon-512.png', 512, 0.08], ['icon-maskable-512.png', 512, 0.2]];
  for (const [name, size, margin] of list) {
    const svg = iconSvg(a.sprites, size, margin);
    const svgFile = path.join(out, 'icons', name.replace(/\.png$/, '.svg'));
    const png = path.join(out, 'icons', name);
    if (put(svgFile, Buffer.from(svg)) || !fs.existsSync(png)) {
      execFileSync(rsvg, ['-w', String(size), '-h', String(size), '-o', png, svgFile]);
    }
  }
  // The SVGs are the icons' sources; the page downloads only the PNGs.
  for (const [name] of list) fs.unlinkSync(path.join(out, 'icons', name.replace(/\.png$/, '.svg')));
}

function listFiles(dir, rel = '') {
  let out = [];
  for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
    const r = rel ? rel + '/' + e.name : e.name;
    if (e.isDirectory()) out = out.concat(listFiles(path.join(dir, e.name), r));
    else if (e.isFile()) out.push(r);
  }
  return out.sort();
}

// What the page downloads: everything in the folder but the worker itself
// and fallback/, what the page fetches only when the game asks for it (the
// font, when the baked glyph atlas is refused).
function pageFiles(out) {
  return listFiles(out).filter((f) => f !== 'sw.js' && !f.startsWith('.') && !f.startsWith('fallback/'));
}

function main() {
  const a = args();
  const out = path.resolve(a.out), web = path.resolve(a.web);
  if (!fs.existsSync(path.join(out, 'gunbench.html'))) throw new Error('finish.js: ' + out + '/gunbench.html is missing; link the game first');
  for (const f of fs.readdirSync(path.join(web, 'js'))) {
    if (f.endsWith('.js')) put(path.join(out, 'js', f), fs.readFileSync(path.join(web, 'js', f)));
  }
  // Scripts of a previous build that are gone from web/js.
  for (const f of fs.readdirSync(path.join(out, 'js'))) {
    if (!fs.existsSync(path.join(web, 'js', f))) fs.unlinkSync(path.join(out, 'js', f));
  }
  put(path.join(out, 'manifest.webmanifest'), fs.readFileSync(path.join(web, 'manifest.webmanifest')));
  put(path.join(out, 'index.html'), Buffer.from(
    '<!doctype html><meta charset="utf-8"><title>Gun Bench</title>' +
    '<script>location.replace("gunbench.html" + location.search)</script>' +
    '<a href="gunbench.html">Gun Bench</a>\n'));
  icons(a, out);

  const files = pageFiles(out);
  const hash = crypto.createHash('sha256');
  for (const f of files) hash.update(f + '\0').update(fs.readFileSync(path.join(out, f)));
  const version = hash.digest('hex').slice(0, 16);
  const sw = fs.readFileSync(path.join(web, 'sw.js'), 'utf8')
    .replace('__GB_VERSION__', version)
    .replace('__GB_FILES__', JSON.stringify(['./'].concat(files), null, 1));
  put(path.join(out, 'sw.js'), Buffer.from(sw));
  console.log('finish.js: ' + files.length + ' files in ' + out + ', service worker version ' + version);
}

try {
  main();
} catch (e) {
  console.error(e.message);
  process.exit(1);
}
