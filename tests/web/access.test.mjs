// The page for keyboard and screen-reader users: axe-core finds nothing serious in the main
// window or in any dialog, the controls' names come from the string table of the language
// chosen, Tab reaches every control with a visible focus, dialogs keep the focus and close with
// Esc, the charts carry every hour's figures as text and move their hour marker by the arrows,
// and the whole task goes by keyboard alone without a key press doing two things.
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

describe('the charts by keyboard and as text', () => {
    test("each chart's table holds every hour's figures; the arrows move the marker and Enter explains its hour", async () => {
        const { page } = await openPage(served.chrome.browser, served.server.url, 1, '', Laptop);
        await runDay(page, Day);
        for (const [key, id] of [['upper', 'UpperPlot'], ['lower', 'LowerPlot']]) {
            const shown = await page.$$eval(`#${id} .figures tbody tr`, (rows) => rows.map((r) => [...r.cells].map((c) => c.textContent)));
            const expected = await page.evaluate((k) => {
                const chart = window.powermix.window[k];
                const hourly = JSON.parse(window.powermix.session.mainView()).hourly;
                return [...Array(24).keys()].map((hour) =>
                    [String(hour), ...chart.rowNames.map((name, row) => String(Math.round(hourly[chart.dataRowOf(row)][hour])))]);
            }, key);
            assert.deepEqual(shown, expected, `${id}: 24 hours, a column a series`);
            // The graph takes the focus; three hours back from 23, then Enter explains hour 20.
            await page.focus(`#${id} .graph`);
            for (let i = 0; i < 3; ++i) await page.keyboard.press('ArrowLeft');
            assert.equal(await page.$eval(`#${id} .graph`, (g) => g.getAttribute('aria-valuenow')), '20');
            await page.keyboard.press('Enter');
            assert.equal(await page.$eval('#ExplainPanel', (p) => p.hidden), false, `${id}: Enter opens the explanation`);
            const explained = await page.$$eval('#ExplainBody > div', (rows) => rows.map((r) => r.textContent));
            const hour20 = await page.evaluate(() => JSON.parse(window.powermix.session.explainPanel(20)).hour.map((l) => l.text));
            assert.deepEqual(explained, hour20);
            assert.equal(await page.evaluate(() => document.activeElement.id), 'ExplainClose', 'the focus goes into the panel');
            await page.keyboard.press('Escape');
            assert.equal(await page.$eval('#ExplainPanel', (p) => p.hidden), true);
            assert.ok(await page.$eval(`#${id} .graph`, (g) => g === document.activeElement), 'and back to the chart');
        }
        await page.close();
    });
});

/** The id of the focused element ("" for the page itself). */
const focused = (page) => page.evaluate(() => (document.activeElement === document.body ? '' : document.activeElement.id));

describe('the whole task by keyboard alone', () => {
    for (const language of [0, 1]) {
        test(`one key press does one thing, and the focus goes on to the next control (${language === 0 ? 'Hungarian' : 'English'})`,
            async () => {
                const { page, errors } = await openPage(served.chrome.browser, served.server.url, language, '', Laptop);
                const text = (n) => page.evaluate((k) => window.powermix.session.text(k), n);
                assert.equal(await focused(page), 'Button1', 'the window opens with the focus on Start');
                // The date dialog: Enter on a date confirms it, and nothing else.
                await page.focus('#Button8');
                await page.keyboard.press('Enter');
                await page.waitForSelector('#DateList1');
                for (let i = 0; i < 3; ++i) await page.keyboard.press('ArrowDown');
                await page.keyboard.press('Enter');
                assert.equal(await page.$('#DateDlg'), null, 'the dialog closed and did not open again');
                assert.equal(await page.$eval('#CheckBox1', (c) => c.checked), false, 'not the random day');
                const chosen = await page.evaluate(() => JSON.parse(window.powermix.session.dateList(1))[2][0]);
                assert.equal(await page.$eval('#Label17', (l) => l.textContent), chosen);
                assert.equal(await focused(page), 'Button8');
                // The plant dialog: Enter with a refused number leaves the message until it is answered.
                await page.focus('#Plant0 img');
                await page.keyboard.press('Enter');
                await page.keyboard.type('11');
                await page.keyboard.press('Enter');
                assert.ok(await page.$('#MessageBox:not([hidden])'), 'the refusal stays');
                assert.equal(await page.$eval('#MessageBox .text', (t) => t.textContent), await text(322));
                await page.keyboard.press('Enter');
                assert.equal(await page.$('#MessageBox'), null);
                assert.equal(await focused(page), 'Edit9', 'back in the units box');
                await page.keyboard.press('Escape');
                // Start hands the focus to Stop, Stop back to Start.
                await page.focus('#Button1');
                await page.keyboard.press('Enter');
                assert.equal(await focused(page), 'Button2');
                await page.keyboard.press('Enter');
                assert.equal(await focused(page), 'Button1');
                // The day runs to its end: the focus stays on Start.
                await page.keyboard.press('Enter');
                await page.evaluate(() => window.powermix.window.finishDay());
                assert.equal(await focused(page), 'Button1');
                // F10 and Alt+F open the File menu at its first item; Esc in a dialog it opened
                // gives the focus to the menu, not to the top of the page.
                for (const keys of [['F10'], ['Alt', 'KeyF']]) {
                    await page.focus('#Button1');
                    for (const k of keys) await page.keyboard.down(k);
                    for (const k of keys.reverse()) await page.keyboard.up(k);
                    assert.equal(await focused(page), 'LoadConfig1', keys.join('+'));
                    await page.keyboard.press('Escape');
                }
                await page.keyboard.press('F10');
                await page.keyboard.press('ArrowDown');
                await page.keyboard.press('ArrowDown');
                assert.equal(await focused(page), 'ExportCsv1');
                await page.keyboard.press('Enter');
                await page.waitForSelector('#ExportCsv:not([hidden])');
                // The page's own dialogs speak the page's language.
                assert.equal(await page.$eval('#ExportCsvCancel', (b) => b.textContent), await text(740));
                await page.keyboard.press('Escape');
                assert.equal(await page.evaluate(() => document.activeElement.closest('#File1') !== null), true,
                    'Esc leaves the focus on the File menu');
                assert.deepEqual(errors, []);
                await page.close();
            });
    }

    test('Esc in the ID dialog and Exit leave a page that says the program has ended, with Start again', async () => {
        for (const language of [0, 1]) {
            const page = await served.chrome.browser.newPage();
            await page.setViewport(Laptop);
            await page.goto(served.server.url);
            await page.select('#ComboBox1', String(language));
            await page.click('#LanguageOK');
            await page.waitForSelector('#Password');
            await page.keyboard.press('Escape');
            await page.waitForSelector('#Ended');
            const texts = await page.evaluate(async () => [document.getElementById('EndedText').textContent,
                document.activeElement.id, document.activeElement.textContent]);
            assert.equal(texts[1], 'StartAgain', 'the focus on Start again');
            assert.deepEqual(await seriousFindings(page, 'body'), []);
            await Promise.all([page.waitForNavigation(), page.keyboard.press('Enter')]);
            await page.waitForSelector('#LanguageOK');
            await page.close();

            const { page: again } = await openPage(served.chrome.browser, served.server.url, language, '', Laptop);
            const text = (n) => again.evaluate((k) => window.powermix.session.text(k), n);
            assert.deepEqual(texts.slice(0, 3).filter((t, i) => i !== 1), [await text(1751), await text(1752)]);
            await again.click('#Vge1');
            await again.waitForSelector('#MessageBox');
            await again.keyboard.press('Enter');
            await again.waitForSelector('#Ended');
            assert.equal(await again.evaluate(() => document.activeElement.id), 'StartAgain');
            await again.close();
        }
    });
});
