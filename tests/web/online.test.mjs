// The competition online as its users meet it: powermix-server on 127.0.0.1 with a SQLite
// file serves the built page; a contestant logs in, runs a day, submits it and reads the
// jury's verdict, while the jury's live page, open all along, ranks the contestant.
import { execFileSync, spawn } from 'node:child_process';
import { createHash } from 'node:crypto';
import { rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { launch, Root, runDay, seriousFindings, tempDir, WebDir } from './support.mjs';

const Server = resolve(process.env.POWERMIX_SERVER ?? join(Root, 'build/test/server/powermix-server'));
const JuryCode = 'jury code 7';
const Contestant = 'c101';
// The competition's day for everyone: row 10 of August.
const FixedDate = '2007-08-11';

let dir;
let server;
let url;
let chrome;
let code;

function freePort() {
    return new Promise((ok) => {
        const probe = createServer().listen(0, '127.0.0.1', () => {
            const { port } = probe.address();
            probe.close(() => ok(port));
        });
    });
}

// The server started; resolves once it says it serves, rejects when it ends before.
function startServer(database, port) {
    const child = spawn(Server, ['serve', '--database', database, '--listen', `127.0.0.1:${port}`, '--web', WebDir,
        '--lang', 'en'], { stdio: ['ignore', 'ignore', 'pipe'] });
    return new Promise((ok, fail) => {
        let said = '';
        child.stderr.on('data', (chunk) => {
            said += chunk;
            if (said.includes('serving http://')) ok(child);
        });
        child.on('exit', (status) => fail(new Error(`powermix-server ended with ${status}: ${said}`)));
    });
}

before(async () => {
    dir = tempDir();
    const database = join(dir, 'competition.db');
    const juryHash = createHash('sha256').update(JuryCode).digest('hex');
    execFileSync(Server, ['init', '--database', database, '--jury-code-sha256', juryHash, '--name', 'Test final',
        '--date', FixedDate, '--month', 'aug']);
    const codes = execFileSync(Server, ['add-contestants', '--database', database, '--hash-memory', '8', Contestant],
        { encoding: 'utf8' });
    code = codes.trim().split('\n')[1].split(',')[1];
    const port = await freePort();
    server = await startServer(database, port);
    url = `http://127.0.0.1:${port}/`;
    chrome = await launch();
});

after(async () => {
    await chrome?.close();
    server?.kill();
    rmSync(dir, { recursive: true, force: true });
});

// The jury's page in a browser context of its own (its own cookies), logged in.
async function openJuryPage() {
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
async function openContestantPage(shared = null) {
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

test('a contestant submits a day from the page and the jury\'s live page ranks it', async () => {
    const jury = await openJuryPage();
    await jury.page.waitForSelector('#Empty:not([hidden])');
    const { page, context, errors } = await openContestantPage();
    assert.ok((await page.$eval('#Caption', (c) => c.textContent)).endsWith(Contestant));
    // The fixed day (row 10 of August's list, as the window writes dates) is shown and cannot be changed.
    assert.deepEqual(await page.evaluate(() => [document.getElementById('Label17').textContent,
        ...['Button8', 'RadioButton1', 'RadioButton2', 'CheckBox1'].map((id) => document.getElementById(id).disabled)]),
    [await page.evaluate(() => JSON.parse(window.powermix.session.dateList(1))[10][0]), true, true, true, true]);
    const day = await runDay(page, { Coal: 5, Gas: 4, Nuclear: 4, Hydro: 2, Reserve: 4 }, 10);

    // By keyboard: the File menu opened, the new item reached with Tab, pressed with Enter.
    await page.focus('#File1 > button');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#File1.open');
    await page.focus('#SubmitJury1');
    assert.equal(await page.$eval('#SubmitJury1', (b) => b.textContent), 'Submit to the jury');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#VerdictDlg:not([hidden])');
    const shown = await page.$eval('#VerdictText', (v) => v.innerText);
    assert.match(shown, /^Submission 1 was received at \d{4}-\d\d-\d\d \d\d:\d\d:\d\d\./);
    assert.match(shown, /Verdict: replayed/);
    assert.equal(day.date, FixedDate);
    assert.match(shown, new RegExp(`Day found: ${FixedDate}`));
    assert.equal(await page.evaluate(() => document.activeElement.id), 'VerdictOK');
    assert.deepEqual(await seriousFindings(page, '#VerdictDlg'), []);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !document.getElementById('VerdictDlg'));

    await jury.page.waitForSelector(`#Ranking tbody tr[data-id="${Contestant}"]`, { timeout: 5000 });
    const row = await jury.page.$eval(`#Ranking tbody tr[data-id="${Contestant}"]`,
        (tr) => [...tr.cells].map((td) => td.textContent));
    assert.equal(row[0], '1');
    assert.equal(row[2], day.date);
    assert.equal(row[8], 'replayed');
    assert.deepEqual(await seriousFindings(jury.page, 'body'), []);
    const heads = await jury.page.$$eval('#Ranking th', (ths) => ths.map((th) => th.textContent));
    assert.deepEqual(heads.slice(0, 3), ['Rank', 'ID', 'Day']);
    assert.deepEqual(errors, []);
    await context.close();
    await jury.context.close();
});

// One browser, both roles: the contestant's login beside the jury's live page leaves the jury's
// session alone, and the live page goes on being updated.
test('the jury\'s live page goes on after a contestant logs in in the same browser', async () => {
    const jury = await openJuryPage();
    const { errors } = await openContestantPage(jury.context);
    const before = await jury.page.$eval('#Status', (status) => status.textContent);
    // The jury's tab is behind the contestant's, where no animation frame comes: asked by time.
    await jury.page.waitForFunction((shown) => {
        const status = document.getElementById('Status');
        return status.textContent !== shown && !status.classList.contains('stale');
    }, { polling: 200, timeout: 10000 }, before);
    assert.equal(await jury.page.$eval('#JuryLogin', (form) => form.hidden), true);
    assert.deepEqual(errors, []);
    await jury.context.close();
});
