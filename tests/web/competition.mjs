// What the tests of the competition online share: a throw-away competition made with
// powermix-server, the server started on it, and the contestant's and the jury's pages logged in.
import { execFileSync, spawn } from 'node:child_process';
import { createHash } from 'node:crypto';
import { createServer } from 'node:net';
import { join, resolve } from 'node:path';
import assert from 'node:assert/strict';

import { Root, seriousFindings } from './support.mjs';

export const Server = resolve(process.env.POWERMIX_SERVER ?? join(Root, 'build/test/server/powermix-server'));
export const JuryCode = 'jury code 7';
export const Contestant = 'c101';
// The competition's day for everyone: row 10 of August.
export const FixedDate = '2007-08-11';

export function freePort() {
    return new Promise((ok) => {
        const probe = createServer().listen(0, '127.0.0.1', () => {
            const { port } = probe.address();
            probe.close(() => ok(port));
        });
    });
}

/** A competition on the fixed day with one contestant in `dir`; answers its database and the contestant's code. */
export function makeCompetition(dir) {
    const database = join(dir, 'competition.db');
    const juryHash = createHash('sha256').update(JuryCode).digest('hex');
    execFileSync(Server, ['init', '--database', database, '--jury-code-sha256', juryHash, '--name', 'Test final',
        '--date', FixedDate, '--month', 'aug']);
    const codes = execFileSync(Server, ['add-contestants', '--database', database, '--hash-memory', '8', Contestant],
        { encoding: 'utf8' });
    return { database, code: codes.trim().split('\n')[1].split(',')[1] };
}

/** The server started with `args` after `serve`; resolves once it says it serves, rejects when it ends before. */
export function startServer(args) {
    const child = spawn(Server, ['serve', ...args], { stdio: ['ignore', 'ignore', 'pipe'] });
    return new Promise((ok, fail) => {
        let said = '';
        child.stderr.on('data', (chunk) => {
            said += chunk;
            if (said.includes('serving http://')) ok(child);
        });
        child.on('exit', (status) => fail(new Error(`powermix-server ended with ${status}: ${said}`)));
    });
}

// The jury's page in a browser context of its own (its own cookies), logged in.
export async function openJuryPage(chrome, url) {
    const context = await chrome.browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(`${url}jury?lang=en`);
    await page.waitForFunction(() => document.body.dataset.ready === 'true');
    await page.type('#JuryCode', 'not the code');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('JuryLoginMessage').textContent !== '');
    assert.equal(await page.$eval('#JuryLoginMessage', (p) => p.textContent), 'Wrong code.');
    await page.$eval('#JuryCode', (input) => { input.value = ''; });
    await page.type('#JuryCode', JuryCode);
    await page.keyboard.press('Enter');
    await page.waitForSelector('#Live:not([hidden])');
    return { page, context };
}

// The contestant's page opened from the server in English, logged in after one wrong code; in a
// browser context of its own unless one is given.
export async function openContestantPage(chrome, url, code, shared = null) {
    const context = shared ?? await chrome.browser.createBrowserContext();
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.setViewport({ width: 1280, height: 900 });
    await page.goto(url);
    await page.select('#ComboBox1', '1');
    await page.click('#LanguageOK');
    await page.waitForSelector('#LoginDlg:not([hidden])');
    assert.equal(await page.$('#Password'), null, 'the login replaces the ID dialog');
    assert.deepEqual(await seriousFindings(page, '#LoginDlg'), []);
    await page.type('#LoginId', Contestant);
    await page.type('#LoginCode', 'WRONGCODE1');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('LoginMessage').textContent !== '');
    assert.equal(await page.$eval('#LoginMessage', (p) => p.textContent), 'Wrong ID or code.');
    await page.$eval('#LoginCode', (input) => { input.value = ''; });
    await page.type('#LoginCode', code);
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.body.dataset.ready === 'true');
    return { page, context, errors };
}

/** The contestant's row of the jury's live page, cell by cell, once it shows. */
export async function rankingRow(juryPage) {
    const selector = `#Ranking tbody tr[data-id="${Contestant}"]`;
    await juryPage.waitForSelector(selector, { timeout: 5000 });
    return juryPage.$eval(selector, (tr) => [...tr.cells].map((td) => td.textContent));
}
