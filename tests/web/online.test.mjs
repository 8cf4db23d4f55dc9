// The competition online as its users meet it: powermix-server on 127.0.0.1 with a SQLite
// file serves the built page; a contestant logs in, runs a day, submits it and reads the
// jury's verdict, while the jury's live page, open all along, ranks the contestant.
import { rmSync } from 'node:fs';
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { Contestant, FixedDate, freePort, makeCompetition, openContestantPage, openJuryPage, rankingRow,
    startServer } from './competition.mjs';
import { launch, runDay, seriousFindings, tempDir, WebDir } from './support.mjs';

let dir;
let server;
let url;
let chrome;
let code;

before(async () => {
    dir = tempDir();
    const competition = makeCompetition(dir);
    code = competition.code;
    const port = await freePort();
    server = await startServer(['--database', competition.database, '--listen', `127.0.0.1:${port}`, '--web', WebDir,
        '--lang', 'en']);
    url = `http://127.0.0.1:${port}/`;
    chrome = await launch();
});

after(async () => {
    await chrome?.close();
    server?.kill();
    rmSync(dir, { recursive: true, force: true });
});

test('a contestant submits a day from the page and the jury\'s live page ranks it', async () => {
    const jury = await openJuryPage(chrome, url);
    await jury.page.waitForSelector('#Empty:not([hidden])');
    const { page, context, errors } = await openContestantPage(chrome, url, code);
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

    const row = await rankingRow(jury.page);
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
    const jury = await openJuryPage(chrome, url);
    const { errors } = await openContestantPage(chrome, url, code, jury.context);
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
