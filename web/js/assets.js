// assets.js: AssetPreparer, run by the game (web_main.cpp) before its first
// frame. The page ships the sprites as their SVG sources and the sounds as
// Ogg Vorbis (web/tools/bundle.js) to keep the download small; this turns them
// back into what the game reads from /resources:
//   sprites/sources/<name>.svg -> sprites/atlas_N.tga, each sprite drawn by
//       the browser at its rectangle from sprites.json, fully transparent
//       pixels given their visible neighbours' colour (2 passes) and the edge
//       repeated 1 px into the gap, as the sprite tool does for its pages;
//   sounds/<name>.ogg -> sounds/<name>.wav (16-bit PCM at the Ogg's rate).
// Part of the page (web/), beside the web host.
'use strict';

class AssetPreparer {
  constructor() {
    this.timings = {};  // milliseconds of each part, for the test hook and docs/web.md
    this.counts = { sprites: 0, pages: 0, sounds: 0 };
  }

  // Resolves when everything under `root` is ready; rejects with the reason.
  async prepare(FS, root) {
    const t0 = performance.now();
    await Promise.all([this.sounds(FS, root), this.sprites(FS, root)]);
    this.timings.total = Math.round(performance.now() - t0);
  }

  static exists(FS, path) {
    try { FS.stat(path); return true; } catch (e) { return false; }
  }

  async sprites(FS, root) {
    const indexPath = root + '/sprites/sprites.json';
    if (!AssetPreparer.exists(FS, indexPath)) return;
    const t0 = performance.now();
    const index = JSON.parse(FS.readFile(indexPath, { encoding: 'utf8' }));
    const pages = index.pages.map((p) => ({ w: p.width, h: p.height, file: p.file, px: new Uint8Array(p.width * p.height * 4) }));
    const canvas = document.createElement('canvas');
    const ctx = canvas.getContext('2d', { willReadFrequently: true });
    // Decoded a few at a time: each SVG is parsed off the main thread.
    const batch = 8;
    for (let i = 0; i < index.sprites.length; i += batch) {
      const group = index.sprites.slice(i, i + batch);
      const images = await Promise.all(group.map((s) => this.svgImage(FS, root, s.name)));
      group.forEach((s, k) => {
        canvas.width = s.w;
        canvas.height = s.h;
        ctx.clearRect(0, 0, s.w, s.h);
        ctx.drawImage(images[k].img, 0, 0, s.w, s.h);
        URL.revokeObjectURL(images[k].url);
        const px = ctx.getImageData(0, 0, s.w, s.h).data;
        AssetPreparer.bleed(px, s.w, s.h, 2);
        const page = pages[s.page];
        AssetPreparer.blitExtruded(px, s.w, s.h, page.px, page.w, page.h, s.x, s.y, 1);
        this.counts.sprites++;
      });
    }
    for (const p of pages) {
      FS.writeFile(root + '/sprites/' + p.file, AssetPreparer.tga(p.px, p.w, p.h), { canOwn: true });
      p.px = null;
      this.counts.pages++;
    }
    this.timings.sprites = Math.round(performance.now() - t0);
  }

  async svgImage(FS, root, name) {
    const path = root + '/sprites/sources/' + name + '.svg';
    const bytes = FS.readFile(path);
    FS.unlink(path);
    const url = URL.createObjectURL(new Blob([bytes], { type: 'image/svg+xml' }));
    const img = new Image();
    img.src = url;
    try {
      await img.decode();
    } catch (e) {
      throw new Error('the sprite source ' + name + '.svg could not be drawn');
    }
    return { img, url };
  }

  // Fully transparent pixels take the mean colour of their known neighbours,
  // ring by ring, so linear filtering shows no dark fringe.
  static bleed(px, w, h, passes) {
    let known = new Uint8Array(w * h);
    for (let i = 0; i < w * h; i++) known[i] = px[i * 4 + 3] !== 0 ? 1 : 0;
    for (let pass = 0; pass < passes; pass++) {
      const next = known.slice();
      let changed = false;
      for (let y = 0; y < h; y++) {
        for (let x = 0; x < w; x++) {
          const i = y * w + x;
          if (known[i]) continue;
          let r = 0, g = 0, b = 0, n = 0;
          for (let dy = -1; dy <= 1; dy++) {
            const ny = y + dy;
            if (ny < 0 || ny >= h) continue;
            for (let dx = -1; dx <= 1; dx++) {
              const nx = x + dx;
              if ((dx === 0 && dy === 0) || nx < 0 || nx >= w) continue;
              const j = ny * w + nx;
              if (!known[j]) continue;
              r += px[j * 4]; g += px[j * 4 + 1]; b += px[j * 4 + 2];
              n++;
            }
          }
          if (n === 0) continue;
          const half = n >> 1;
          px[i * 4] = Math.floor((r + half) / n);
          px[i * 4 + 1] = Math.floor((g + half) / n);
          px[i * 4 + 2] = Math.floor((b + half) / n);
          next[i] = 1;
          changed = true;
        }
      }
      known = next;
      if (!changed) break;
    }
  }

  // Copies the sprite to (x, y) of the page, its edge pixels repeated
  // `extrude` pixels outwards.
  static blitExtruded(src, w, h, dst, pw, ph, x, y, extrude) {
    for (let dy = -extrude; dy < h + extrude; dy++) {
      const ty = y + dy;
      if (ty < 0 || ty >= ph) continue;
      const sy = Math.min(Math.max(dy, 0), h - 1);
      for (let dx = -extrude; dx < w + extrude; dx++) {
        const tx = x + dx;
        if (tx < 0 || tx >= pw) continue;
        const sx = Math.min(Math.max(dx, 0), w - 1);
        const s = (sy * w + sx) * 4, d = (ty * pw + tx) * 4;
        dst[d] = src[s]; dst[d + 1] = src[s + 1]; dst[d + 2] = src[s + 2]; dst[d + 3] = src[s + 3];
      }
    }
  }

  // An uncompressed 32-bit TGA, rows top to bottom (scene::decode_page_tga reads it).
  static tga(rgba, w, h) {
    const out = new Uint8Array(18 + w * h * 4);
    out[2] = 2;                          // uncompressed true colour
    out[12] = w & 255; out[13] = w >> 8;
    out[14] = h & 255; out[15] = h >> 8;
    out[16] = 32;                        // bits per pixel
    out[17] = 0x28;                      // 8 alpha bits, top-left origin
    for (let i = 0, o = 18; i < w * h * 4; i += 4, o += 4) {
      out[o] = rgba[i + 2]; out[o + 1] = rgba[i + 1]; out[o + 2] = rgba[i]; out[o + 3] = rgba[i + 3];
    }
    return out;
  }

  async sounds(FS, root) {
    const dir = root + '/sounds';
    if (!AssetPreparer.exists(FS, dir)) return;
    const names = FS.readdir(dir).filter((n) => n.endsWith('.ogg'));
    if (names.length === 0) return;
    const t0 = performance.now();
    const OAC = window.OfflineAudioContext || window.webkitOfflineAudioContext;
    if (!OAC) throw new Error('this browser cannot decode the sounds (no OfflineAudioContext)');
    const ctx = new OAC(1, 1, 44100);
    const catFile = dir + '/categories.json';
    const categories = AssetPreparer.exists(FS, catFile) ? JSON.parse(FS.readFile(catFile, { encoding: 'utf8' })) : {};
    await Promise.all(names.map(async (n) => {
      const path = dir + '/' + n;
      const bytes = FS.readFile(path);
      let buffer;
      try {
        buffer = await ctx.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength));
      } catch (e) {
        throw new Error('the sound ' + n + ' could not be decoded');
      }
      const name = n.replace(/\.ogg$/, '');
      FS.writeFile(dir + '/' + name + '.wav', AssetPreparer.wav(buffer, categories[name] || ''), { canOwn: true });
      FS.unlink(path);
      this.counts.sounds++;
    }));
    this.timings.sounds = Math.round(performance.now() - t0);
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
    for (let i = 0; i < n; i++) {
      let s = 0;
      for (const ch of chans) s += ch[i];
      s /= chans.length;
      s = Math.max(-1, Math.min(1, s));
      v.setInt16(data + 8 + i * 2, Math.round(s * 32767), true);
    }
    return out;
  }
}

window.gunbenchAssets = new AssetPreparer();
