// The page's files kept for use without a network. scripts/web.sh writes the build's version
// and its files below: a new build has another version, so its worker fetches the new files
// and removes the copy of the old build.
const Build = '@BUILD@';
const Files = ['./', @FILES@];
const Kept = `powermix-${Build}`;

self.addEventListener('install', (event) => {
    event.waitUntil((async () => {
        const cache = await caches.open(Kept);
        // Revalidated, so that an unchanged file costs the server only a "not modified".
        await cache.addAll(Files.map((file) => new Request(file, { cache: 'no-cache' })));
        await self.skipWaiting();
    })());
});

self.addEventListener('activate', (event) => {
    event.waitUntil((async () => {
        for (const name of await caches.keys()) {
            if (name.startsWith('powermix-') && name !== Kept) await caches.delete(name);
        }
        await self.clients.claim();
    })());
});

// The kept copy first; what the build does not hold (nothing the page needs) from the network.
self.addEventListener('fetch', (event) => {
    const { request } = event;
    if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
    event.respondWith((async () => {
        const kept = await (await caches.open(Kept)).match(request, { ignoreSearch: true });
        return kept ?? fetch(request);
    })());
});
