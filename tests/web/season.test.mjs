// The season dialog of the page: the same statistics as powermix-cli season, a click on a bar
// listing its days, a double click running a listed day in the window, and the keyboard.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { describe, test } from 'node:test';

import { Cli, Kinds, openPage, servedPage } from './support.mjs';

const Laptop = { width: 1280, height: 800 };
const Units = { Coal: 5, Gas: 4, Nuclear: 4, Wind: 10, Solar: 10, Hydro: 3, Reserve: 4 };

const served = servedPage();

async function openSeason(page) {
    await page.evaluate((given) => {
        const { session, window: win } = window.powermix;
        for (const [kind, n] of given) session.setUnits(kind, String(n));
        win.refreshAll();
    }, Object.entries(Units).map(([kind, n]) => [Kinds.indexOf(kind), n]));
    await page.click('#Season1');
    await page.waitForSelector('#SeasonDlg:not([hidden])');
}

describe('the season dialog', () => {
    for (const [language, lang] of [[0, 'hu'], [1, 'en']]) {
        test(`shows the statistics of powermix-cli season (${lang})`, async () => {
            const { page, errors } = await openPage(served.chrome.browser, served.server.url, language, '', Laptop);
            await openSeason(page);
            const units = Object.entries(Units).map(([k, n]) => `${k}=${n}`).join(',');
            const table = execFileSync(Cli, ['season', '--units', units, '--lang', lang], { encoding: 'utf8' });
            const rows = await page.$$eval('#SeasonTable tbody tr', (trs) =>
                trs.map((tr) => [...tr.querySelectorAll('td')].map((td) => td.textContent)));
            assert.equal(rows.length, 3);
            // Every row of the CLI's table carries the page's cells of that column, in order.
            const lines = table.split('\n').slice(3, 11);
            rows[0].forEach((cell, column) => {
                const cells = lines[column].trim().split(/\s{2,}/).slice(-3);
                assert.deepEqual(cells, [rows[0][column], rows[1][column], rows[2][column]], lines[column]);
            });
            assert.ok(table.includes(await page.$eval('#SeasonSummary', (p) => p.textContent)));
            assert.deepEqual(errors, []);
            await page.close();
        });
    }

    test('a bar lists its days and a double click runs one in the window', async () => {
        const { page, errors } = await openPage(served.chrome.browser, served.server.url, 1, '', Laptop);
        // The second time the dialog opens on the plants as the first day left them: the day run
        // from it is still the day it lists.
        for (const time of [1, 2]) {
            await openSeason(page);
            const counts = await page.$$eval('.season-bar', (bars) =>
                bars.map((b) => Number(b.getAttribute('aria-label').split(': ').pop())));
            const tallest = counts.indexOf(Math.max(...counts));
            await (await page.$$('.season-bar'))[tallest].click();
            const listed = await page.$$eval('#SeasonDays option', (options) => options.map((o) => o.textContent));
            assert.equal(listed.length, counts[tallest]);
            assert.equal(await page.$eval('.season-bar[aria-pressed=true]', (b) => b.getAttribute('aria-label')),
                await page.evaluate((i) => document.querySelectorAll('.season-bar')[i].getAttribute('aria-label'), tallest));
            const chosen = time === 1 ? listed.length - 1 : 0;
            const [date, deviation] = listed[chosen].split(/\s+/);
            await page.select('#SeasonDays', String(chosen));
            await page.$eval('#SeasonDays', (list) => list.dispatchEvent(new MouseEvent('dblclick', { bubbles: true })));
            assert.equal(await page.$('#SeasonDlg'), null, 'the dialog closes');
            await page.evaluate(() => window.powermix.window.finishDay());
            const day = JSON.parse(await page.evaluate(() => window.powermix.session.dayJson()));
            assert.equal(day.date, date, `time ${time}`);
            assert.equal(day.figures.relative_deviation.toFixed(3), deviation, `time ${time}`);
            assert.equal(day.SimMinute, 1440);
        }
        assert.deepEqual(errors, []);
        await page.close();
    });

    test('a bar of a day can be hit, the list has headings, and the table runs its best and worst days', async () => {
        const { page, errors } = await openPage(served.chrome.browser, served.server.url, 1, '', Laptop);
        await openSeason(page);
        const bars = await page.$$eval('.season-bar', (ns) => ns.map((b) => ({
            days: Number(b.getAttribute('aria-label').split(': ').pop()), height: b.getBoundingClientRect().height })));
        const fewest = Math.min(...bars.filter((b) => b.days > 0).map((b) => b.days));
        assert.ok(fewest <= 2, `a bar of ${fewest} days`);
        for (const bar of bars) assert.ok(bar.days === 0 || bar.height >= 6, `${bar.days} days: ${bar.height} px`);
        // The list's headings stand over its figures' columns.
        await page.$$eval('.season-bar:not(.empty)', (ns) => ns[0].click());
        const [heading, line] = await page.evaluate(() => [document.getElementById('SeasonDaysHeading').textContent,
            document.querySelector('#SeasonDays option').textContent]);
        assert.equal(heading.length, line.length);
        assert.ok(heading.startsWith('Date'), heading);
        // The CO2's best and worst days, each a button in the table that runs the day.
        for (const column of [6, 7]) {
            if (column === 7) await openSeason(page);
            const date = await page.$eval(`#SeasonTable tbody tr:nth-child(2) td:nth-of-type(${column + 1})`, (td) => td.textContent);
            await page.click(`#SeasonTable tbody tr:nth-child(2) td:nth-of-type(${column + 1}) button`);
            assert.equal(await page.$('#SeasonDlg'), null, 'the dialog closes');
            await page.evaluate(() => window.powermix.window.finishDay());
            assert.equal(JSON.parse(await page.evaluate(() => window.powermix.session.dayJson())).date, date);
        }
        assert.deepEqual(errors, []);
        await page.close();
    });

    test('the keyboard stays in the dialog and Esc closes it with the focus back on the menu', async () => {
        const { page } = await openPage(served.chrome.browser, served.server.url, 0, '', Laptop);
        await page.focus('#Season1');
        await page.keyboard.press('Enter');
        await page.waitForSelector('#SeasonDlg:not([hidden])');
        for (let i = 0; i < 6; ++i) {
            await page.keyboard.press('Tab');
            assert.ok(await page.evaluate(() => document.getElementById('SeasonDlg').contains(document.activeElement)));
        }
        const names = await page.$$eval('.season-bar', (bars) => bars.map((b) => b.getAttribute('aria-label')));
        assert.ok(names.length > 0 && names.every((n) => /%: \d+$/.test(n)), names.join('; '));
        await page.keyboard.press('Escape');
        assert.equal(await page.$('#SeasonDlg'), null);
        assert.equal(await page.evaluate(() => document.activeElement.id), 'Season1');
        await page.close();
    });
});
