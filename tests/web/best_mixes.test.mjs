// "Best mixes for this day…" in the page: the front its workers find and the main session joins,
// within the deviation cap typed in the dialog, is powermix-cli best's front member for member
// with the same picks, and a cap that is no number is refused; Cancel keeps the front found so far, marked
// partial, and Esc closes the dialog; the chosen member's units go onto the plants; the dialog
// passes axe-core and fits a phone; its workers run offline after one visit; the item is not
// offered to a competition's contestant.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { describe, test } from 'node:test';

import { Cli, firstDifference, Kinds, openPage, seriousFindings, serve, servedPage } from './support.mjs';

const Laptop = { width: 1280, height: 800 };
const Phone = { width: 390, height: 844, hasTouch: true, isMobile: true };
// January row 3 with lists that differ from each other and from the default, so a search that
// took another day, month or list would be caught.
const Search = { month: 0, day: 3, up: [5, 1, 0, 6], down: [6, 0, 1, 5] };

const served = servedPage();

/** The month, day and lists of `Search` set in the window, then the dialog opened. */
async function openSearch(page, search = Search) {
    await page.evaluate(({ month, day, up, down }) => {
        const { session, window: win } = window.powermix;
        win.c[month === 0 ? 'RadioButton1' : 'RadioButton2'].input.checked = true;
        win.up.set(up, win.names);
        win.down.set(down, win.names);
        session.chooseDay(day);
        win.refreshAll();
    }, search);
    await page.click('#BestMixes1');
    await page.waitForSelector('#BestMixDlg:not([hidden])');
}

/** Waits for the dialog to show a result; answers the joined view the table was filled from. */
async function result(page) {
    await page.waitForFunction(() => document.getElementById('BestMixDlg')?.dataset.state, { timeout: 0, polling: 200 });
    return page.evaluate(() => ({ state: document.getElementById('BestMixDlg').dataset.state,
        ...window.powermix.window.bestMix.view }));
}

function cliBest({ month, day, up, down }, maxDeviation = null) {
    const names = (kinds) => kinds.map((k) => Kinds[k]).join(',');
    const cap = maxDeviation === null ? [] : ['--max-deviation', maxDeviation];
    return JSON.parse(execFileSync(Cli, ['best', '--month', month === 0 ? 'jan' : 'aug', '--day', String(day),
        '--up', names(up), '--down', names(down), '--threads', '2', ...cap, '--json'], { encoding: 'utf8' }));
}

/** Types a cap over the dialog's field and leaves it with Enter. */
async function typeCap(page, cap) {
    await page.$eval('#BestMixCap', (c) => { c.focus(); c.select(); });
    await page.keyboard.press('Backspace');
    await page.keyboard.type(cap);
    await page.keyboard.press('Enter');
}

const shownView = (page) => page.evaluate(() => window.powermix.window.bestMix.view);
const shownTable = (page) => page.$$eval('#BestMixTable tbody tr', (rows) => rows.map((r) => [...r.cells].map((c) => c.textContent)));
const statusText = (page) => page.$eval('#BestMixStatus', (s) => s.textContent);
const fill = (text, ...values) => values.reduce((t, v, i) => t.replace(`%${i + 1}`, v), text);
const unitsOf = (member) => Kinds.map((k) => member.units[k]);

/** The dialog's view, table and status equal what powermix-cli best --json gives. */
async function assertSameAsCli(page, cli, label) {
    const view = await shownView(page);
    const text = (n) => page.evaluate((k) => window.powermix.session.text(k), n);
    for (const key of ['mixes', 'partial', 'front_size', 'max_deviation', 'front', 'picks', 'lowest_deviation']) {
        assert.equal(firstDifference(view[key], cli[key], key), null, label);
    }
    // The table shows the members in the front's order, each pick where the CLI names it.
    const table = await shownTable(page);
    assert.deepEqual(table.map((cells) => cells.slice(0, 7).map(Number)), cli.front.map(unitsOf), label);
    const picks = [[815, cli.lowest_deviation], [816, cli.picks.co2], [817, cli.picks.cost], [1262, cli.picks.balanced]];
    for (const [n, pick] of picks) {
        const name = await text(n);
        const marked = table.filter((cells) => cells[10].split('\n').includes(name)).map((cells) => cells.slice(0, 7).map(Number));
        const within = cli.front.some((m) => firstDifference(m, pick) === null);
        assert.deepEqual(marked, within ? [unitsOf(pick)] : [], `${label}: ${name}`);
    }
    // The counts as the CLI's, then the time the search took, as the window says it.
    const counts = fill(await text(811), cli.mixes, cli.front_size, cli.front.length);
    const escaped = (t) => t.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
    const taken = escaped(await text(1700)).replace('%1', '\\d+(?:[.,]\\d+)?').replace('%2', '\\d+');
    assert.match(await statusText(page), new RegExp(`^${escaped(counts)} ${taken}$`), label);
    // The plot outlines each pick within the cap where its member stands, named as the table names it.
    const marks = [['co2', 816, cli.picks.co2], ['cost', 817, cli.picks.cost], ['balanced', 1262, cli.picks.balanced]];
    const outlined = [];
    for (const [mark, n, pick] of marks) {
        if (pick !== null) outlined.push({ mark, name: await text(n), point: [pick.co2_per_energy, pick.relative_deviation] });
    }
    assert.deepEqual(view.plot.picks, outlined, label);
}

describe('best mixes', () => {
    test('the front within the cap, its picks and lowest deviation equal powermix-cli best\'s; a bad cap is refused; a member\'s units go onto the plants', async () => {
        const { page, errors } = await openPage(served.chrome.browser, served.server.url, 1, '', Laptop);
        await openSearch(page);
        const shown = await result(page);
        assert.equal(shown.state, 'done');
        // One search in the page, filtered by each cap in turn. The CLI searches once, with the
        // wider cap: the default cap's front is the members of that front that show a deviation
        // of at most 1 % (to 0.001 %), and its picks are among them. Both caps are the search
        // library's, which the native tests check pick by pick.
        const wide = cliBest(Search, '5');
        assert.equal(await page.$eval('#BestMixCap', (c) => c.value), '1');
        const byDefault = await shownView(page);
        const shownDeviation = (m) => Math.round(m.relative_deviation * 1000) / 1000;
        assert.equal(byDefault.max_deviation, 1);
        assert.ok(byDefault.front.length > 0, 'members within the default cap');
        assert.equal(firstDifference(byDefault.front, wide.front.filter((m) => shownDeviation(m) <= 1), 'front'), null);
        assert.ok(wide.front.length > byDefault.front.length, 'a wider cap lets more members in');
        for (const pick of Object.values(byDefault.picks)) {
            assert.ok(byDefault.front.some((m) => firstDifference(m, pick) === null), 'a pick within the default cap');
        }
        assert.equal(firstDifference(byDefault.lowest_deviation, wide.lowest_deviation, 'lowest'), null);
        await typeCap(page, '5');
        await assertSameAsCli(page, wide, 'a 5 % cap');

        // A cap that is no number of percent ≥ 0 is refused with the window's message; what is
        // shown stays as it was.
        const refusal = await page.evaluate(() => window.powermix.session.text(1269));
        for (const bad of ['abc', '-1', '1,5,0', '']) {
            await typeCap(page, bad);
            assert.equal(await statusText(page), refusal, `"${bad}"`);
            assert.equal(await page.$eval('#BestMixCap', (c) => c.getAttribute('aria-invalid')), 'true', `"${bad}"`);
            assert.deepEqual((await shownTable(page)).map((cells) => cells.slice(0, 7).map(Number)), wide.front.map(unitsOf), `"${bad}"`);
        }

        // The keyboard chooses the third member within 5 %; its units go onto the plants.
        await typeCap(page, '5');
        assert.equal(await page.$eval('#BestMixCap', (c) => c.getAttribute('aria-invalid')), 'false');
        await page.focus('#BestMixTable tbody tr');
        await page.keyboard.press('Home');
        await page.keyboard.press('ArrowDown');
        await page.keyboard.press('ArrowDown');
        assert.equal(await page.$eval('#BestMixTable tbody tr:nth-child(3)', (r) => r.getAttribute('aria-selected')), 'true');
        await page.click('#BestMixApply');
        const units = await page.evaluate(() => JSON.parse(window.powermix.session.mainView()).plants.map((p) => Number(p.units)));
        assert.deepEqual(units, unitsOf(wide.front[2]));
        assert.deepEqual(errors, []);
        await page.close();
    });

    test('Cancel keeps the front found so far, marked partial; Esc closes the dialog', async () => {
        const { page, errors } = await openPage(served.chrome.browser, served.server.url, 1, '', Laptop);
        await openSearch(page);
        await page.waitForFunction(() => document.getElementById('BestMixProgress').value > 0);
        await page.click('#BestMixCancel');
        const partial = await result(page);
        const total = await page.$eval('#BestMixProgress', (p) => p.max);
        assert.equal(partial.state, 'partial');
        assert.equal(partial.partial, true);
        assert.ok(partial.mixes > 0 && partial.mixes < total, `${partial.mixes} of ${total}`);
        assert.ok(partial.front.length > 0);
        const stopped = await page.evaluate((n) => window.powermix.session.text(n), 812);
        assert.match(await page.$eval('#BestMixStatus', (s) => s.textContent), new RegExp(stopped.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')));
        assert.equal(await page.$eval('#BestMixCancel', (b) => b.disabled), true);

        // A second search closed by Esc while it runs: the dialog goes, the focus comes back.
        await page.click('#BestMixClose');
        await page.click('#BestMixes1');
        await page.waitForSelector('#BestMixDlg:not([hidden])');
        await page.keyboard.press('Escape');
        assert.equal(await page.$('#BestMixDlg'), null);
        assert.equal(await page.evaluate(() => document.activeElement.id), 'BestMixes1');
        assert.deepEqual(errors, []);
        await page.close();
    });

    for (const [language, viewport] of [[0, Laptop], [1, Phone]]) {
        test(`the dialog passes axe-core and fits the screen (${viewport.width} px)`, async () => {
            const { page, errors } = await openPage(served.chrome.browser, served.server.url, language, '', viewport);
            await openSearch(page);
            assert.deepEqual(await seriousFindings(page, '#BestMixDlg'), [], 'while it runs');
            await page.click('#BestMixCancel');
            await result(page);
            await page.click('#BestMixTable tbody tr');
            assert.deepEqual(await seriousFindings(page, '#BestMixDlg'), [], 'with a front');
            const names = await page.evaluate(() => [...document.querySelectorAll('#BestMixTable th')].map((h) => h.textContent));
            const expected = await page.evaluate(() => [1, 2, 3].map((n) => window.powermix.session.text(805 + n)));
            assert.deepEqual(names.slice(7, 10).map((t) => t.replace('\n', ' ')), expected);
            const [scrolled, width, dialog] = await page.evaluate(() => [document.documentElement.scrollWidth,
                document.documentElement.clientWidth, document.getElementById('BestMixDlg').getBoundingClientRect().right]);
            assert.ok(scrolled <= width || viewport === Laptop, `scrolls sideways: ${scrolled} > ${width}`);
            assert.ok(dialog <= width + 0.5, `the dialog ends at ${dialog} of ${width}`);
            // On a laptop the whole table shows beside the plot, its last column too.
            const [tableWidth, shownWidth] = await page.$eval('.best-mix .front', (f) => [f.scrollWidth, f.clientWidth]);
            assert.ok(viewport !== Laptop || tableWidth <= shownWidth, `the table scrolls: ${tableWidth} > ${shownWidth}`);
            // Tab stays within the dialog.
            for (let i = 0; i < 8; ++i) {
                await page.keyboard.press('Tab');
                assert.ok(await page.evaluate(() => document.getElementById('BestMixDlg').contains(document.activeElement)));
            }
            assert.deepEqual(errors, []);
            await page.close();
        });
    }

    test('the workers search offline after one visit', async () => {
        const server = await serve();
        const first = await openPage(served.chrome.browser, server.url, 1, '', Laptop);
        // Ready once its worker has kept the build's files.
        await first.page.evaluate(() => navigator.serviceWorker.ready);
        await first.page.close();
        server.close();
        const page = await served.chrome.browser.newPage();
        const errors = [];
        page.on('pageerror', (e) => errors.push(e.message));
        await page.setOfflineMode(true);
        await page.setViewport(Laptop);
        await page.goto(server.url);
        await page.click('#LanguageOK');
        await page.waitForSelector('#Password');
        await page.keyboard.press('Enter');
        await page.waitForFunction(() => document.body.dataset.ready === 'true');
        await openSearch(page);
        await page.waitForFunction(() => document.getElementById('BestMixProgress').value > 0);
        await page.click('#BestMixCancel');
        const partial = await result(page);
        assert.equal(partial.state, 'partial');
        assert.ok(partial.front.length > 0);
        assert.deepEqual(errors, []);
        await page.close();
    });

    test('offered to anyone practising, not to a competition\'s contestant', async () => {
        for (const [id, offered] of [['', true], ['Anna', true], ['12345', false]]) {
            const { page } = await openPage(served.chrome.browser, served.server.url, 1, id, Laptop);
            assert.equal(await page.$eval('#BestMixes1', (b) => !b.hidden && b.offsetParent !== null), offered, `ID "${id}"`);
            await page.close();
        }
    });
});
