// A round in class as a teacher and a class run it: powermix-server on a SQLite file with one
// teacher and no competition serves the built page. The teacher starts a round on a fixed day,
// three students join it from phone-sized pages with nicknames, play and submit; the board on a
// 1920×1080 projector ranks them and marks a new leader; the teacher shows the day's best mixes
// on the board, reads every student's submissions, exports the reports, closes the round (a
// late submission is refused and said so) and deletes it.
import { execFileSync } from 'node:child_process';
import { rmSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { FixedDate, freePort, Server, startServer } from './competition.mjs';
import { launch, runDay, seriousFindings, tempDir, WebDir } from './support.mjs';

const Teacher = 'Ms Test';
const Phone = { width: 390, height: 844, hasTouch: true, isMobile: true };
const Projector = { width: 1920, height: 1080 };
// The characters of a join code: no two that a class could read as one another.
const JoinCode = /^[ACDEFGHJKMNPQRTUVWXY34679]{6}$/;
// Row 10 of August's list is the round's day (FixedDate).
const FixedRow = 10;
// Worst first: the second student takes the lead from the first.
const Students = [
    { nickname: 'Kata', units: { Coal: 1, Gas: 1 } },
    { nickname: 'Bence', units: { Coal: 5, Gas: 4, Nuclear: 4, Hydro: 2, Reserve: 4 } },
    { nickname: 'Zsófi', units: { Coal: 4, Gas: 4, Nuclear: 4, Hydro: 2, Reserve: 4 } },
];

let dir;
let server;
let url;
let chrome;
let teacherCode;

before(async () => {
    dir = tempDir();
    const database = join(dir, 'class.db');
    const printed = execFileSync(Server, ['add-teacher', '--database', database, '--hash-memory', '8', Teacher],
        { encoding: 'utf8' });
    // The code is the last word printed.
    teacherCode = printed.trim().split(/\s+/).at(-1);
    const port = await freePort();
    server = await startServer(['--database', database, '--listen', `127.0.0.1:${port}`, '--web', WebDir,
        '--lang', 'en']);
    url = `http://127.0.0.1:${port}/`;
    chrome = await launch();
});

after(async () => {
    await chrome?.close();
    server?.kill();
    rmSync(dir, { recursive: true, force: true });
});

// A page of its own (its own cookies) that collects the page's errors.
async function newPage(viewport) {
    const context = await chrome.browser.createBrowserContext();
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.setViewport(viewport);
    return { page, context, errors };
}

async function openTeacherPage() {
    const teacher = await newPage({ width: 1280, height: 900 });
    const { page } = teacher;
    await page.goto(`${url}teach?lang=en`);
    await page.waitForFunction(() => document.body.dataset.ready === 'true');
    await page.type('#TeachName', Teacher);
    await page.type('#TeachCode', 'not the code');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('TeachLoginMessage').textContent !== '');
    assert.equal(await page.$eval('#TeachLoginMessage', (p) => p.textContent), 'Wrong name or code.');
    await page.$eval('#TeachCode', (input) => { input.value = ''; });
    await page.type('#TeachCode', teacherCode);
    await page.keyboard.press('Enter');
    await page.waitForSelector('#Teaching:not([hidden])');
    return teacher;
}

/** Starts a round on the fixed day from the teacher's form; answers its join code and board address. */
async function startRound(page, name) {
    assert.equal(await page.$eval('#RoundMinutes', (input) => input.value), '45');
    await page.click('#RoundStart');
    assert.equal(await page.$eval('#RoundMessage', (p) => p.textContent), 'Give the round a name (at most 60 characters).');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'RoundName');
    await page.type('#RoundName', name);
    await page.click('#DayFixed');
    await page.select('#RoundMonth', 'aug');
    await page.select('#RoundDate', FixedDate);
    await page.click('#RoundStart');
    await page.waitForSelector('#RoundList > li');
    const round = await page.$eval('#RoundList > li', (li) => ({ code: li.querySelector('.code').textContent,
        board: li.querySelector('a.board').href, name: li.querySelector('h3').textContent,
        focused: document.activeElement === li.querySelector('h3') }));
    assert.equal(round.name, name);
    assert.match(round.code, JoinCode);
    assert.equal(round.focused, true, 'the new round takes the focus');
    assert.match(await page.$eval('#RoundsStatus', (p) => p.textContent), new RegExp(round.code));
    return round;
}

/** A student's phone: the join code typed as a student would (or from the address), a nickname, the window ready. */
async function joinRound(code, nickname, { fromAddress, taken } = {}) {
    const student = await newPage(Phone);
    const { page } = student;
    await page.goto(fromAddress ? `${url}?join=${code.toLowerCase()}` : url);
    await page.select('#ComboBox1', '1');
    await page.click('#LanguageOK');
    await page.waitForSelector('#JoinDlg:not([hidden])');
    assert.equal(await page.$('#LoginId'), null, 'a round asks for no ID');
    if (fromAddress) assert.equal(await page.$eval('#JoinCode', (input) => input.value), code.toLowerCase());
    else await page.type('#JoinCode', `${code.slice(0, 3).toLowerCase()}-${code.slice(3)}`);
    if (taken) {
        await page.type('#JoinNickname', taken);
        await page.keyboard.press('Enter');
        await page.waitForFunction(() => document.getElementById('JoinMessage').textContent !== '');
        assert.equal(await page.$eval('#JoinMessage', (p) => p.textContent),
            'This nickname is taken in the round; choose another.');
        await page.$eval('#JoinNickname', (input) => { input.value = ''; });
    }
    await page.type('#JoinNickname', nickname);
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.body.dataset.ready === 'true');
    return student;
}

/** Submits the window's day through the File menu; answers the verdict dialog's text. */
async function submit(page) {
    await page.click('#File1 > button');
    await page.waitForSelector('#File1.open');
    await page.click('#SubmitJury1');
    await page.waitForSelector('#VerdictDlg:not([hidden])');
    const shown = await page.$eval('#VerdictText', (v) => v.innerText);
    await page.click('#VerdictOK');
    await page.waitForFunction(() => !document.getElementById('VerdictDlg'));
    return shown;
}

/** The board's top rows, cell by cell, as the class reads them. */
function boardRows(board) {
    return board.$$eval('#Top tbody tr', (rows) => rows.map((tr) => ({ leader: tr.classList.contains('leader'),
        cells: [...tr.cells].map((cell) => cell.textContent) })));
}

// The board's rows once it shows `count` of them, within 2 s of the submission that made them.
async function boardWith(board, count, leader) {
    await board.waitForFunction((n, name) => document.querySelectorAll('#Top tbody tr').length === n
        && document.getElementById('Leader').textContent.endsWith(name), { timeout: 2000, polling: 100 }, count, leader);
    return boardRows(board);
}

test('a teacher runs a round: students join from phones, the board ranks them, the teacher shows best mixes and exports', async () => {
    const teacher = await openTeacherPage();
    const round = await startRound(teacher.page, 'Physics 9B');
    assert.deepEqual(await seriousFindings(teacher.page, 'body'), []);

    const board = await newPage(Projector);
    await board.page.goto(`${round.board}?lang=en`);
    await board.page.waitForFunction(() => document.body.dataset.ready === 'true');
    assert.equal(await board.page.$eval('#JoinCode', (p) => p.textContent.replace(/\s/g, '')), round.code);
    await board.page.waitForFunction(() => {
        const qr = document.getElementById('JoinQr');
        return qr.complete && qr.naturalWidth > 0;
    });
    assert.equal(await board.page.$eval('#Empty', (p) => p.hidden), false);
    assert.equal(await board.page.$eval('#RoundName', (h) => h.textContent), 'Physics 9B');
    assert.deepEqual(await seriousFindings(board.page, 'body'), []);
    // Everything fits the projector: nothing cut at the bottom or the right.
    assert.deepEqual(await board.page.evaluate(() => [document.documentElement.scrollWidth <= innerWidth,
        document.getElementById('JoinCode').getBoundingClientRect().bottom <= innerHeight]), [true, true]);

    const students = [];
    for (const [at, { nickname }] of Students.entries()) {
        // The second types a nickname the first has taken (in other letters' case) first.
        students.push(await joinRound(round.code, nickname, { fromAddress: at > 0, taken: at === 1 ? 'KATA' : undefined }));
    }
    const [first] = students;
    assert.equal(await first.page.$eval('#RoundNote', (note) => note.textContent), 'Round: Physics 9B · Nickname: Kata');
    assert.ok((await first.page.$eval('#Caption', (c) => c.textContent)).endsWith('Kata'));
    // The round's day is the competition's fixed day: shown, and not to be changed.
    assert.deepEqual(await first.page.evaluate(() => [document.getElementById('Label17').textContent,
        ...['Button8', 'RadioButton1', 'RadioButton2', 'CheckBox1'].map((id) => document.getElementById(id).disabled)]),
    [await first.page.evaluate((row) => JSON.parse(window.powermix.session.dateList(1))[row][0], FixedRow),
        true, true, true, true]);
    assert.deepEqual(await seriousFindings(first.page, 'body'), []);
    await board.page.waitForFunction(() => document.getElementById('Counts').textContent === '3 joined, 0 submitted',
        { timeout: 2000, polling: 100 });

    // Each plays and submits; the board follows every submission.
    const verdicts = [];
    for (const [at, student] of students.entries()) {
        const day = await runDay(student.page, Students[at].units, FixedRow);
        assert.equal(day.date, FixedDate);
        verdicts.push(await submit(student.page));
        assert.match(verdicts[at], /Verdict: replayed/);
        if (at === 0) {
            const rows = await boardWith(board.page, 1, 'Kata');
            assert.deepEqual([rows[0].cells.slice(0, 2), rows[0].leader], [['1', 'Kata'], true]);
        }
        if (at === 1) {
            // The second takes the lead: marked on the board and said to its screen readers.
            await boardWith(board.page, 2, 'Bence');
            assert.equal(await board.page.$eval('#Leader', (p) => p.textContent), 'New leader: Bence');
            assert.equal(await board.page.$eval('#Leader', (p) => p.getAttribute('aria-live')), 'polite');
            assert.equal(await board.page.$eval('tr.leader th', (th) => th.textContent), 'Bence');
        }
    }
    await board.page.waitForFunction(() => document.querySelectorAll('#Top tbody tr').length === 3,
        { timeout: 2000, polling: 100 });
    assert.equal(await board.page.$eval('#Counts', (p) => p.textContent), '3 joined, 3 submitted');
    // README's picture of the board, made by this very round when asked for.
    if (process.env.POWERMIX_BOARD_PICTURE) await board.page.screenshot({ path: process.env.POWERMIX_BOARD_PICTURE });
    // The board ranks by the relative deviation each student was told, each shown to the
    // board's decimals (the verdict gives the whole figure).
    const told = new Map(Students.map(({ nickname }, at) => [nickname,
        Number(verdicts[at].match(/Relative deviation \(%\): (\S+)/)[1])]));
    const rows = await boardRows(board.page);
    assert.deepEqual(rows.map((r) => r.cells[0]), ['1', '2', '3']);
    assert.deepEqual(rows.map((r) => r.cells[1]), [...told.keys()].sort((a, b) => told.get(a) - told.get(b)));
    for (const { cells: [, nickname, , shown] } of rows) {
        const decimals = shown.split('.')[1]?.length ?? 0;
        assert.ok(Math.abs(told.get(nickname) - Number(shown)) <= 0.5 * 10 ** -decimals, `${nickname}: ${shown}`);
    }
    assert.deepEqual(rows.map((r) => r.cells.length), [6, 6, 6], 'no day column: everyone played the round\'s day');

    // The teacher reads every student's submissions, a second one of Kata's among them.
    await runDay(first.page, { Coal: 2, Gas: 2 }, FixedRow);
    const again = Number((await submit(first.page)).match(/^Submission (\d+) was received/)[1]);
    await teacher.page.click('#RoundList > li .submissions-toggle');
    await teacher.page.waitForSelector('#RoundList > li .submissions table');
    const listed = await teacher.page.$$eval('#RoundList > li .submissions tbody tr', (trs) => trs.map((tr) => ({
        nickname: tr.cells[0].textContent, latest: tr.cells[1].textContent,
        earlier: tr.querySelector('details summary')?.textContent ?? '' })));
    assert.deepEqual(listed.map((s) => s.nickname).sort(), Students.map((s) => s.nickname).sort());
    const kata = listed.find((s) => s.nickname === 'Kata');
    assert.ok(kata.latest.startsWith(`#${again} · `), kata.latest);
    assert.equal(kata.earlier, 'Earlier (1)');

    // The day's best mixes beside the class's results (the server searches them first).
    await teacher.page.click('#RoundList > li button.show-best');
    await board.page.waitForSelector('#Best:not([hidden]) #BestTable tbody tr', { timeout: 60000 });
    const [results, best] = await board.page.evaluate(() => ['Results', 'Best'].map((id) => {
        const box = document.getElementById(id).getBoundingClientRect();
        return { left: box.left, right: box.right, top: box.top };
    }));
    assert.ok(results.right <= best.left && Math.abs(results.top - best.top) < 2, 'side by side');
    assert.deepEqual(await seriousFindings(board.page, 'body'), []);

    // The reports: the jury's CSV and HTML of the round, with nicknames for IDs.
    const reports = await teacher.page.$eval('#RoundList > li', async (li) => Promise.all(['a.csv', 'a.html'].map(
        async (link) => {
            const answer = await fetch(li.querySelector(link).href);
            return { status: answer.status, type: answer.headers.get('Content-Type'), body: await answer.text() };
        })));
    assert.deepEqual(reports.map((r) => r.status), [200, 200]);
    for (const report of reports) {
        for (const { nickname } of Students) assert.ok(report.body.includes(nickname), `${nickname} in ${report.type}`);
    }
    assert.match(reports[1].type, /text\/html/);

    // Closed: the board says so, and a late submission is refused in words the student understands.
    await teacher.page.click('#RoundList > li button.close');
    await board.page.waitForFunction(() => document.getElementById('RoundState').textContent === 'The round is closed.',
        { timeout: 3000 });
    assert.match(await submit(students[2].page), /The round is closed; no more submissions are taken\./);
    assert.equal(await students[2].page.$eval('#RoundNote', (note) => note.textContent),
        'The round is closed; no more submissions are taken.');

    // Deleted after a question that Cancel answers safely.
    await teacher.page.click('#RoundList > li button.delete');
    await teacher.page.waitForSelector('#Confirm[open]');
    assert.match(await teacher.page.$eval('#ConfirmText', (p) => p.textContent), /"Physics 9B"/);
    await teacher.page.keyboard.press('Enter');
    await teacher.page.waitForSelector('#Confirm:not([open])');
    assert.equal(await teacher.page.$$eval('#RoundList > li', (items) => items.length), 1, 'Cancel keeps the round');
    await teacher.page.click('#RoundList > li button.delete');
    await teacher.page.click('#ConfirmDelete');
    await teacher.page.waitForFunction(() => document.querySelectorAll('#RoundList > li').length === 0);
    assert.equal(await teacher.page.$eval('#NoRounds', (p) => p.hidden), false);
    await board.page.waitForFunction(() => document.body.classList.contains('gone'), { timeout: 3000 });

    for (const page of [teacher, board, ...students]) {
        assert.deepEqual(page.errors, []);
        await page.context.close();
    }
});
