// The page's exports from its File menu, reached by keyboard: the hourly CSV downloads the
// bytes of powermix-cli run --csv in the dialect chosen (the language's offered first), and the
// two charts download as PNG pictures named as the window names them, the user told which.
import assert from 'node:assert/strict';
import { existsSync, readFileSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { cliOutput, openPage, runDay, servedPage, tempDir } from './support.mjs';

const Laptop = { width: 1280, height: 800 };
const Axe = join(fileURLToPath(new URL('.', import.meta.url)), 'node_modules/axe-core/axe.min.js');
const Setup = { month: 'aug', day: 3, units: { Coal: 5, Gas: 4, Nuclear: 4, Wind: 5, Hydro: 3, Reserve: 4 } };
const Languages = [
    { index: 0, lang: 'hu', first: 'excel', table: 'Magyar' },
    { index: 1, lang: 'en', first: 'plain', table: 'English' },
];

const served = servedPage();

/** The texts of a string table by number, read from the data the program builds in. */
function stringTable(name) {
    const ini = readFileSync(join(fileURLToPath(new URL('../../data/lang/', import.meta.url)), `${name}.ini`), 'utf8');
    return Object.fromEntries([...ini.matchAll(/^S(\d{4})=(.*)$/gm)].map(([, n, text]) => [Number(n), text.trim()]));
}

async function allowDownloads(page, dir) {
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir });
}

async function downloaded(page, dir, name) {
    const file = join(dir, name);
    for (let i = 0; i < 200 && !existsSync(file); ++i) await page.waitForNetworkIdle({ idleTime: 50 });
    return readFileSync(file);
}

/** Opens the File menu from the keyboard and tabs to the item; answers the names passed. */
async function tabTo(page, item) {
    await page.focus('#File1 > button');
    await page.keyboard.press('Enter');
    const passed = [];
    for (let i = 0; i < 6; ++i) {
        const focused = await page.evaluate(() => [document.activeElement.id, document.activeElement.textContent]);
        passed.push(focused);
        if (focused[0] === item) return passed;
        await page.keyboard.press('Tab');
    }
    assert.fail(`${item} not reached by Tab: ${JSON.stringify(passed)}`);
}

async function axeFindings(page, selector) {
    if (!(await page.evaluate(() => 'axe' in window))) await page.addScriptTag({ path: Axe });
    return page.evaluate(async (scope) => {
        const result = await window.axe.run(document.querySelector(scope), { resultTypes: ['violations'] });
        return result.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical').map((v) => v.id);
    }, selector);
}

/** Width and height from a PNG's header. */
function pngSize(bytes) {
    assert.deepEqual([...bytes.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a], 'a PNG');
    return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

describe('the File menu\'s exports', () => {
    for (const language of Languages) {
        const texts = stringTable(language.table);
        test(`the hourly CSV in both dialects equals the CLI's (${language.table})`, async () => {
            const { page, errors } = await openPage(served.chrome.browser, served.server.url, language.index, '1234', Laptop);
            const dir = tempDir();
            try {
                await allowDownloads(page, dir);
                await runDay(page, Setup.units, Setup.day);
                for (const dialect of ['excel', 'plain']) {
                    const passed = await tabTo(page, 'ExportCsv1');
                    assert.deepEqual(passed.at(-1), ['ExportCsv1', texts[777]]);
                    await page.keyboard.press('Enter');
                    await page.waitForSelector('#ExportCsv:not([hidden])');
                    assert.equal(await page.$eval('#ExportCsvName', (i) => i.value), '1234.csv');
                    assert.equal(await page.$eval('input[name=ExportCsvDialect]:checked', (r) => r.value), language.first,
                        'the language\'s dialect offered first');
                    assert.deepEqual(await page.$$eval('#ExportCsvDialect label', (ls) => ls.map((l) => l.textContent)),
                        [texts[1351], texts[1352]]);
                    assert.deepEqual(await axeFindings(page, '#ExportCsv'), []);
                    await page.click(`#ExportCsv_${dialect}`);
                    await page.click('#ExportCsvName', { count: 3 });
                    await page.type('#ExportCsvName', `day-${dialect}`);
                    await page.keyboard.press('Enter');
                    const csv = await downloaded(page, dir, `day-${dialect}.csv`);
                    const cli = cliOutput(Setup, ['--csv', '--csv-dialect', dialect, '--lang', language.lang]);
                    assert.ok(csv.equals(cli), `${dialect}: the page's bytes are the CLI's`);
                }
                assert.deepEqual(errors, []);
            } finally {
                await page.close();
                rmSync(dir, { recursive: true, force: true });
            }
        });

        test(`the charts download as two pictures and the user is told their names (${language.table})`, async () => {
            const { page, errors } = await openPage(served.chrome.browser, served.server.url, language.index, '1234', Laptop);
            const dir = tempDir();
            try {
                await allowDownloads(page, dir);
                await runDay(page, Setup.units, Setup.day);
                const passed = await tabTo(page, 'SaveCharts1');
                assert.deepEqual(passed.at(-1), ['SaveCharts1', texts[778]]);
                await page.keyboard.press('Enter');
                await page.waitForSelector('#SaveNameText');
                await page.click('#SaveNameText', { count: 3 });
                await page.type('#SaveNameText', 'hu-charts');
                await page.keyboard.press('Enter');
                const names = ['hu-charts-1.png', 'hu-charts-2.png'];
                const pictures = [];
                for (const name of names) pictures.push(await downloaded(page, dir, name));
                await page.waitForSelector('#MessageBox');
                assert.equal(await page.$eval('#MessageBox .caption', (c) => c.textContent), texts[1355]);
                assert.equal(await page.$eval('#MessageBox .text', (t) => t.textContent), [texts[1354], ...names].join('\n'));
                await page.keyboard.press('Enter');
                // Each picture is its chart's axes and curves as the page draws them.
                for (const [i, key] of ['upper', 'lower'].entries()) {
                    assert.deepEqual(pngSize(pictures[i]), [364, 250]);
                    const drawn = await page.evaluate(async (chart) => {
                        const canvas = window.powermix.window[chart].picture();
                        const blob = await new Promise((ok) => canvas.toBlob(ok, 'image/png'));
                        return [...new Uint8Array(await blob.arrayBuffer())];
                    }, key);
                    assert.ok(pictures[i].equals(Buffer.from(drawn)), key);
                }
                assert.notDeepEqual(pictures[0], pictures[1]);
                assert.deepEqual(errors, []);
            } finally {
                await page.close();
                rmSync(dir, { recursive: true, force: true });
            }
        });
    }
});
