// The page in Debian's chromium, driven as a student would: the day it computes equals
// powermix-cli's to the last bit, its save downloads the CLI's bytes, a dropped file shows the
// same figures, every text of both languages renders, and it works by touch on a tablet.
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';

import { cliDay, cliOutput, DefaultList, firstDifference, Kinds, openPage as open, Root, servedPage, tempDir }
    from './support.mjs';
import { Setups } from './setups.mjs';

const Laptop = { width: 1280, height: 800 };
const Tablet = { width: 800, height: 1280, hasTouch: true, isMobile: true };
const ShotDir = join(Root, 'build/web-shots');

const served = servedPage();

function openPage(language, id, viewport = Laptop) {
    return open(served.chrome.browser, served.server.url, language, id, viewport);
}

async function setUnits(page, kind, n) {
    await page.click(`#Plant${Kinds.indexOf(kind)} img`);
    await page.click('#Edit9', { count: 3 });
    await page.type('#Edit9', String(n));
    await page.click('#PlantSet');
}

/** Puts a list in the order given by selecting each entry and pressing ^. */
async function order(page, list, upButton, kinds) {
    for (let i = 0; i < kinds.length; ++i) {
        const rows = await page.$$eval(`#${list} div`, (divs) => divs.map((d) => Number(d.dataset.kind)));
        let at = rows.indexOf(kinds[i]);
        await page.click(`#${list} div:nth-child(${at + 1})`);
        for (; at > i; --at) await page.click(`#${upButton}`);
    }
}

async function buildAndRun(page, setup) {
    for (const [kind, n] of Object.entries(setup.units)) await setUnits(page, kind, n);
    if (setup.manual?.includes('Gas')) {
        await page.click('#Plant1 img');
        await page.click('#PlantAuto');
    }
    await page.click('#PlantHide');
    if (setup.gas !== undefined) {
        await page.click('#Plant1 input.output', { count: 3 });
        await page.type('#Plant1 input.output', setup.gas);
        await page.keyboard.press('Enter');
    }
    if (setup.up) await order(page, 'ListBox1', 'Button3', setup.up);
    if (setup.down) await order(page, 'ListBox2', 'Button6', setup.down);
    if (setup.month === 'jan') await page.click('#RadioButton1');
    await page.click('#Button8');
    await page.select('#DateList1', String(setup.day));
    await page.click('#DateOK');
    await page.click('#Button1');
    await page.waitForFunction(() => JSON.parse(window.powermix.session.mainView()).SimMinute === 1440 &&
        window.powermix.window.timer === null, { timeout: 20000 });
    return JSON.parse(await page.evaluate(() => window.powermix.session.dayJson()));
}

// The price and the unit cost divide by the running cost, which the results file does not hold.
const NotInResultsFile = ['Edit4', 'Stat5'];

/** Every figure the window and the statistics dialog show that the results file determines. */
async function figures(page) {
    await page.click('#Statisztika1');
    const texts = await page.$$eval('#window .figure-box, #StatDlg .figure-box',
        (boxes) => boxes.map((b) => [b.id, b.textContent]));
    await page.click('#StatOK');
    return texts.filter(([id]) => !NotInResultsFile.includes(id));
}

async function saveAndWait(page, dir, name) {
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir });
    await page.click('#File1');
    await page.click('#SaveConfig1');
    const file = join(dir, name);
    for (let i = 0; i < 200 && !existsSync(file); ++i) await page.waitForNetworkIdle({ idleTime: 50 });
    return readFileSync(file);
}

/** The lines of the explanation panel after a click on a chart's curves at `hour`. */
async function explainByClick(page, chart, hour) {
    const [x, y] = await page.evaluate((id, h) => {
        const panel = window.powermix.window[id];
        const r = panel.plot.getBoundingClientRect();
        return [r.left + panel.curveX[h] * (r.width / panel.plot.width) + 0.5, r.top + r.height / 2];
    }, chart, hour);
    await page.mouse.click(x, y);
    assert.equal(await page.$eval('#ExplainPanel', (p) => p.hidden), false, `a click opens hour ${hour}`);
    const rows = (id) => page.$$eval(`#${id} > div`, (divs) => divs.map((r) => r.textContent));
    return { summary: await rows('ExplainSummary'), hour: await rows('ExplainBody') };
}

describe('a day run in the page', () => {
    for (const [i, setup] of Setups.entries()) {
        test(`${setup.name}, ${i === 0 ? 'in Hungarian' : 'in English'}`, async () => {
            const { page, errors } = await openPage(i === 0 ? 0 : 1, '1234');
            const day = await buildAndRun(page, setup);
            const cli = cliDay(setup);
            assert.equal(firstDifference(day, cli.day), null);
            const dir = tempDir();
            const nrg = await saveAndWait(page, dir, '1234.nrg');
            assert.deepEqual(nrg, cli.nrg, 'the saved results file is the CLI\'s');
            // The hours explained, as facts and as the sentences of the panel in the page's language.
            const lang = i === 0 ? 'hu' : 'en';
            const facts = JSON.parse(cliOutput(setup, ['--json', '--explain']).toString()).explain;
            assert.equal(firstDifference(JSON.parse(await page.evaluate(() => window.powermix.session.explainJson())),
                facts), null);
            // The CLI prints the day's summary first, then the hours; it indents a plant's line
            // where the panel marks it with the plant's colour.
            const blocks = cliOutput(setup, ['--explain', '--lang', lang]).toString().split('\n\n')
                .map((block) => block.split('\n').map((l) => l.trim()));
            for (const [chart, hour] of [['upper', 0], ['lower', 13], ['upper', 23]]) {
                assert.deepEqual(await explainByClick(page, chart, hour), { summary: blocks[0], hour: blocks[hour + 1] });
            }
            await page.keyboard.press('Escape');
            assert.equal(await page.$eval('#ExplainPanel', (p) => p.hidden), true, 'Esc closes the panel');
            if (i === 1) {
                // The saved file dropped on a fresh page shows the same figures.
                const shown = await figures(page);
                const fresh = await openPage(1, 'abc');
                await fresh.page.evaluate(async (bytes) => {
                    const data = new DataTransfer();
                    data.items.add(new File([new Uint8Array(bytes)], '1234.nrg'));
                    document.getElementById('client').dispatchEvent(new DragEvent('drop', { dataTransfer: data,
                        bubbles: true, cancelable: true }));
                }, [...nrg]);
                await fresh.page.waitForFunction(() => JSON.parse(window.powermix.session.mainView()).SimMinute === 1440);
                assert.deepEqual(await figures(fresh.page), shown);
                const lists = await fresh.page.evaluate(() => [window.powermix.window.up.kinds, window.powermix.window.down.kinds]);
                assert.deepEqual(lists, [setup.up, setup.down]);
                assert.deepEqual(fresh.errors, []);
                await fresh.page.close();
            }
            assert.deepEqual(errors, []);
            await page.close();
        });
    }
});

describe('texts and looks', () => {
    for (const [language, title, heading] of [[0, 'Villamosenergia-termelés', 'Túl kevés energia'],
        [1, 'Electrical energy production', 'Not enough power']]) {
        test(`every text renders in ${language === 0 ? 'Hungarian' : 'English'}`, async () => {
            mkdirSync(ShotDir, { recursive: true });
            for (const [size, viewport] of [['laptop', Laptop], ['tablet', Tablet]]) {
                const { page, errors } = await openPage(language, '', viewport);
                assert.equal(await page.title(), title);
                const body = await page.evaluate(() => document.body.innerText);
                assert.ok(body.includes(heading));
                assert.ok(body.includes('vendég'), 'the guest stands in the caption');
                await page.click('#Statisztika1');
                const stats = await page.evaluate(() => document.getElementById('StatDlg').innerText);
                await page.screenshot({ path: join(ShotDir, `${size}-${language === 0 ? 'hu' : 'en'}-stats.png`) });
                await page.click('#StatOK');
                await page.click('#Nvjegy1');
                const about = await page.evaluate(() => document.getElementById('About').innerText);
                await page.click('#AboutOK');
                await page.click('#Plant0 img');
                const dialog = await page.evaluate(() => document.getElementById('PPTData').innerText);
                for (const text of [body, stats, about, dialog]) assert.ok(!/\bNone\b/.test(text), text);
                await page.click('#PlantHide');
                await page.evaluate(() => {
                    const s = window.powermix.session;
                    [[0, 5], [1, 4], [2, 4], [3, 5], [6, 4]].forEach(([k, n]) => s.setUnits(k, String(n)));
                    window.powermix.window.refreshAll();
                });
                await page.click('#Button1');
                await page.evaluate(() => window.powermix.window.finishDay());
                await page.screenshot({ path: join(ShotDir, `${size}-${language === 0 ? 'hu' : 'en'}.png`) });
                assert.deepEqual(errors, []);
                await page.close();
            }
        });
    }

    test('fits a tablet and works by touch', async () => {
        const { page } = await openPage(1, '7', Tablet);
        const width = await page.$eval('#window', (w) => w.getBoundingClientRect().width);
        assert.ok(width <= Tablet.width, `the window is ${width} px wide`);
        await page.tap('#Plant2 img');
        assert.equal(await page.$eval('#PPTData', (d) => d.hidden), false, 'a tap opens the plant data dialog');
        await page.tap('#PlantHide');
        // Drag Storage, the last entry, to the top of the upper list with a finger.
        const rows = await page.$$('#ListBox1 div');
        const from = await rows[3].boundingBox();
        const to = await rows[0].boundingBox();
        await page.touchscreen.touchStart(from.x + 10, from.y + from.height / 2);
        await page.touchscreen.touchMove(from.x + 10, (from.y + to.y) / 2);
        await page.touchscreen.touchMove(from.x + 10, to.y + to.height / 2);
        await page.touchscreen.touchEnd();
        assert.deepEqual(await page.evaluate(() => window.powermix.window.up.kinds), [6, ...DefaultList.slice(0, 3)]);
        assert.deepEqual(await page.evaluate(() => window.powermix.window.down.kinds), DefaultList);
        await page.close();
    });
});
