// static_server.js: StaticServer, the web folder served on 127.0.0.1 for the
// browser tests (a free port; the content types a browser needs for the
// game: .wasm as application/wasm, the manifest, the service worker). It
// counts the requests by path, so a test can tell what came from the network.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png', '.svg': 'image/svg+xml', '.txt': 'text/plain; charset=utf-8',
};

class StaticServer {
  constructor(root) {
    this.root = path.resolve(root);
    this.requests = new Map();
    this.server = null;
    this.port = 0;
  }

  start() {
    this.server = http.createServer((req, res) => this.serve(req, res));
    return new Promise((resolve, reject) => {
      this.server.once('error', reject);
      this.server.listen(0, '127.0.0.1', () => {
        this.port = this.server.address().port;
        resolve(this.url(''));
      });
    });
  }

  url(rel) { return 'http://127.0.0.1:' + this.port + '/' + rel; }

  serve(req, res) {
    const u = new URL(req.url, 'http://127.0.0.1');
    let rel = decodeURIComponent(u.pathname).replace(/^\/+/, '');
    if (rel === '' || rel.endsWith('/')) rel += 'index.html';
    this.requests.set(rel, (this.requests.get(rel) || 0) + 1);
    const file = path.resolve(this.root, rel);
    if (!file.startsWith(this.root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not found');
      return;
    }
    res.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' });
    fs.createReadStream(file).pipe(res);
  }

  count(rel) { return this.requests.get(rel) || 0; }

  stop() {
    return new Promise((resolve) => {
      if (!this.server) { resolve(); return; }
      this.server.closeAllConnections && this.server.closeAllConnections();
      this.server.close(() => resolve());
    });
  }
}

module.exports = { StaticServer };
