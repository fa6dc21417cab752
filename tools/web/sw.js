// The offline copy: the first visit keeps the game's files, and later visits open from them, with
// or without a network. The build stamps its version below (tools/web/package.py), so a new
// build brings a new worker, which keeps the new files and drops the old ones.
"use strict";
const VERSION = "brio-@VERSION@";
const FILES = ["brio-trials.html", "brio-trials.js", "brio-trials.wasm", "brio-trials.data",
               "manifest.json", "icon-192.png", "icon-512.png"];

self.addEventListener("install", (e) => {
  e.waitUntil(caches.open(VERSION).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (e) => {
  e.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith("brio-") && k !== VERSION).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The kept copy first: it is this build's, whole; anything else goes to the network.
self.addEventListener("fetch", (e) => {
  if (e.request.method !== "GET") return;
  e.respondWith(caches.open(VERSION)
    .then((c) => c.match(e.request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(e.request)));
});
