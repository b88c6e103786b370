#!/usr/bin/env node
// web_weapon_size.js: what each weapon and extra model adds to the browser
// game's download, gzip -9, from the bundled resources (build/web/web-resources)
// and the weapon manifest (tools/weapon_art/weapons.json). A weapon's own
// files: its template, its sprite sources, its carousel picture and the
// sounds no other weapon or model names (each sound's own pages: the Vorbis
// stream headers that sounds encoded alike share are part of the rest); its
// entries of the sprite index are counted too. Sounds that several weapons share are shown once, as
// "shared". Each weapon's files are compressed together (as they sit in the
// one data file the page downloads). Prints the table, the largest and the
// mean against the target of 25 kB a weapon, and the download with every
// weapon built (today's total, plus the largest weapon for each one not yet
// built) against 2.2 MB.
//
//   node bench/web_weapon_size.js [WEB_BUILD]      default build/web
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { execFileSync } = require('child_process');

const kPerWeapon = 25 * 1000;       // bytes, gzip -9
const kAll = 2.2 * 1000 * 1000;     // bytes, gzip -9, the whole download

const repo = path.resolve(__dirname, '..');
const build = path.resolve(process.argv[2] || path.join(repo, 'build/web'));
if (!process.argv[2]) {
  // The default build is made or brought up to date first (bench/measure_build.sh).
  const r = require('child_process').spawnSync('bash', ['-c', 'source bench/measure_build.sh && web_build'],
                                              { cwd: repo, stdio: 'inherit' });
  if (r.status !== 0) process.exit(2);
}
const res = path.join(build, 'web-resources');
if (!fs.existsSync(path.join(res, 'sprites/sprites.json'))) {
  console.error('web_weapon_size.js: no bundled resources in ' + res + '; build the web game first (./play --web)');
  process.exit(2);
}
const manifest = JSON.parse(fs.readFileSync(path.join(repo, 'tools/weapon_art/weapons.json'), 'utf8'));
const index = JSON.parse(fs.readFileSync(path.join(res, 'sprites/sprites.json'), 'utf8'));

const gz = (buf) => zlib.gzipSync(buf, { level: 9 }).length;
const walk = (dir) => (fs.existsSync(dir) ? fs.readdirSync(dir, { withFileTypes: true }).flatMap((e) =>
  e.isDirectory() ? walk(path.join(dir, e.name)) : [path.join(dir, e.name)]) : []);
const file = (rel) => path.join(res, rel);

const rows = manifest.weapons.map((w) => ({ ...w, kind: 'weapon ' + w.index }))
  .concat(manifest.models.map((m) => ({ ...m, kind: 'model' })));
// sounds/<name>.vorbis, or whole Oggs from a build before the headers were shared.
const ext = fs.readdirSync(file('sounds')).some((f) => f.endsWith('.vorbis')) ? '.vorbis' : '.ogg';
const sounds = fs.readdirSync(file('sounds')).filter((f) => f.endsWith(ext)).map((f) => f.slice(0, -ext.length));
const template = (r) => {
  const t = r.template && file('templates/Weapons/' + r.template + '.json');
  return t && fs.existsSync(t) ? t : null;
};
// The sounds a row uses: its manifest names and the quoted names in its template.
const used = new Map(rows.map((r) => {
  const text = (template(r) ? fs.readFileSync(template(r), 'utf8') : '') + JSON.stringify(Object.values(r.sounds || {}));
  return [r, new Set(sounds.filter((s) => text.includes('"' + s + '"') || text.includes('"' + s.replace(/_\d+$/, '') + '"')))];
}));
const users = new Map();  // sound -> how many rows use it
for (const set of used.values()) for (const s of set) users.set(s, (users.get(s) || 0) + 1);

function own(r) {
  const files = [];
  if (template(r)) files.push(template(r));
  const art = r.template ? walk(file('sprites/sources/weapons/' + r.template)) : [];
  files.push(...art);
  if (r.picture) {
    const p = file('sprites/sources/scene_gun/Guns/' + r.picture + '.svg');
    if (fs.existsSync(p)) files.push(p);
  }
  for (const s of used.get(r)) if (users.get(s) === 1) files.push(file('sounds/' + s + ext));
  const prefix = 'weapons/' + r.template + '/';
  const entries = index.sprites.filter((s) => r.template && s.name.startsWith(prefix));
  const bytes = Buffer.concat(files.map((f) => fs.readFileSync(f)).concat([Buffer.from(JSON.stringify(entries))]));
  return { built: art.length > 0, files: files.length, raw: bytes.length, gz: gz(bytes) };
}

const kb = (n) => (n / 1000).toFixed(1).padStart(8) + ' kB';
console.log('what'.padEnd(12) + 'name'.padEnd(22) + 'files'.padStart(6) + '     gzip -9' + '         raw');
const measured = rows.map((r) => ({ r, m: own(r) }));
for (const { r, m } of measured) {
  console.log(r.kind.padEnd(12) + r.name.slice(0, 21).padEnd(22) +
              (m.built ? String(m.files).padStart(6) + kb(m.gz) + '  ' + kb(m.raw) : '   (not built)'));
}
const shared = [...users].filter(([, n]) => n > 1).map(([s]) => file('sounds/' + s + ext)).filter((f) => fs.existsSync(f));
const sharedGz = gz(Buffer.concat(shared.map((f) => fs.readFileSync(f))));
console.log('shared'.padEnd(12) + 'sounds of several'.padEnd(22) + String(shared.length).padStart(6) + kb(sharedGz));

const built = measured.filter(({ m }) => m.built);
const largest = built.reduce((a, b) => (b.m.gz > a.m.gz ? b : a));
const mean = built.reduce((s, { m }) => s + m.gz, 0) / built.length;
const missing = measured.filter(({ m }) => !m.built).length;
const total = Number(/([\d.]+) kB\s+[\d.]+ kB\s+total/.exec(
  execFileSync(process.execPath, [path.join(repo, 'web/tools/size.js'), path.join(build, 'web')], { encoding: 'utf8' }))[1]) * 1000;
const projected = total + missing * largest.m.gz;
const weaponsGz = built.reduce((n, { m }) => n + m.gz, 0);
console.log('the game'.padEnd(12) + 'everything else'.padEnd(22) + '      ' + kb(total - weaponsGz - sharedGz) +
            '  (program, font, scenes, menus, stage, effects)');
console.log();
console.log(built.length + ' of ' + rows.length + ' built: mean ' + kb(mean).trim() + ', largest ' + kb(largest.m.gz).trim() +
            ' (' + largest.r.name + '), target at most ' + kPerWeapon / 1000 + ' kB a weapon: ' +
            (largest.m.gz <= kPerWeapon ? 'met' : 'MISSED'));
console.log('download ' + kb(total).trim() + ' now; with every weapon and model built (' + missing + ' more at the largest) ' +
            kb(projected).trim() + ', target under ' + kAll / 1e6 + ' MB: ' + (projected < kAll ? 'met' : 'MISSED'));
process.exit(largest.m.gz <= kPerWeapon && projected < kAll ? 0 : 1);
