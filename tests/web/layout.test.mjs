// The page on a phone and a tablet: it reflows to the width, with no sideways scrolling, every
// control on the screen, no text below 12 px and no control below 32 px, in the main window
// and in each dialog; from the desktop width on, the desktop window's layout. The charts keep
// their rules at every width.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { Dialogs, openPage, runDay, servedPage } from './support.mjs';

const Phone = { width: 390, height: 844, hasTouch: true, isMobile: true };
const Tablet = { width: 768, height: 1024, hasTouch: true, isMobile: true };
const LandscapeTablet = { width: 1024, height: 768, hasTouch: true, isMobile: true };
const Day = { Coal: 5, Gas: 4, Nuclear: 4, Wind: 5, Reserve: 4 };

const served = servedPage();

/**
 * What breaks the narrow layout within `scope` (a selector): texts under 12 px as rendered,
 * controls under 32 px on a side, anything beyond the screen's sides, sideways scrolling.
 */
function narrowFaults(page, scope) {
    return page.evaluate((selector) => {
        const faults = [];
        const root = document.querySelector(selector);
        const shown = (n) => {
            const r = n.getBoundingClientRect();
            return r.width > 1 && r.height > 1 && getComputedStyle(n).visibility !== 'hidden' && !n.closest('.figures');
        };
        const name = (n) => `${n.tagName.toLowerCase()}#${n.id || n.className || ''} "${(n.textContent || n.value || '').slice(0, 20)}"`;
        const width = document.documentElement.clientWidth;
        // The stage is the one element scaled (in the desktop layout).
        const transform = getComputedStyle(document.getElementById('stage')).transform;
        const scale = transform === 'none' ? 1 : new DOMMatrix(transform).a;
        if (document.documentElement.scrollWidth > width) faults.push(`scrolls sideways: ${document.documentElement.scrollWidth} > ${width}`);
        for (const n of root.querySelectorAll('*')) {
            if (!shown(n)) continue;
            const r = n.getBoundingClientRect();
            if (r.left < -0.5 || r.right > width + 0.5) faults.push(`${name(n)} lies beyond the screen: ${r.left}..${r.right}`);
            const ownText = [...n.childNodes].some((c) => c.nodeType === Node.TEXT_NODE && c.textContent.trim() !== '');
            if (ownText || n.tagName === 'INPUT' || n.tagName === 'SELECT') {
                const px = parseFloat(getComputedStyle(n).fontSize) * scale;
                if (px < 11.99) faults.push(`${name(n)} text of ${px.toFixed(1)} px`);
            }
        }
        const targets = [...root.querySelectorAll('button, select, a[href], [role=button], [role=option], input')]
            .map((n) => (n.matches('input[type=checkbox], input[type=radio]') ? n.closest('label') ?? n : n))
            .filter((n) => shown(n) && !n.matches('input[readonly]'));
        for (const n of targets) {
            const r = n.getBoundingClientRect();
            if (r.width < 31.5 || r.height < 31.5) faults.push(`${name(n)} is ${r.width.toFixed(0)} × ${r.height.toFixed(0)} px`);
        }
        return faults;
    }, scope);
}

/** Where the hour marker stands over the curves, in pixels of the 298-pixel plot. */
function markerInPlot(page, key) {
    return page.evaluate((k) => {
        const chart = window.powermix.window[k];
        const plot = chart.plot.getBoundingClientRect();
        const marker = chart.marker.getBoundingClientRect();
        return (marker.left - plot.left) * (chart.plot.width / plot.width);
    }, key);
}

describe('phones and tablets', () => {
    for (const [size, viewport] of [['a phone', Phone], ['a tablet', Tablet], ['a landscape tablet', LandscapeTablet]]) {
        for (const language of [0, 1]) {
            test(`${size}, ${language === 0 ? 'Hungarian' : 'English'}: the window and its dialogs reflow`, async () => {
                const page = await served.chrome.browser.newPage();
                await page.setViewport(viewport);
                await page.goto(served.server.url);
                assert.deepEqual(await narrowFaults(page, '#Language'), [], 'the language dialog');
                await page.select('#ComboBox1', String(language));
                await page.tap('#LanguageOK');
                await page.waitForSelector('#Password');
                assert.deepEqual(await narrowFaults(page, '#PswdDlg'), [], 'the ID dialog');
                await page.keyboard.press('Enter');
                await page.waitForFunction(() => document.body.dataset.ready === 'true');
                await runDay(page, Day);
                assert.deepEqual(await narrowFaults(page, '#window'), [], 'the main window');
                for (const [opener, dialog, closer] of Dialogs) {
                    await page.$eval(opener, (n) => n.click());
                    await page.waitForSelector(`${dialog}:not([hidden])`);
                    assert.deepEqual(await narrowFaults(page, dialog), [], dialog);
                    await page.$eval(closer, (n) => n.click());
                }
                // The charts keep their rules: the marker over hour 23's column.
                for (const key of ['upper', 'lower']) assert.ok(Math.abs((await markerInPlot(page, key)) - 296) < 1, key);
                await page.close();
            });
        }
    }

    test("the hour's explanation stands whole on the screen and scrolls inside itself", async () => {
        for (const viewport of [Phone, Tablet, { width: 1280, height: 800 }, { width: 1366, height: 768 }]) {
            const { page } = await openPage(served.chrome.browser, served.server.url, 0, '', viewport);
            await runDay(page, Day);
            for (const id of ['UpperPlot', 'LowerPlot']) {
                const at = `${viewport.width} × ${viewport.height}, ${id}`;
                await page.$eval(`#${id} .graph`, (g) => g.scrollIntoView({ block: 'center' }));
                await page.focus(`#${id} .graph`);
                await page.keyboard.press('Enter');
                const box = await page.$eval('#ExplainPanel', (p) => {
                    const r = p.getBoundingClientRect();
                    return { top: r.top, bottom: r.bottom, left: r.left, right: r.right, scrolls: p.scrollHeight > p.clientHeight,
                        overflow: getComputedStyle(p).overflowY };
                });
                assert.ok(box.top >= 0 && box.bottom <= viewport.height + 0.5, `${at}: ${box.top}..${box.bottom}`);
                assert.ok(box.left >= 0 && box.right <= viewport.width + 0.5, `${at}: ${box.left}..${box.right}`);
                assert.equal(box.overflow, 'auto', `${at}: what does not fit scrolls`);
                await page.keyboard.press('Escape');
            }
            await page.close();
        }
    });

    test('from the desktop width on, the desktop layout scaled to the window', async () => {
        for (const viewport of [{ width: 1024, height: 768 }, { width: 1280, height: 800 }]) {
            const { page } = await openPage(served.chrome.browser, served.server.url, 1, '', viewport);
            await runDay(page, Day);
            const shown = await page.evaluate(() => ({
                narrow: document.documentElement.classList.contains('narrow'),
                width: document.getElementById('window').offsetWidth,
                scale: document.getElementById('window').getBoundingClientRect().width / document.getElementById('window').offsetWidth,
                plotLeft: document.querySelector('#UpperPlot .plot').offsetLeft + document.querySelector('#UpperPlot .graph').offsetLeft,
            }));
            assert.equal(shown.narrow, false);
            assert.equal(shown.width, 926);
            assert.ok(shown.scale > 1 && shown.scale <= 2, `scaled ${shown.scale}`);
            assert.equal(shown.plotLeft, 202, 'the curves where the window has them');
            // The arrows of a mouse desktop stay small, their glyphs readable.
            const glyphs = await page.$$eval('.updown button, .chart .arrows button', (ns) =>
                ns.filter((n) => n.offsetHeight > 0)
                    .map((n) => parseFloat(getComputedStyle(n).fontSize) * (n.getBoundingClientRect().height / n.offsetHeight)));
            assert.ok(glyphs.length >= 10 && glyphs.every((px) => px >= 12), `glyphs of ${Math.min(...glyphs)} px`);
            // A dialog's overlay covers the browser window and nothing more: the page never grows.
            await page.$eval('#Statisztika1', (n) => n.click());
            const size = await page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.scrollHeight]);
            assert.deepEqual(size, [viewport.width, viewport.height]);
            const cover = await page.$eval('#overlay', (o) => o.getBoundingClientRect().toJSON());
            assert.deepEqual([cover.left, cover.top].map((v) => Math.round(v) || 0), [0, 0]);
            assert.deepEqual([cover.width, cover.height].map(Math.round), [viewport.width, viewport.height]);
            await page.keyboard.press('Escape');
            for (const key of ['upper', 'lower']) assert.ok(Math.abs((await markerInPlot(page, key)) - 296) < 1, key);
            await page.close();
        }
    });
});
