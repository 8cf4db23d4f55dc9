// The page without a network: after one visit its service worker has kept the build's files, so
// the page opens and runs a day with the network off; a new build replaces the kept copy.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { cliDay, firstDifference, launch, openPage, runDay, serve } from './support.mjs';
import { Setups } from './setups.mjs';

const Laptop = { width: 1280, height: 800 };

let chrome;
before(async () => {
    chrome = await launch();
});
after(async () => {
    await chrome?.close();
});

/** The names of the page's caches once its service worker has kept the files. */
function keptCopies(page) {
    return page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        return caches.keys();
    });
}

/** A fresh tab with the network switched off, at `url`. */
async function offlineTab(url) {
    const page = await chrome.browser.newPage();
    await page.setOfflineMode(true);
    await page.setViewport(Laptop);
    await page.goto(url);
    return page;
}

describe('a slow network', () => {
    test('the language dialog answers as soon as it is painted, and a bar shows what is loading', async () => {
        const server = await serve();
        const page = await chrome.browser.newPage();
        try {
            await page.setViewport(Laptop);
            // 1.6 Mbit/s with 150 ms to the server.
            await page.emulateNetworkConditions({ download: 200000, upload: 100000, latency: 150 });
            const loaded = page.goto(server.url);
            await page.waitForSelector('#LanguageOK');
            await page.select('#ComboBox1', '1');
            await page.click('#LanguageOK');
            assert.equal(await page.$('#Language'), null, 'OK is taken at once');
            const loading = await page.$eval('#Loading', (l) => ({ hidden: l.hidden, text: l.textContent.trim() }));
            assert.deepEqual(loading, { hidden: false, text: 'Loading the simulator…' });
            // The bar counts the simulator's bytes as they come.
            await page.waitForFunction(() => {
                const bar = document.getElementById('LoadingBar');
                return bar.max > 1 && bar.value > 0 && bar.value < bar.max;
            }, { polling: 50, timeout: 60000 });
            await page.waitForSelector('#Password', { timeout: 60000 });
            assert.equal(await page.$eval('#Loading', (l) => l.hidden), true);
            await loaded;
        } finally {
            await page.close();
            server.close();
        }
    });
});

describe('offline', () => {
    test('after one visit the page opens and runs a day with the network off', async () => {
        const server = await serve();
        const first = await openPage(chrome.browser, server.url, 1, '', Laptop);
        const kept = await keptCopies(first.page);
        assert.equal(kept.length, 1, kept.join());
        assert.match(kept[0], /^powermix-[0-9a-f]{16}$/);
        await first.page.close();
        server.close();

        const url = server.url;
        const setup = Setups[0];
        const page = await offlineTab(url);
        const errors = [];
        page.on('pageerror', (e) => errors.push(e.message));
        await page.select('#ComboBox1', '1');
        await page.click('#LanguageOK');
        await page.waitForSelector('#Password');
        await page.keyboard.press('Enter');
        await page.waitForFunction(() => document.body.dataset.ready === 'true');
        const day = await runDay(page, setup.units, setup.day);
        assert.equal(firstDifference(day, cliDay(setup).day), null);
        assert.equal(await page.evaluate(() => document.querySelectorAll('#Plant0 img[src^="data:"]').length), 1,
            'the pictures came from the kept copy');
        assert.deepEqual(errors, []);
        await page.close();
    });

    test('a new build replaces the kept copy', async () => {
        const server = await serve();
        const first = await openPage(chrome.browser, server.url, 1, '', Laptop);
        const [old] = await keptCopies(first.page);
        await first.page.close();
        // The next build: another version, another page.
        server.change('sw.js', (text) => text.replace(/const Build = '[0-9a-f]+'/, "const Build = 'next'"));
        server.change('index.html', (text) => text.replace('<title>', '<meta name="build" content="next">\n<title>'));
        const online = await chrome.browser.newPage();
        await online.goto(server.url);
        await online.waitForFunction(async () => JSON.stringify(await caches.keys()) === '["powermix-next"]',
            { polling: 100 });
        // The new build's worker took over the open page at once, and the page says so.
        await online.waitForSelector('#NewVersion');
        const [note, reload] = await online.$$eval('#NewVersion > *', (ns) => ns.map((n) => n.textContent));
        const texts = await online.evaluate(async () => {
            const { default: create } = await import('./powermix.js');
            const session = new (await create()).Session(0, 0);
            return [session.text(1755), session.text(1756)];
        });
        assert.deepEqual([note, reload], texts);
        await online.close();
        server.close();
        const page = await offlineTab(server.url);
        assert.equal(await page.$eval('meta[name=build]', (m) => m.content), 'next', `the new page, not ${old}'s`);
        await page.close();
    });
});
