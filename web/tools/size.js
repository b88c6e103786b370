#!/usr/bin/env node
// size.js: what the page downloads, file by file, raw and gzip -9 (the
// gzip program, as a server would send it), with the total against the
// budget of 4 MB. The list is the service worker's (everything it caches,
// plus sw.js itself). Run by tools/web-size and the gb_web_size target.
//
//   node web/tools/size.js [WEB_FOLDER]      default build/web/web
'use strict';
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');

const kBudget = 4 * 1000 * 1000;  // bytes

const dir = path.resolve(process.argv[2] || 'build/web/web');
const swFile = path.join(dir, 'sw.js');
if (!fs.existsSync(swFile)) {
  console.error('size.js: ' + swFile + ' is missing; build the web game first (./play --web)');
  process.exit(1);
}
const sw = fs.readFileSync(swFile, 'utf8');
const list = JSON.parse(/const FILES = (\[[\s\S]*?\]);/.exec(sw)[1]).filter((f) => f !== './').concat(['sw.js']);
let raw = 0, gz = 0;
const rows = list.map((f) => {
  const bytes = fs.readFileSync(path.join(dir, f));
  const g = execFileSync('gzip', ['-9', '-c'], { input: bytes, maxBuffer: 1 << 30 }).length;
  raw += bytes.length;
  gz += g;
  return [f, bytes.length, g];
});
rows.sort((a, b) => b[2] - a[2]);
const kb = (n) => (n / 1000).toFixed(1).padStart(9) + ' kB';
for (const [f, r, g] of rows) console.log(kb(g) + '  ' + kb(r) + '  ' + f);
console.log('-'.repeat(40));
console.log(kb(gz) + '  ' + kb(raw) + '  total (gzip -9, raw) of ' + rows.length + ' files');
const ok = gz < kBudget;
console.log('budget ' + (kBudget / 1e6) + ' MB: ' + (ok ? 'within' : 'OVER') + ' (' + ((100 * gz) / kBudget).toFixed(1) + ' %)');
process.exit(ok ? 0 : 1);
