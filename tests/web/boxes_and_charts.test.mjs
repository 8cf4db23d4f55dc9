// The message boxes readable, in the page's language, naming the file the user gave; the chart
// panels' check lists in the window's order, each row switching its own series and saved as
// the window saves it.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { Kinds, loadModule, openPage, runDay, servedPage } from './support.mjs';

const Laptop = { width: 1280, height: 800 };
// The window's rows, top first: the upper list shows the kinds as Reserve … Nuclear, the lower
// one storage, demand and production (string numbers).
const UpperRowKinds = [6, 1, 4, 3, 5, 0, 2];
const LowerRowTexts = [28, 29, 30];
const LowerRowColours = ['rgb(255, 255, 255)', 'rgb(255, 255, 0)', 'rgb(255, 0, 255)'];
// Every kind at work on a summer day, the storage plant first when power is short, so that
// every series shows.
const EveryKind = { Coal: 2, Nuclear: 1, Gas: 4, Wind: 8, Solar: 10, Hydro: 3, Reserve: 4 };
const StorageFirst = { up: [6, 1, 0, 5], down: [5, 6, 1, 0] };

const served = servedPage();

/** The open message box: its text and buttons, and where they lie against its frame. */
async function messageBoxLayout(page) {
    await page.waitForSelector('#MessageBox');
    return page.$eval('#MessageBox', (box) => {
        const rect = (n) => { const r = n.getBoundingClientRect(); return { l: r.left, t: r.top, r: r.right, b: r.bottom }; };
        return { frame: rect(box), text: rect(box.querySelector('.text')), textContent: box.querySelector('.text').textContent,
            buttons: [...box.querySelectorAll('button')].map((b) => ({ ...rect(b), label: b.textContent })) };
    });
}

function assertReadable(layout) {
    const inside = (a, b) => a.l >= b.l && a.t >= b.t && a.r <= b.r && a.b <= b.b;
    assert.ok(layout.text.b - layout.text.t >= 12, 'the text has a height');
    assert.ok(inside(layout.text, layout.frame), 'the text lies inside the box');
    for (const button of layout.buttons) {
        assert.ok(inside(button, layout.frame), `${button.label} lies inside the box`);
        assert.ok(button.t >= layout.text.b, `${button.label} lies below the text`);
    }
}

describe('message boxes', () => {
    for (const [language, yes, no] of [[0, 'Igen', 'Nem'], [1, 'Yes', 'No']]) {
        test(`the Exit question is readable and asks in ${yes}/${no}`, async () => {
            const { page, errors } = await openPage(served.chrome.browser, served.server.url, language, '', Laptop);
            await page.click('#Vge1');
            const layout = await messageBoxLayout(page);
            assertReadable(layout);
            assert.deepEqual(layout.buttons.map((b) => b.label), [yes, no]);
            await page.keyboard.press('Escape');
            assert.equal(await page.$('#MessageBox'), null, 'Esc answers No');
            assert.ok(await page.$('#window'), 'No keeps the window');
            assert.deepEqual(errors, []);
            await page.close();
        });
    }

    test('the 20 GW refusal is readable', async () => {
        const { page } = await openPage(served.chrome.browser, served.server.url, 1, '', Laptop);
        await page.evaluate(() => {
            const s = window.powermix.session;
            [[0, 10], [1, 10], [2, 4], [3, 10], [6, 2], [5, 1]].forEach(([k, n]) => s.setUnits(k, String(n)));
            window.powermix.window.refreshAll();
        });
        await page.click('#Plant5 img');
        await page.click('#Edit9', { count: 3 });
        await page.type('#Edit9', '12');
        await page.click('#PlantSet');
        const layout = await messageBoxLayout(page);
        assertReadable(layout);
        assert.equal(layout.textContent, await page.evaluate(() => window.powermix.session.text(322)));
        await page.close();
    });

    test('a refused load is readable and names the file as it was dropped', async () => {
        const { page } = await openPage(served.chrome.browser, served.server.url, 1, '', Laptop);
        await page.evaluate(() => {
            const data = new DataTransfer();
            data.items.add(new File([new TextEncoder().encode('[Plants]\nCoal=many\n')], 'my day.ini'));
            document.getElementById('client').dispatchEvent(new DragEvent('drop', { dataTransfer: data,
                bubbles: true, cancelable: true }));
        });
        const layout = await messageBoxLayout(page);
        assertReadable(layout);
        assert.match(layout.textContent, /my day\.ini/);
        assert.doesNotMatch(layout.textContent, /\/tmp\//);
        await page.close();
    });
});

/** Per row of a chart's list: its name and its unit label's colour. */
async function chartRows(page, id) {
    return page.evaluate((chartId) => {
        const chart = document.getElementById(chartId);
        return [...chart.querySelectorAll('.series-row')].map((row) => ({
            name: row.querySelector('label').textContent,
            unit: getComputedStyle(row.querySelector('.unit')).color,
        }));
    }, id);
}

/** How many pixels of the plot lie within a small distance of each colour given (CSS rgb()). */
async function colourCounts(page, panel, colours) {
    return page.evaluate((key, wanted) => {
        const plot = window.powermix.window[key].plot;
        const data = plot.getContext('2d').getImageData(0, 0, plot.width, plot.height).data;
        const targets = wanted.map((c) => c.match(/\d+/g).map(Number));
        const counts = targets.map(() => 0);
        for (let i = 0; i < data.length; i += 4) {
            targets.forEach(([r, g, b], k) => {
                if (Math.abs(data[i] - r) + Math.abs(data[i + 1] - g) + Math.abs(data[i + 2] - b) < 40) counts[k] += 1;
            });
        }
        return counts;
    }, panel, colours);
}

const channels = (css) => css.match(/\d+/g).map(Number);
const contrastOnBlack = (css) => {
    const linear = (c) => (c / 255 <= 0.03928 ? c / 255 / 12.92 : ((c / 255 + 0.055) / 1.055) ** 2.4);
    const [r, g, b] = channels(css).map(linear);
    return (0.2126 * r + 0.7152 * g + 0.0722 * b + 0.05) / 0.05;
};

/**
 * A unit label stands in its series' colour on black; a colour too dark to read there is moved
 * towards white, no channel darker and every full channel kept.
 */
function assertUnitColour(unit, series, what) {
    if (contrastOnBlack(series) >= 4.5) {
        assert.equal(unit, series, what);
        return;
    }
    assert.ok(contrastOnBlack(unit) >= 4.5, `${what}: ${unit} is readable on black`);
    channels(series).forEach((c, k) => {
        assert.ok(channels(unit)[k] >= c && (c < 255 || channels(unit)[k] === 255), `${what}: ${unit} is ${series} made lighter`);
    });
}

async function setRow(page, id, row, on) {
    const box = await page.$(`#${id} .series-row:nth-child(${row + 1}) input`);
    if ((await box.evaluate((b) => b.checked)) !== on) await box.click();
}

describe('the chart panels', () => {
    test('list their rows as the window does, each row switching its own series', async () => {
        const { page, errors } = await openPage(served.chrome.browser, served.server.url, 0, '', Laptop);
        await runDay(page, EveryKind, 123, StorageFirst);
        const view = JSON.parse(await page.evaluate(() => window.powermix.session.mainView()));
        const kindColour = (k) => { const c = view.plants[k].colourBgr; return `rgb(${c & 255}, ${(c >> 8) & 255}, ${(c >> 16) & 255})`; };
        const text = (n) => page.evaluate((k) => window.powermix.session.text(k), n);
        const cases = [
            { id: 'UpperPlot', panel: 'upper', names: UpperRowKinds.map((k) => view.plants[k].localName),
                colours: UpperRowKinds.map(kindColour) },
            { id: 'LowerPlot', panel: 'lower', names: await Promise.all(LowerRowTexts.map(text)), colours: LowerRowColours },
        ];
        for (const { id, panel, names, colours } of cases) {
            const rows = await chartRows(page, id);
            assert.deepEqual(rows.map((r) => r.name), names, `${id}: the rows' names`);
            rows.forEach((r, row) => assertUnitColour(r.unit, colours[row], `${id}: ${names[row]}'s unit`));
            for (let row = 0; row < names.length; ++row) {
                // Unticked alone, the row's colour is gone; ticked alone, only its colour shows.
                await setRow(page, id, row, false);
                assert.equal((await colourCounts(page, panel, colours))[row], 0, `${id}: unticked ${names[row]} is gone`);
                for (let other = 0; other < names.length; ++other) await setRow(page, id, other, other === row);
                const alone = await colourCounts(page, panel, colours);
                alone.forEach((n, k) => {
                    if (k === row) assert.ok(n > 0, `${id}: ${names[row]} ticked alone shows`);
                    else assert.equal(n, 0, `${id}: ${names[row]} ticked alone shows no ${names[k]}`);
                });
                for (let other = 0; other < names.length; ++other) await setRow(page, id, other, true);
            }
        }
        assert.deepEqual(errors, []);
        await page.close();
    });

    test('save the rows unticked as the window saves them', async () => {
        const { page } = await openPage(served.chrome.browser, served.server.url, 1, '1234', Laptop);
        await runDay(page, { Coal: 5, Gas: 4, Nuclear: 4, Reserve: 4 });
        // Untick Nuclear and Solar above, Demand below.
        await setRow(page, 'UpperPlot', UpperRowKinds.indexOf(Kinds.indexOf('Nuclear')), false);
        await setRow(page, 'UpperPlot', UpperRowKinds.indexOf(Kinds.indexOf('Solar')), false);
        await setRow(page, 'LowerPlot', LowerRowTexts.indexOf(29), false);
        const bytes = await page.evaluate(() => {
            const w = window.powermix.window;
            return [...w.session.resultsFile(w.up.kinds, w.down.kinds, w.upper.rows(), w.lower.rows())];
        });
        const powermix = await loadModule();
        const loaded = JSON.parse(new powermix.Session(1, 1).load('1234.nrg', Uint8Array.from(bytes)));
        assert.deepEqual(loaded.upperRows.slice(0, 7).map(Number), [1, 1, 0, 1, 1, 1, 0]);
        assert.deepEqual(loaded.lowerRows.slice(0, 3).map(Number), [1, 0, 1]);
        // Loaded on a fresh page, the same named rows stand unticked.
        const fresh = await openPage(served.chrome.browser, served.server.url, 1, 'abc', Laptop);
        await fresh.page.evaluate(async (data) => {
            await window.powermix.window.load(new File([new Uint8Array(data)], '1234.nrg'));
        }, bytes);
        const unticked = await fresh.page.$$eval('.series-row', (rows) => rows
            .filter((r) => !r.querySelector('input').checked).map((r) => r.querySelector('label').textContent));
        assert.deepEqual(unticked, ['Solar', 'Nuclear', 'Demand']);
        await fresh.page.close();
        await page.close();
    });
});
