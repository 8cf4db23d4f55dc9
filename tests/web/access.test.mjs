// The page for keyboard and screen-reader users: axe-core finds nothing serious in the main
// window or in any dialog, the controls' names come from the string table of the language
// chosen, Tab reaches every control with a visible focus, dialogs keep the focus and close with
// Esc, and the charts carry the marked hour's figures as text.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { Dialogs, openPage, runDay, seriousFindings, servedPage } from './support.mjs';

const Laptop = { width: 1280, height: 800 };
const Phone = { width: 390, height: 844, hasTouch: true, isMobile: true };
const Day = { Coal: 5, Gas: 4, Nuclear: 4, Wind: 5, Reserve: 4 };

const served = servedPage();

describe('axe-core', () => {
    for (const [language, viewport] of [[0, Laptop], [1, Laptop], [0, Phone]]) {
        test(`nothing serious in the window and its dialogs (${language === 0 ? 'Hungarian' : 'English'}, ${viewport.width} px)`,
            async () => {
                const page = await served.chrome.browser.newPage();
                await page.setViewport(viewport);
                await page.goto(served.server.url);
                assert.deepEqual(await seriousFindings(page, '#Language'), [], 'the language dialog');
                await page.select('#ComboBox1', String(language));
                await page.click('#LanguageOK');
                await page.waitForSelector('#Password');
                assert.deepEqual(await seriousFindings(page, '#PswdDlg'), [], 'the ID dialog');
                await page.keyboard.press('Enter');
                await page.waitForFunction(() => document.body.dataset.ready === 'true');
                await runDay(page, Day);
                assert.deepEqual(await seriousFindings(page, 'body'), [], 'the main window');
                for (const [opener, dialog, closer] of Dialogs) {
                    await page.$eval(opener, (n) => n.click());
                    await page.waitForSelector(`${dialog}:not([hidden])`);
                    assert.deepEqual(await seriousFindings(page, dialog), [], dialog);
                    await page.$eval(closer, (n) => n.click());
                }
                await page.close();
            });
    }
});

/** The accessible name of the focused element, as chromium's accessibility tree has it. */
async function focusedName(page) {
    const snapshot = await page.accessibility.snapshot({ interestingOnly: true });
    const find = (node) => (node.focused ? node : (node.children ?? []).map(find).find(Boolean));
    return find(snapshot)?.name ?? '';
}

describe('the keyboard', () => {
    test('Tab reaches every control once, with a visible focus and a name in the language chosen', async () => {
        const { page } = await openPage(served.chrome.browser, served.server.url, 0, '', Laptop);
        const controls = await page.$$eval('#window button:not([disabled]), #window input:not([type=radio]), #window [tabindex="0"]',
            (nodes) => nodes.filter((n) => n.offsetParent !== null && !n.closest('.items')).length);
        const text = (n) => page.evaluate((k) => window.powermix.session.text(k), n);
        const seen = new Map();
        for (let i = 0; i < controls + 12; ++i) {
            await page.keyboard.press('Tab');
            const id = await page.evaluate(() => {
                const n = document.activeElement;
                if (n === document.body) return null;
                n.dataset.tabbed ??= String(Math.random());
                const style = getComputedStyle(n);
                return { key: n.dataset.tabbed, what: `${n.tagName} ${n.id} ${n.className}`, outline: style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2 };
            });
            // Past the last control the focus leaves the page before it comes round again.
            if (id === null) continue;
            assert.ok(id.outline, `the focus shows on ${id.what}`);
            seen.set(id.key, await focusedName(page));
        }
        // Every control once per round (radio groups are one stop each), each with a name.
        assert.ok(seen.size >= controls, `${seen.size} of ${controls} controls`);
        for (const name of seen.values()) assert.notEqual(name.trim(), '', 'every control has a name');
        const names = [...seen.values()];
        const raise = await text(1025);
        const scale = await text(1020);
        assert.ok(names.some((n) => n.includes(raise)), `the arrows are named "${raise}"`);
        assert.ok(names.some((n) => n === scale), `the scale is named "${scale}"`);
        await page.close();
    });

    test('a dialog keeps the focus, Esc closes it and the focus goes back', async () => {
        const { page } = await openPage(served.chrome.browser, served.server.url, 1, '', Laptop);
        await page.focus('#Statisztika1');
        await page.keyboard.press('Enter');
        await page.waitForSelector('#StatDlg:not([hidden])');
        for (let i = 0; i < 3; ++i) {
            await page.keyboard.press('Tab');
            assert.ok(await page.evaluate(() => document.getElementById('StatDlg').contains(document.activeElement)));
            await page.keyboard.down('Shift');
            await page.keyboard.press('Tab');
            await page.keyboard.up('Shift');
            assert.ok(await page.evaluate(() => document.getElementById('StatDlg').contains(document.activeElement)));
        }
        await page.keyboard.press('Escape');
        assert.equal(await page.$eval('#StatDlg', (d) => d.hidden), true, 'Esc closes it');
        assert.equal(await page.evaluate(() => document.activeElement.id), 'Statisztika1', 'the focus goes back');
        // The plant data dialog (modeless) opens from the keyboard and Esc hides it.
        await page.focus('#Plant2 img');
        await page.keyboard.press('Enter');
        assert.equal(await page.$eval('#PPTData', (d) => d.hidden), false);
        assert.equal(await page.evaluate(() => document.activeElement.id), 'Edit9');
        await page.keyboard.press('Escape');
        assert.equal(await page.$eval('#PPTData', (d) => d.hidden), true);
        assert.equal(await page.evaluate(() => document.activeElement.closest('.plant')?.id), 'Plant2');
        // A priority list's entries move from the keyboard.
        await page.focus('#ListBox1');
        await page.keyboard.press('ArrowDown');
        await page.keyboard.down('Alt');
        await page.keyboard.press('ArrowDown');
        await page.keyboard.up('Alt');
        assert.deepEqual(await page.evaluate(() => window.powermix.window.up.kinds), [1, 0, 5, 6]);
        await page.close();
    });
});

describe('the charts as text', () => {
    test("each chart's table holds the marked hour's figures, row by row", async () => {
        const { page } = await openPage(served.chrome.browser, served.server.url, 1, '', Laptop);
        await runDay(page, Day);
        for (const [key, id] of [['upper', 'UpperPlot'], ['lower', 'LowerPlot']]) {
            const shown = await page.$$eval(`#${id} .figures tr`, (rows) => rows.map((r) => [r.cells[0].textContent, r.cells[1].textContent]));
            const expected = await page.evaluate((k) => {
                const chart = window.powermix.window[k];
                const hourly = JSON.parse(window.powermix.session.mainView()).hourly;
                return chart.rowNames.map((name, row) => [name, `${Math.round(hourly[chart.dataRowOf(row)][23])} MW`]);
            }, key);
            assert.deepEqual(shown, expected);
            assert.match(await page.$eval(`#${id} .figures caption`, (c) => c.textContent), /hour 23$/);
        }
        await page.close();
    });
});
