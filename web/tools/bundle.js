#!/usr/bin/env node
// bundle.js: makes the resources folder the page downloads (preloaded into
// gunbench.data) from a build's resources folder. Run by the gb_web_resources
// target (src/CMakeLists.txt).
//
//   node web/tools/bundle.js --resources DIR --sprites assets/sprites --out DIR [--sox PATH] [--aside DIR] [--cache DIR]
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
// - sounds: each WAV is made Ogg Vorbis by sox, at the quality of its
//   category (the WAV's "ctgy" chunk; kVorbisQuality), and kept whole in the
//   --cache folder (default: beside out/, not part of the download). The
//   stream headers (about 3.5 kB, the same for every sound of one rate and
//   quality) are shipped once: sounds/vorbis/<key>.ogg, and each sound as
//   sounds/<name>.vorbis, the Ogg pages after its headers;
//   sounds/vorbis.json names each sound's headers. The page puts the two
//   back together and decodes them to WAV. The categories go into
//   sounds/categories.json. Without sox the WAVs are kept.
// A file is written only when its bytes change; out/.stamp is rewritten only
// when something did, so the game is linked again only then.
'use strict';
const fs = require('fs');
const path = require('path');
const crypto = require('crypto');
const { execFileSync } = require('child_process');

// sox -C for Vorbis by the sound's category. 0 is about 64 kbit/s stereo,
// less for our mono sounds; below 1 a shot's crack takes on noise (the
// 3-12 kHz band of its first 30 ms about 2 dB noisier than at 1 and 0.5 dB
// louder; a gap of quiet after the bang filled with the hiss that follows),
// which is what the game is about, so shots and blasts get 1. Handling
// sounds, landings, the surroundings and music stay at 0 (bench/README.md
// has the figures).
const kVorbisQuality = { shot: '1', blast: '1' };
const kVorbisDefault = '0';
const vorbisQuality = (category) => kVorbisQuality[category] || kVorbisDefault;

function args() {
  const a = {};
  const v = process.argv.slice(2);
  for (let i = 0; i < v.length; i += 2) {
    if (!v[i].startsWith('--') || i + 1 >= v.length) throw new Error('usage: bundle.js --resources DIR --sprites DIR --out DIR [--sox PATH] [--aside DIR] [--cache DIR]');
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

// Ogg's page checksum: CRC-32, polynomial 0x04c11db7, not reflected, from 0.
const kCrcTable = (() => {
  const t = new Uint32Array(256);
  for (let i = 0; i < 256; i++) {
    let r = i << 24;
    for (let k = 0; k < 8; k++) r = r & 0x80000000 ? (r << 1) ^ 0x04c11db7 : r << 1;
    t[i] = r >>> 0;
  }
  return t;
})();
function oggCrc(bytes) {
  let crc = 0;
  for (const b of bytes) crc = ((crc << 8) ^ kCrcTable[((crc >>> 24) ^ b) & 0xff]) >>> 0;
  return crc;
}

// Every stream gets this serial number, so that sounds encoded alike have
// byte-identical headers (sox picks a random one each time).
const kSerial = 0x47427364;

// Splits an Ogg Vorbis file of one logical stream into its header pages
// (the three header packets; the first audio packet starts a page of its
// own) and the rest, with every page's serial number made kSerial and its
// checksum made again. Throws on anything else.
function splitVorbis(ogg, name) {
  const bad = (why) => new Error('bundle.js: ' + name + ': ' + why);
  const b = Buffer.from(ogg);
  let at = 0, packets = 0, headerEnd = -1;
  while (at < b.length) {
    if (at + 27 > b.length || b.toString('latin1', at, at + 4) !== 'OggS') throw bad('not an Ogg page at byte ' + at);
    const segments = b[at + 26];
    const lacing = b.subarray(at + 27, at + 27 + segments);
    const size = 27 + segments + lacing.reduce((n, v) => n + v, 0);
    if (at + size > b.length) throw bad('a page runs past the end');
    b.writeUInt32LE(kSerial, at + 14);
    b.writeUInt32LE(0, at + 22);
    b.writeUInt32LE(oggCrc(b.subarray(at, at + size)), at + 22);
    if (headerEnd < 0) {
      for (const v of lacing) if (v < 255) packets++;
      if (packets >= 3) {
        if (packets > 3 || lacing[lacing.length - 1] === 255) throw bad('audio begins on a header page');
        headerEnd = at + size;
      }
    }
    at += size;
  }
  if (headerEnd < 0) throw bad('fewer than three header packets');
  return { headers: b.subarray(0, headerEnd), audio: b.subarray(headerEnd) };
}

// The Ogg of a WAV at quality `q`, whole, from the cache; made again when
// the WAV is newer. Returns its bytes.
function vorbis(sox, wav, rel, q, cache) {
  const file = path.join(cache, rel.replace(/\.wav$/, '.q' + q + '.ogg'));
  cached.add(file);
  if (fs.existsSync(file) && fs.statSync(file).mtimeMs >= fs.statSync(wav).mtimeMs) return fs.readFileSync(file);
  fs.mkdirSync(path.dirname(file), { recursive: true });
  // Written beside under a name sox knows the type of, then moved into place.
  const tmp = file.replace(/\.ogg$/, '.tmp.ogg');
  execFileSync(sox, [wav, '-C', q, tmp], { stdio: ['ignore', 'ignore', 'inherit'] });
  fs.renameSync(tmp, file);
  return fs.readFileSync(file);
}
const cached = new Set();

function main() {
  const a = args();
  const res = path.resolve(a.resources), out = path.resolve(a.out), sprites = path.resolve(a.sprites);
  const aside = a.aside ? path.resolve(a.aside) : '';
  const cache = path.resolve(a.cache || out + '-ogg');
  const sox = a.sox && a.sox !== 'GB_SOX-NOTFOUND' && fs.existsSync(a.sox) ? a.sox : '';
  if (!sox) console.warn('bundle.js: no sox; the sounds are shipped as WAV (larger)');
  fs.mkdirSync(out, { recursive: true });

  const categories = {};
  const headersOf = {};  // sound name -> its headers' file, under sounds/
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
      const name = path.basename(rel, '.wav');
      const category = wavCategory(src);
      if (category) categories[name] = category;
      const { headers, audio } = splitVorbis(vorbis(sox, src, rel, vorbisQuality(category), cache), rel);
      const key = 'vorbis/' + crypto.createHash('sha1').update(headers).digest('hex').slice(0, 12) + '.ogg';
      headersOf[name] = key;
      if (!wanted.has('sounds/' + key)) put('sounds/' + key, headers, out);
      put(rel.replace(/\.wav$/, '.vorbis'), audio, out);
      continue;
    }
    put(rel, fs.readFileSync(src), out);
  }
  if (Object.keys(categories).length) put('sounds/categories.json', Buffer.from(JSON.stringify(categories)), out);
  if (Object.keys(headersOf).length) put('sounds/vorbis.json', Buffer.from(JSON.stringify(headersOf)), out);
  // What a previous run made and this one did not.
  for (const rel of walk(out)) {
    if (!wanted.has(rel)) {
      fs.unlinkSync(path.join(out, rel));
      changed++;
    }
  }
  // Oggs of WAVs gone, or made at another quality.
  for (const rel of walk(cache)) if (!cached.has(path.join(cache, rel))) fs.unlinkSync(path.join(cache, rel));
  const stamp = path.join(out, '.stamp');
  if (changed || !fs.existsSync(stamp)) fs.writeFileSync(stamp, new Date().toISOString() + '\n');
  console.log('bundle.js: ' + wanted.size + ' files in ' + out + (changed ? ', ' + changed + ' changed' : ', unchanged'));
}

if (require.main === module) {
  try {
    main();
  } catch (e) {
    console.error(e.message);
    process.exit(1);
  }
}

module.exports = { splitVorbis };
