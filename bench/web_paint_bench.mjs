// The page's first paint and the time until the window is ready, loaded from a local server
// in headless chromium (median of five fresh loads).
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
await chrome.close();
server.close();
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
console.log(`first paint                      ${median(paints).toFixed(0)} ms (median of ${runs})`);
console.log(`language OK to the window ready  ${median(ready).toFixed(0)} ms (median of ${runs})`);
