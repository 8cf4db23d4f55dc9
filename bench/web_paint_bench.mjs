// The page's first paint and the time until the window is ready, loaded from a local server
// in headless chromium (median of five fresh loads), and the bytes a first visit costs.
//   node bench/web_paint_bench.mjs   (needs tests/web/node_modules: npm ci there)
import { launch, serve } from '../tests/web/support.mjs';
// POWERMIX_WEB_DIR chooses the page's folder (default build/web).

const runs = 5;
const server = await serve();
const chrome = await launch();
const paints = [];
const ready = [];
for (let i = 0; i < runs; ++i) {
    const page = await chrome.browser.newPage();
    await page.setCacheEnabled(false);
    await page.goto(server.url, { waitUntil: 'load' });
    const fcp = await page.evaluate(() => new Promise((resolve) => {
        new PerformanceObserver((list) => resolve(list.getEntries()[0].startTime))
            .observe({ type: 'paint', buffered: true });
    }));
    paints.push(fcp);
    const start = await page.evaluate(() => performance.now());
    await page.click('#LanguageOK');
    await page.waitForSelector('#Password');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.body.dataset.ready === 'true');
    ready.push(await page.evaluate(() => performance.now()) - start);
    await page.close();
}
// One first visit on a fresh profile: what the server sends for the page to be ready, then what
// the service worker adds to keep the build's files for use offline.
const fresh = await launch();
const before = server.sent();
const visit = await fresh.browser.newPage();
await visit.goto(server.url, { waitUntil: 'load' });
await visit.click('#LanguageOK');
await visit.waitForSelector('#Password');
await visit.keyboard.press('Enter');
await visit.waitForFunction(() => document.body.dataset.ready === 'true');
const page = server.sent() - before;
await visit.evaluate(() => navigator.serviceWorker.ready);
await visit.waitForNetworkIdle({ idleTime: 200 });
const kept = server.sent() - before - page;
await fresh.close();
await chrome.close();
server.close();
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
console.log(`first paint                      ${median(paints).toFixed(0)} ms (median of ${runs})`);
console.log(`language OK to the window ready  ${median(ready).toFixed(0)} ms (median of ${runs})`);
console.log(`first visit, sent by the server  ${(page / 1e6).toFixed(2)} MB, and ${(kept / 1e6).toFixed(2)} MB more to keep it offline`);
