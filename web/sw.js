// sw.js: the service worker that lets the game run with no network after the
// first visit. web/tools/finish.js fills in the version (a hash of every file)
// and the list of every file the page downloads. Installing caches them all
// in the cache "gunbench-<version>"; activating deletes older versions' caches;
// a same-origin GET of one of the game's own files is answered from the cache
// first (the page's address options, ?test=1 and the like, do not matter),
// and from the network only when it is not cached. Every other request (the
// banner servers' lists and pictures, whatever their origin) is left to the
// network as it is and never cached. Part of the page (web/).
'use strict';

const VERSION = '__GB_VERSION__';
const FILES = __GB_FILES__;
const CACHE = 'gunbench-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('gunbench-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The game's files by path, as the page asks for them.
const OWN = new Set(FILES.map((f) => new URL(f, self.location.href).pathname));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin || !OWN.has(url.pathname)) return;
  event.respondWith(caches.open(CACHE)
    .then((c) => c.match(request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(request)));
});
