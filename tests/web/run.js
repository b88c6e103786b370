#!/usr/bin/env node
// run.js: runs the browser tests (tests/web/*.test.js) with node's test
// runner, one file at a time (each starts its own Chromium).
//
//   node tests/web/run.js [WEB_FOLDER] [FILTER]
//
// WEB_FOLDER is the built web folder (default build/web/web; also
// $GB_WEB_DIR); FILTER keeps the test files whose name contains it.
// Chromium: $GB_CHROMIUM or `chromium` on PATH. See docs/web.md.
'use strict';
const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');

const here = __dirname;
const repo = path.resolve(here, '../..');
const [dirArg, filter] = process.argv.slice(2);
const webDir = path.resolve(dirArg || process.env.GB_WEB_DIR || path.join(repo, 'build/web/web'));
if (!fs.existsSync(path.join(webDir, 'gunbench.html'))) {
  console.error('run.js: ' + webDir + '/gunbench.html is missing; build the web game first (./play --web)');
  process.exit(2);
}
const files = fs.readdirSync(here).filter((f) => f.endsWith('.test.js') && (!filter || f.includes(filter))).sort()
  .map((f) => path.join(here, f));
if (files.length === 0) {
  console.error('run.js: no test files' + (filter ? ' matching ' + filter : ''));
  process.exit(2);
}
const r = spawnSync(process.execPath, ['--test', '--test-concurrency=1', ...files], {
  stdio: 'inherit',
  env: { ...process.env, GB_WEB_DIR: webDir, NODE_PATH: path.join(repo, 'node_modules') },
});
process.exit(r.status === null ? 1 : r.status);
