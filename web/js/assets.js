// assets.js: AssetPreparer, run by the game (web_main.cpp) before its first
// frame. The page ships the sprites as their SVG sources and the sounds as
// Vorbis (web/tools/bundle.js) to keep the download small; this turns them
// back into what the game reads from /resources:
//   sprites/sources/<name>.svg -> sprites/atlas_N.tga, each sprite drawn by
//       the browser at its rectangle from sprites.json, fully transparent
//       pixels given their visible neighbours' colour (2 passes) and the edge
//       repeated 1 px into the gap, as the sprite tool does for its pages;
//   sounds/<name>.vorbis, after the stream headers it shares with sounds
//       encoded alike (sounds/vorbis/<key>.ogg, named by sounds/vorbis.json),
//       -> sounds/<name>.wav (16-bit PCM at the sound's own rate: the browser
//       would make every one 44100 Hz, four times the samples of an 11025 Hz
//       background loop).
// The first frame waits only for what the first scene names (in its file or
// the templates it names): the pages holding its sprites and its sounds.
// The other pages and sounds are made behind it (restState, the mark
// gunbench-all-prepared), and the game holds its next scene until they are
// done (Resources::set_files_arriving, WebApp).
// Part of the page (web/), beside the web host.
'use strict';

class AssetPreparer {
  constructor() {
    this.timings = {};  // milliseconds of each part, for the test hook and docs/web.md
    this.counts = { sprites: 0, pages: 0, sounds: 0 };
    this.restState = 0;  // what the first frame did not wait for: 0 going, 1 written, -1 failed (restError says why)
    this.restError = '';
    this.startRest = () => {};  // the game calls it after its first frame
  }

  // Resolves when the first frame can be drawn: the pages holding the
  // sprites the scene `firstScene` names and the sounds it names (everything
  // when no scene is given); rejects with the reason. The rest follows.
  async prepare(FS, root, firstScene) {
    const t0 = performance.now();
    performance.mark('gunbench-preparing');
    const index = this.spriteIndex(FS, root);
    const sounds = this.soundSet(FS, root);
    const names = (sounds ? sounds.names : []).concat(index ? index.sprites.map((s) => s.name) : []);
    const first = firstScene ? AssetPreparer.sceneNames(FS, root, firstScene, names) : null;
    const soon = (n) => !first || first.has(n);
    const soundsFirst = sounds ? sounds.names.filter(soon) : [];
    const pagesFirst = index ? [...new Set(index.sprites.filter((s) => soon(s.name)).map((s) => s.page))] : [];
    const early = Promise.all([
      this.decode(FS, sounds, soundsFirst),
      this.pages(FS, root, index, pagesFirst).then(() => { this.timings.sprites = Math.round(performance.now() - t0); }),
    ]);
    // The rest once the game has drawn its first frame (startRest), so it
    // does not slow that down.
    Promise.all([early, new Promise((go) => { this.startRest = go; })]).then(() => Promise.all([
      this.decode(FS, sounds, sounds ? sounds.names.filter((n) => !soon(n)) : []),
      this.pages(FS, root, index, index ? index.pages.map((p, n) => n).filter((n) => !pagesFirst.includes(n)) : []),
    ])).then(() => {
      this.timings.rest = Math.round(performance.now() - t0);
      performance.mark('gunbench-all-prepared');
      this.restState = 1;
    }, (e) => {
      this.restError = String(e && e.message || e);
      this.restState = -1;
    });
    await early;
    performance.mark('gunbench-prepared');
    this.timings.total = Math.round(performance.now() - t0);
  }

  static exists(FS, path) {
    try { FS.stat(path); return true; } catch (e) { return false; }
  }

  spriteIndex(FS, root) {
    const indexPath = root + '/sprites/sprites.json';
    if (!AssetPreparer.exists(FS, indexPath)) return null;
    return JSON.parse(FS.readFile(indexPath, { encoding: 'utf8' }));
  }

  // Draws the pages `list` of the sprite index and writes each as its TGA.
  async pages(FS, root, index, list) {
    if (list.length === 0) return;
    const t0 = performance.now();
    // One picture per page: every sprite's source nested at its rectangle, so
    // the browser makes one SVG document of each page instead of one of each sprite.
    const pageImages = await Promise.all(list.map((n) => {
      const parts = [];
      index.sprites.forEach((s, i) => { if (s.page === n) parts.push(AssetPreparer.nested(this.source(FS, root, s.name), s, i)); });
      return AssetPreparer.svgImage(AssetPreparer.pageSvg(index.pages[n].width, index.pages[n].height, parts), 'page ' + n);
    }));
    const canvas = document.createElement('canvas');
    const ctx = canvas.getContext('2d', { willReadFrequently: true });
    for (let k = 0; k < list.length; k++) {
      // The game's frames run between two pages.
      if (k > 0) await new Promise((next) => setTimeout(next, 0));
      const n = list[k];
      const p = index.pages[n];
      const on = index.sprites.filter((s) => s.page === n);
      canvas.width = p.width;
      canvas.height = p.height;
      ctx.clearRect(0, 0, p.width, p.height);
      ctx.drawImage(pageImages[k].img, 0, 0, p.width, p.height);
      URL.revokeObjectURL(pageImages[k].url);
      const px = ctx.getImageData(0, 0, p.width, p.height).data;
      for (const s of on) {
        AssetPreparer.bleed(px, p.width, s.x, s.y, s.w, s.h, 2);
        AssetPreparer.extrude(px, p.width, p.height, s.x, s.y, s.w, s.h, 1);
        this.counts.sprites++;
      }
      FS.writeFile(root + '/sprites/' + p.file, AssetPreparer.tga(px, p.width, p.height), { canOwn: true });
      this.counts.pages++;
    }
    canvas.width = canvas.height = 0;
    this.timings.pages = (this.timings.pages || 0) + Math.round(performance.now() - t0);
  }

  source(FS, root, name) {
    const path = root + '/sprites/sources/' + name + '.svg';
    let text;
    try {
      text = FS.readFile(path, { encoding: 'utf8' });
    } catch (e) {
      throw new Error('the sprite source ' + name + '.svg is missing');
    }
    FS.unlink(path);
    return { name, text };
  }

  // The sprite's source as an <svg> element at its rectangle of the page,
  // stretched to it as a picture drawn into the rectangle is; its ids (and
  // what refers to them) get the sprite's number, so the sources cannot
  // take each other's gradients, masks or filters.
  static nested(src, s, k) {
    const open = /<svg\b[^>]*>/.exec(src.text);
    if (!open) throw new Error('the sprite source ' + src.name + '.svg is not an SVG picture');
    const attrs = open[0];
    const attr = (a) => { const m = new RegExp('\\s' + a + '="([^"]*)"').exec(attrs); return m ? m[1] : null; };
    const box = attr('viewBox') || '0 0 ' + parseFloat(attr('width') || s.w) + ' ' + parseFloat(attr('height') || s.h);
    const keep = attrs.replace(/^<svg/, '').replace(/>$/, '').replace(/\s(x|y|width|height|viewBox|preserveAspectRatio)="[^"]*"/g, '');
    const p = 's' + k + '-';
    const body = src.text.slice(open.index + attrs.length)
      .replace(/\sid="([^"]*)"/g, (m, id) => ' id="' + p + id + '"')
      .replace(/url\(\s*#([^)\s]*)\s*\)/g, (m, id) => 'url(#' + p + id + ')')
      .replace(/(\s(?:xlink:)?href=")#([^"]*)"/g, (m, a, id) => a + '#' + p + id + '"');
    return '<svg x="' + s.x + '" y="' + s.y + '" width="' + s.w + '" height="' + s.h + '" viewBox="' + box +
           '" preserveAspectRatio="none"' + keep.replace(/\/$/, '') + '>' + body;
  }

  static pageSvg(w, h, parts) {
    return '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="' + w +
           '" height="' + h + '" viewBox="0 0 ' + w + ' ' + h + '">' + parts.join('') + '</svg>';
  }

  static async svgImage(text, what) {
    const url = URL.createObjectURL(new Blob([text], { type: 'image/svg+xml' }));
    const img = new Image();
    img.src = url;
    try {
      await img.decode();
    } catch (e) {
      throw new Error('the sprites of ' + what + ' could not be drawn');
    }
    return { img, url };
  }

  // In the rectangle (x0, y0, w, h) of a page `pw` pixels wide, fully
  // transparent pixels take the mean colour of their known neighbours in the
  // rectangle, ring by ring, so linear filtering shows no dark fringe. Only
  // the pixels beside a known one (a 3 x 3 spread of the known ones) are
  // looked at closely.
  static bleed(px, pw, x0, y0, w, h, passes) {
    const known = new Uint8Array(w * h);
    for (let y = 0; y < h; y++) {
      const row = ((y0 + y) * pw + x0) * 4 + 3;
      for (let x = 0; x < w; x++) known[y * w + x] = px[row + x * 4] !== 0 ? 1 : 0;
    }
    // The first ring: every pixel within the 3 x 3 spread of the known ones.
    const across = new Uint8Array(w * h);
    for (let y = 0; y < h; y++) {
      const r = y * w;
      for (let x = 0; x < w; x++) across[r + x] = known[r + x] | (x > 0 ? known[r + x - 1] : 0) | (x + 1 < w ? known[r + x + 1] : 0);
    }
    let ring = [];
    for (let y = 0; y < h; y++) {
      const r = y * w;
      for (let x = 0; x < w; x++) {
        const i = r + x;
        if (!known[i] && (across[i] | (y > 0 ? across[i - w] : 0) | (y + 1 < h ? across[i + w] : 0))) ring.push(i);
      }
    }
    for (let pass = 0; pass < passes && ring.length > 0; pass++) {
      for (const i of ring) AssetPreparer.meanOfKnown(px, pw, x0, y0, w, h, known, i);
      for (const i of ring) known[i] = 2;  // known from the next ring on
      if (pass + 1 === passes) break;
      // The next ring: the unknown neighbours of this one.
      const next = [];
      for (const i of ring) {
        const x = i % w, y = (i - x) / w;
        for (let dy = -1; dy <= 1; dy++) {
          const ny = y + dy;
          if (ny < 0 || ny >= h) continue;
          for (let dx = -1; dx <= 1; dx++) {
            const nx = x + dx, j = ny * w + nx;
            if (nx < 0 || nx >= w || known[j]) continue;
            known[j] = 3;  // queued
            next.push(j);
          }
        }
      }
      for (const j of next) known[j] = 0;
      ring = next;
    }
  }

  // Pixel i of the rectangle takes the rounded mean colour of its known neighbours (known[] 1 or 2).
  static meanOfKnown(px, pw, x0, y0, w, h, known, i) {
    const x = i % w, y = (i - x) / w;
    let red = 0, green = 0, blue = 0, n = 0;
    for (let dy = -1; dy <= 1; dy++) {
      const ny = y + dy;
      if (ny < 0 || ny >= h) continue;
      for (let dx = -1; dx <= 1; dx++) {
        const nx = x + dx;
        if ((dx === 0 && dy === 0) || nx < 0 || nx >= w) continue;
        const k = known[ny * w + nx];
        if (k !== 1 && k !== 2) continue;
        const j = ((y0 + ny) * pw + x0 + nx) * 4;
        red += px[j]; green += px[j + 1]; blue += px[j + 2];
        n++;
      }
    }
    const half = n >> 1, o = ((y0 + y) * pw + x0 + x) * 4;
    px[o] = Math.floor((red + half) / n);
    px[o + 1] = Math.floor((green + half) / n);
    px[o + 2] = Math.floor((blue + half) / n);
  }

  // Repeats the edge pixels of the rectangle (x, y, w, h) `extrude` pixels
  // outwards on the page.
  static extrude(px, pw, ph, x, y, w, h, extrude) {
    const p32 = new Uint32Array(px.buffer, px.byteOffset, pw * ph);
    for (let dy = -extrude; dy < h + extrude; dy++) {
      const ty = y + dy;
      if (ty < 0 || ty >= ph) continue;
      const sy = y + Math.min(Math.max(dy, 0), h - 1);
      const inside = dy >= 0 && dy < h;
      for (let dx = -extrude; dx < w + extrude; dx++) {
        if (inside && dx === 0) dx = w;  // the rectangle itself stays
        const tx = x + dx;
        if (tx < 0 || tx >= pw) continue;
        p32[ty * pw + tx] = p32[sy * pw + x + Math.min(Math.max(dx, 0), w - 1)];
      }
    }
  }

  // An uncompressed 32-bit TGA, rows top to bottom (scene::decode_page_tga reads it).
  static tga(rgba, w, h) {
    // The 18-byte header starts 2 bytes into the buffer, so the pixels start
    // on a 4-byte boundary and are turned from RGBA to BGRA a word at a time
    // (typed arrays use the machine's byte order: little-endian in every browser).
    const buffer = new ArrayBuffer(20 + w * h * 4);
    const out = new Uint8Array(buffer, 2);
    out[2] = 2;                          // uncompressed true colour
    out[12] = w & 255; out[13] = w >> 8;
    out[14] = h & 255; out[15] = h >> 8;
    out[16] = 32;                        // bits per pixel
    out[17] = 0x28;                      // 8 alpha bits, top-left origin
    const src = new Uint32Array(rgba.buffer, rgba.byteOffset, w * h);
    const dst = new Uint32Array(buffer, 20, w * h);
    if (AssetPreparer.littleEndian) {
      for (let i = 0; i < w * h; i++) {
        const v = src[i];
        dst[i] = (v & 0xff00ff00) | ((v & 0xff) << 16) | ((v >>> 16) & 0xff);
      }
    } else {
      for (let i = 0, o = 18; i < w * h * 4; i += 4, o += 4) {
        out[o] = rgba[i + 2]; out[o + 1] = rgba[i + 1]; out[o + 2] = rgba[i]; out[o + 3] = rgba[i + 3];
      }
    }
    return out;
  }

  // The compressed sounds of sounds/ (names without .vorbis), the headers
  // each one needs, the decoder and the categories; null when there are none.
  soundSet(FS, root) {
    const dir = root + '/sounds';
    if (!AssetPreparer.exists(FS, dir)) return null;
    const names = FS.readdir(dir).filter((n) => n.endsWith('.vorbis')).map((n) => n.replace(/\.vorbis$/, ''));
    if (names.length === 0) return null;
    const OAC = window.OfflineAudioContext || window.webkitOfflineAudioContext;
    if (!OAC) throw new Error('this browser cannot decode the sounds (no OfflineAudioContext)');
    const json = (file) => (AssetPreparer.exists(FS, dir + '/' + file) ? JSON.parse(FS.readFile(dir + '/' + file, { encoding: 'utf8' })) : {});
    return { dir, names, OAC, contexts: new Map(), categories: json('categories.json'), headersOf: json('vorbis.json'),
             headers: new Map() };
  }

  // The sample rate of Vorbis stream headers (in the identification
  // packet, which has the first page to itself).
  static vorbisRate(head) {
    const packet = 27 + head[26];
    if (head.length < packet + 16 || head[packet] !== 1) throw new Error('not Vorbis stream headers');
    return new DataView(head.buffer, head.byteOffset + packet + 12, 4).getUint32(0, true);
  }

  // A decoder at the sound's own rate, so that the browser does not resample it.
  static context(set, head) {
    const rate = AssetPreparer.vorbisRate(head);
    if (!set.contexts.has(rate)) set.contexts.set(rate, new set.OAC(1, 1, rate));
    return set.contexts.get(rate);
  }

  // The Ogg file of a sound: its shared stream headers, then its own pages;
  // and the decoder for it.
  static ogg(FS, set, name) {
    const key = set.headersOf[name];
    if (!key) throw new Error('the sound ' + name + ' has no stream headers in sounds/vorbis.json');
    if (!set.headers.has(key)) set.headers.set(key, FS.readFile(set.dir + '/' + key));
    const head = set.headers.get(key), audio = FS.readFile(set.dir + '/' + name + '.vorbis');
    const out = new Uint8Array(head.length + audio.length);
    out.set(head, 0);
    out.set(audio, head.length);
    return { bytes: out, ctx: AssetPreparer.context(set, head) };
  }

  // The names of `names` (sounds, sprites) that the scene's file, or a
  // template it names (and so on), has as a string value.
  static sceneNames(FS, root, scene, names) {
    const known = new Set(names), found = new Set(), seen = new Set();
    const visit = (file) => {
      if (seen.has(file)) return;
      seen.add(file);
      let value;
      try {
        value = JSON.parse(FS.readFile(file, { encoding: 'utf8' }));
      } catch (e) {
        return;  // the game reports a missing or broken file when it loads it
      }
      const walk = (v) => {
        if (typeof v === 'string') {
          if (known.has(v)) found.add(v);
          else if (v.length < 200 && !v.includes('..') && AssetPreparer.exists(FS, root + '/templates/' + v + '.json')) visit(root + '/templates/' + v + '.json');
        } else if (Array.isArray(v)) {
          v.forEach(walk);
        } else if (v && typeof v === 'object') {
          for (const k in v) walk(v[k]);
        }
      };
      walk(value);
    };
    visit(root + '/scenes/' + scene + '.json');
    return found;
  }

  // Decodes the sounds `names` of the set side by side (on the browser's own
  // threads) and writes each as sounds/<name>.wav.
  async decode(FS, set, names) {
    if (names.length === 0) return;
    const t0 = performance.now();
    await Promise.all(names.map(async (name) => {
      const { bytes, ctx } = AssetPreparer.ogg(FS, set, name);
      let buffer;
      try {
        buffer = await ctx.decodeAudioData(bytes.buffer);
      } catch (e) {
        throw new Error('the sound ' + name + ' could not be decoded');
      }
      FS.writeFile(set.dir + '/' + name + '.wav', AssetPreparer.wav(buffer, set.categories[name] || ''), { canOwn: true });
      FS.unlink(set.dir + '/' + name + '.vorbis');
      this.counts.sounds++;
    }));
    this.timings.sounds = (this.timings.sounds || 0) + Math.round(performance.now() - t0);
  }

  // 16-bit PCM WAV of an AudioBuffer, mono (the channels' mean), with the
  // sound's category (if any) in a "ctgy" chunk as the asset tool writes it.
  static wav(buffer, category) {
    const n = buffer.length, rate = buffer.sampleRate;
    const chans = [];
    for (let c = 0; c < buffer.numberOfChannels; c++) chans.push(buffer.getChannelData(c));
    const cat = category ? 8 + category.length + (category.length & 1) : 0;
    const out = new Uint8Array(44 + cat + n * 2);
    const v = new DataView(out.buffer);
    const text = (o, s) => { for (let i = 0; i < s.length; i++) out[o + i] = s.charCodeAt(i); };
    text(0, 'RIFF'); v.setUint32(4, 36 + cat + n * 2, true); text(8, 'WAVE');
    text(12, 'fmt '); v.setUint32(16, 16, true); v.setUint16(20, 1, true); v.setUint16(22, 1, true);
    v.setUint32(24, rate, true); v.setUint32(28, rate * 2, true); v.setUint16(32, 2, true); v.setUint16(34, 16, true);
    if (cat) { text(36, 'ctgy'); v.setUint32(40, category.length, true); text(44, category); }
    const data = 36 + cat;
    text(data, 'data'); v.setUint32(data + 4, n * 2, true);
    const scale = 32767 / chans.length;
    let mono = chans[0];
    if (chans.length > 1) {
      mono = new Float64Array(n);
      for (const ch of chans) for (let i = 0; i < n; i++) mono[i] += ch[i];
    }
    // The samples as 16-bit words where the byte order allows (data + 8 is
    // even: the chunks before it are), else byte by byte.
    const words = AssetPreparer.littleEndian ? new Int16Array(out.buffer, data + 8, n) : null;
    for (let i = 0, o = data + 8; i < n; i++, o += 2) {
      let s = Math.round(mono[i] * scale);
      s = s > 32767 ? 32767 : s < -32767 ? -32767 : s;
      if (words) {
        words[i] = s;
      } else {
        out[o] = s & 255;
        out[o + 1] = (s >> 8) & 255;
      }
    }
    return out;
  }
}

AssetPreparer.littleEndian = new Uint8Array(new Uint32Array([1]).buffer)[0] === 1;

window.gunbenchAssets = new AssetPreparer();
