#!/usr/bin/env node
// bundle.js: makes the resources folder the page downloads (preloaded into
// gunbench.data) from a build's resources folder. Run by the gb_web_resources
// target (src/CMakeLists.txt).
//
//   node web/tools/bundle.js --resources DIR --sprites assets/sprites --out DIR [--sox PATH] [--aside DIR]
//
// - data files (scenes, templates, texts, the baked glyph atlas): copied as they are;
// - a font whose glyph atlas was baked (fonts/<name>.glyphs beside
//   fonts/<name>.ttf) leaves its TrueType file out of the download: it goes
//   to the --aside folder (the web folder's fallback/), which the page
//   fetches from only when the game refuses the baked atlas;
// - sprites: instead of the atlas pages (PNG), each sprite's SVG source goes
//   to sprites/sources/<name>.svg and sprites.json names the pages
//   atlas_N.tga; the page's AssetPreparer (web/js/assets.js) rasterises the
//   sources into those pages at the places sprites.json gives;
// - sounds: each WAV becomes sounds/<name>.ogg (Ogg Vorbis, by sox); the page
//   decodes them back to WAV. Their categories (the WAVs' "ctgy" chunks) go
//   into sounds/categories.json. Without sox the WAVs are kept.
// A file is written only when its bytes change; out/.stamp is rewritten only
// when something did, so the game is linked again only then.
'use strict';
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');

// sox -C for Vorbis: 0 is about 64 kbit/s stereo, less for our mono sounds.
// Quality 4 made the sounds 1.46 MB of the download (gzip) against 0.93 MB;
// the difference is coding noise about 4 dB higher on the shots (6 on the
// music), the highs kept (docs/web.md).
const kVorbisQuality = '0';

function args() {
  const a = {};
  const v = process.argv.slice(2);
  for (let i = 0; i < v.length; i += 2) {
    if (!v[i].startsWith('--') || i + 1 >= v.length) throw new Error('usage: bundle.js --resources DIR --sprites DIR --out DIR [--sox PATH] [--aside DIR]');
    a[v[i].slice(2)] = v[i + 1];
  }
  for (const k of ['resources', 'sprites', 'out']) if (!a[k]) throw new Error('bundle.js: --' + k + ' is required');
  return a;
}

function walk(dir, rel = '') {
  let out = [];
  if (!fs.existsSync(dir)) return out;
  for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
    if (e.name.startsWith('.')) continue;
    const r = rel ? rel + '/' + e.name : e.name;
    if (e.isDirectory()) out = out.concat(walk(path.join(dir, e.name), r));
    else if (e.isFile()) out.push(r);
  }
  return out;
}

let changed = 0;
const wanted = new Set();

// Writes out/rel when its bytes differ; true when it did.
function write(rel, bytes, out) {
  const file = path.join(out, rel);
  if (fs.existsSync(file) && Buffer.compare(fs.readFileSync(file), bytes) === 0) return false;
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file + '.tmp', bytes);
  fs.renameSync(file + '.tmp', file);
  return true;
}

function put(rel, bytes, out) {
  wanted.add(rel);
  if (write(rel, bytes, out)) changed++;
}

// The category a WAV's "ctgy" chunk names ("landing", ...), or ''. The Ogg
// loses it; sounds/categories.json carries it to the page.
function wavCategory(wav) {
  const b = fs.readFileSync(wav);
  for (let at = 12; at + 8 <= b.length;) {
    const id = b.toString('latin1', at, at + 4), size = b.readUInt32LE(at + 4);
    if (id === 'ctgy') return b.toString('latin1', at + 8, at + 8 + size);
    if (id === 'data') break;
    at += 8 + size + (size & 1);
  }
  return '';
}

// The WAV is converted again only when it is newer than its Ogg, or when
// the Oggs were made at another quality (`again`).
function vorbis(sox, wav, rel, out, again) {
  wanted.add(rel);
  const file = path.join(out, rel);
  if (!again && fs.existsSync(file) && fs.statSync(file).mtimeMs >= fs.statSync(wav).mtimeMs) return;
  fs.mkdirSync(path.dirname(file), { recursive: true });
  // Written beside under a name sox knows the type of, then moved into place.
  const tmp = file.replace(/\.ogg$/, '.tmp.ogg');
  execFileSync(sox, [wav, '-C', kVorbisQuality, tmp], { stdio: ['ignore', 'ignore', 'inherit'] });
  fs.renameSync(tmp, file);
  changed++;
}

function main() {
  const a = args();
  const res = path.resolve(a.resources), out = path.resolve(a.out), sprites = path.resolve(a.sprites);
  const aside = a.aside ? path.resolve(a.aside) : '';
  const sox = a.sox && a.sox !== 'GB_SOX-NOTFOUND' && fs.existsSync(a.sox) ? a.sox : '';
  if (!sox) console.warn('bundle.js: no sox; the sounds are shipped as WAV (larger)');
  fs.mkdirSync(out, { recursive: true });

  // The quality the Oggs of out/ were made at (a dot file: not part of the download).
  const qualityFile = path.join(out, '.vorbis-quality');
  const again = !fs.existsSync(qualityFile) || fs.readFileSync(qualityFile, 'utf8').trim() !== kVorbisQuality;
  const categories = {};
  for (const rel of walk(res)) {
    const src = path.join(res, rel);
    if (/^sprites\/atlas_\d+\.png$/.test(rel)) continue;
    if (aside && /^fonts\/[^/]+\.ttf$/.test(rel) && fs.existsSync(src.replace(/\.ttf$/, '.glyphs'))) {
      write(rel, fs.readFileSync(src), aside);
      continue;
    }
    if (rel === 'sprites/sprites.json') {
      const index = JSON.parse(fs.readFileSync(src, 'utf8'));
      for (const p of index.pages) p.file = p.file.replace(/\.png$/, '.tga');
      for (const s of index.sprites) {
        const svg = path.join(sprites, s.name + '.svg');
        if (!fs.existsSync(svg)) throw new Error('bundle.js: sprite ' + s.name + ' has no source ' + svg);
        put('sprites/sources/' + s.name + '.svg', fs.readFileSync(svg), out);
      }
      put(rel, Buffer.from(JSON.stringify(index)), out);
      continue;
    }
    if (sox && /^sounds\/.*\.wav$/.test(rel)) {
      vorbis(sox, src, rel.replace(/\.wav$/, '.ogg'), out, again);
      const category = wavCategory(src);
      if (category) categories[path.basename(rel, '.wav')] = category;
      continue;
    }
    put(rel, fs.readFileSync(src), out);
  }
  if (Object.keys(categories).length) put('sounds/categories.json', Buffer.from(JSON.stringify(categories)), out);
  // What a previous run made and this one did not.
  for (const rel of walk(out)) {
    if (!wanted.has(rel)) {
      fs.unlinkSync(path.join(out, rel));
      changed++;
    }
  }
  if (sox && again) fs.writeFileSync(qualityFile, kVorbisQuality + '\n');
  const stamp = path.join(out, '.stamp');
  if (changed || !fs.existsSync(stamp)) fs.writeFileSync(stamp, new Date().toISOString() + '\n');
  console.log('bundle.js: ' + wanted.size + ' files in ' + out + (changed ? ', ' + changed + ' changed' : ', unchanged'));
}

try {
  main();
} catch (e) {
  console.error(e.message);
  process.exit(1);
}
