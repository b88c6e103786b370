// sw.js: the service worker that lets the game run with no network after the
// first visit. web/tools/finish.js fills in the version (a hash of every file)
// and the list of every file the page downloads. Installing caches them all
// in the cache "gunbench-<version>"; activating deletes older versions' caches;
// every same-origin GET is answered from the cache first (the page's address
// options, ?test=1 and the like, do not matter), and from the network only
// for what is not cached. Part of the page (web/).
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

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE)
    .then((c) => c.match(request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(request)));
});
