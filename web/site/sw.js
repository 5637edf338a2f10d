// The offline copy of the game: every file it needs, fetched together when this worker
// installs, kept in one cache per build and served from there first. A new build (a new stamp
// below, put there when the site is assembled) installs its own full set beside the old one and
// takes over only once no tab runs the old one, so a page never mixes files of two builds.
'use strict';

var BUILD = '__LIDO_BUILD__';
var CACHE = 'lido-' + BUILD;
var FILES = [
  './',
  'index.html',
  'shell.js',
  'lido.js',
  'lido.wasm',
  'lido.data',
  'manifest.webmanifest',
  'icons/lido.svg',
  'icons/favicon-32.png',
  'icons/apple-touch-icon.png',
  'icons/icon-192.png',
  'icons/icon-512.png',
  'icons/icon-maskable-512.png',
];

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(CACHE).then(function(cache) {
    // From the network, not the browser's HTTP cache, which may still hold an older build.
    return cache.addAll(FILES.map(function(file) { return new Request(file, {cache: 'reload'}); }));
  }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(name) {
      return name.indexOf('lido-') === 0 && name !== CACHE;
    }).map(function(name) { return caches.delete(name); }));
  }));
});

self.addEventListener('fetch', function(event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function(cache) {
    return cache.match(request, {ignoreSearch: true}).then(function(hit) {
      return hit || fetch(request);
    });
  }));
});
