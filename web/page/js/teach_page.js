// The teacher's page: log in with the teacher's name and code, start a round in a minute, and
// run the rounds: the join code to read out, the board to open, close, the day's best mixes
// shown on the board, every student's submissions, the reports, and delete. The texts come
// from the program's string tables through the simulator's module, as the jury's page does.
import { VerdictTexts, filled, isoOfShownDate, localTime } from './online.js';
import { followLanguageList, setLanguage } from './page_language.js';
import { el } from './ui.js';
import * as Key from './text_keys.js';

// The list of rounds is asked for again this often, for the numbers that joined and submitted.
const PollMs = 4000;
const MostMinutes = 600;
const LongestName = 60;
const T = {
    title: Key.SRoundsTitle, teacherName: Key.STeacherName, teacherCode: Key.STeacherCode,
    wrongLogin: Key.SWrongTeacherLogin, unreachable: Key.SRoundServerUnreachable, newRound: Key.SNewRound,
    roundName: Key.SRoundName, day: Key.SRoundDay, dayFree: Key.SEachChoosesDay, dayFixed: Key.SSameDayForAll,
    bestMixes: Key.SBestMixesAllowed, minutes: Key.SOpenMinutes, start: Key.SStartRound, rounds: Key.SYourRounds,
    noRounds: Key.SNoRounds, joinCode: Key.SJoinCode, openUntil: Key.SOpenUntil, closedAt: Key.SClosedAt,
    counts: Key.SJoinedSubmitted, board: Key.SOpenBoard, close: Key.SCloseNow, showBest: Key.SShowBestMixes,
    remove: Key.SDeleteRound, confirmRemove: Key.SConfirmDeleteRound, submissions: Key.SSubmissionsHead,
    latest: Key.SLatestSubmission, earlier: Key.SEarlierSubmissions, nickname: Key.SNickname,
    badName: Key.SBadRoundName, badMinutes: Key.SBadMinutes, studentsChoice: Key.SStudentsChoice,
    privacy: Key.SRoundPrivacy, month: Key.SMonthLabel, date: Key.SDateLabel, started: Key.SRoundStarted,
    removed: Key.SRoundDeleted, logIn: Key.SLogIn, logOut: Key.SLogOut, tooMany: Key.STooManyLogins,
    csv: Key.SReportCsv, html: Key.SReportHtml, language: Key.SLanguageLabel, cancel: Key.SCancel,
    january: Key.SBestMixJanuary, august: Key.SBestMixAugust, rankDay: Key.DayText, units: Key.UnitsHeadText,
    co2: Key.Co2HeadText, cost: Key.CostHeadText, deviation: Key.DeviationHeadText, verdict: Key.VerdictHeadText,
    noSubmissions: Key.SNoSubmissions,
};
// A submission's figures in the order the jury's ranking shows them.
const Figures = [['relative_deviation', T.deviation], ['co2_per_energy', T.co2], ['unit_cost', T.cost]];

const $ = (id) => document.getElementById(id);
const state = { text: null, session: null, language: 0, rounds: [], polling: false, cards: new Map() };

function lang() {
    return state.language === 1 ? 'en' : 'hu';
}

/** A question to the teacher's part of the server; `body` as JSON. */
function ask(path, method = 'GET', body = undefined) {
    const options = { method, headers: {} };
    if (body !== undefined) {
        options.headers['Content-Type'] = 'application/json';
        options.body = JSON.stringify(body);
    }
    const join = path.includes('?') ? '&' : '?';
    return fetch(`api/teach/${path}${join}lang=${lang()}`, options);
}

// What a refusal of the server tells the teacher: its own message where it gave one.
async function refusal(answer) {
    if (answer.status === 429) return state.text(T.tooMany);
    const body = await answer.json().catch(() => null);
    return body?.error ?? state.text(T.unreachable);
}

async function useLanguage(language) {
    await setLanguage(state, language);
    const { text } = state;
    document.title = text(T.title);
    const texts = {
        Title: T.title, LanguageLabel: T.language, TeachNameLabel: T.teacherName, TeachCodeLabel: T.teacherCode,
        TeachLoginOK: T.logIn, TeachLogout: T.logOut, NewRoundTitle: T.newRound, RoundNameLabel: T.roundName,
        DayLegend: T.day, DayFreeText: T.dayFree, DayFixedText: T.dayFixed, RoundMonthLabel: T.month,
        RoundDateLabel: T.date, RoundBestMixesText: T.bestMixes, RoundMinutesLabel: T.minutes, RoundStart: T.start,
        RoundsTitle: T.rounds, NoRounds: T.noRounds, Privacy: T.privacy, ConfirmCancel: T.cancel,
        ConfirmDelete: T.remove,
    };
    for (const [id, key] of Object.entries(texts)) $(id).textContent = text(key);
    fillMonths();
    for (const card of state.cards.values()) card.remove();
    state.cards.clear();
    drawRounds();
}

// The month list and the dates of the month chosen, as the window's date dialog offers them.
function fillMonths() {
    const month = $('RoundMonth');
    const chosen = month.value || 'aug';
    month.replaceChildren(el('option', { value: 'jan', text: state.text(T.january) }),
        el('option', { value: 'aug', text: state.text(T.august) }));
    month.value = chosen;
    fillDates();
}

function datesOf(month) {
    return JSON.parse(state.session.dateList(month === 'jan' ? 0 : 1));
}

function fillDates() {
    const list = $('RoundDate');
    const chosen = list.value;
    list.replaceChildren();
    for (const [date, weekday] of datesOf($('RoundMonth').value)) {
        el('option', { value: isoOfShownDate(date), text: `${date} ${weekday}` }, list);
    }
    if (chosen && [...list.options].some((o) => o.value === chosen)) list.value = chosen;
}

/** A round's day as the window shows dates, or "each student's choice". */
function shownDay(round) {
    if (!round.date) return state.text(T.studentsChoice);
    const found = datesOf(round.month).find(([date]) => isoOfShownDate(date) === round.date);
    return found ? `${found[0]} ${found[1]}` : round.date;
}

function showLogin(on) {
    $('TeachLogin').hidden = !on;
    $('Teaching').hidden = on;
    $('TeachLogout').hidden = on;
    if (on) {
        state.polling = false;
        $('TeacherName').textContent = '';
        $('TeachName').focus();
    }
}

async function logIn(event) {
    event.preventDefault();
    const message = $('TeachLoginMessage');
    message.textContent = '';
    try {
        const answer = await ask('login', 'POST', { name: $('TeachName').value.trim(), code: $('TeachCode').value.trim() });
        if (answer.ok) {
            $('TeachCode').value = '';
            startTeaching((await answer.json()).name);
            return;
        }
        message.textContent = answer.status === 401 ? state.text(T.wrongLogin) : await refusal(answer);
    } catch {
        message.textContent = state.text(T.unreachable);
    }
    $('TeachCode').select();
}

async function logOut() {
    await ask('logout', 'POST').catch(() => null);
    state.rounds = [];
    drawRounds();
    showLogin(true);
}

function startTeaching(name) {
    $('TeacherName').textContent = name;
    showLogin(false);
    $('RoundName').focus();
    if (state.polling) return;
    state.polling = true;
    poll();
}

async function poll() {
    if (!state.polling) return;
    await refreshRounds();
    setTimeout(poll, PollMs);
}

/** The teacher's rounds, newest first, redrawn in place. A lost session shows the login again. */
async function refreshRounds() {
    try {
        const answer = await ask('rounds');
        if (answer.status === 401 || answer.status === 403) {
            showLogin(true);
            return;
        }
        if (!answer.ok) throw new Error(`HTTP ${answer.status}`);
        state.rounds = (await answer.json()).rounds;
        drawRounds();
        if ($('RoundsStatus').textContent === state.text(T.unreachable)) $('RoundsStatus').textContent = '';
    } catch {
        $('RoundsStatus').textContent = state.text(T.unreachable);
    }
}

// The round form's values, or a message naming what is wrong.
function roundOfForm() {
    const name = $('RoundName').value.trim();
    if (name.length < 1 || [...name].length > LongestName) return { problem: T.badName, field: 'RoundName' };
    const minutesText = $('RoundMinutes').value.trim();
    const minutes = Number(minutesText);
    if (!/^\d+$/.test(minutesText) || minutes < 1 || minutes > MostMinutes) {
        return { problem: T.badMinutes, field: 'RoundMinutes' };
    }
    const fixed = $('DayFixed').checked;
    return { round: { name, month: fixed ? $('RoundMonth').value : null, date: fixed ? $('RoundDate').value : null,
        bestMixes: $('RoundBestMixes').checked, minutes } };
}

async function startRound(event) {
    event.preventDefault();
    const message = $('RoundMessage');
    message.textContent = '';
    for (const id of ['RoundName', 'RoundMinutes']) $(id).removeAttribute('aria-invalid');
    const { round, problem, field } = roundOfForm();
    if (problem) {
        message.textContent = state.text(problem);
        $(field).setAttribute('aria-invalid', 'true');
        $(field).focus();
        return;
    }
    const button = $('RoundStart');
    button.disabled = true;
    try {
        const answer = await ask('rounds', 'POST', round);
        if (answer.status === 401) return showLogin(true);
        if (answer.status !== 201 && !answer.ok) {
            message.textContent = await refusal(answer);
            return;
        }
        const started = await answer.json();
        $('RoundName').value = '';
        state.rounds = [started, ...state.rounds.filter((r) => r.id !== started.id)];
        drawRounds();
        $('RoundsStatus').textContent = filled(state.text(T.started), started.name, started.joinCode);
        state.cards.get(started.id)?.querySelector('h3').focus();
    } catch {
        message.textContent = state.text(T.unreachable);
    } finally {
        button.disabled = false;
    }
}

/** Asks before a round is deleted; resolves true for Delete. */
function confirmRemove(round) {
    const dialog = $('Confirm');
    $('ConfirmText').textContent = filled(state.text(T.confirmRemove), round.name);
    return new Promise((resolve) => {
        dialog.addEventListener('close', () => resolve(dialog.returnValue === 'delete'), { once: true });
        dialog.returnValue = '';
        dialog.showModal();
        $('ConfirmCancel').focus();
    });
}

async function act(round, action) {
    const path = `rounds/${encodeURIComponent(round.id)}`;
    let answer;
    try {
        if (action === 'delete') {
            if (!(await confirmRemove(round))) return;
            answer = await ask(path, 'DELETE');
        } else {
            answer = await ask(`${path}/${action}`, 'POST');
        }
    } catch {
        $('RoundsStatus').textContent = state.text(T.unreachable);
        return;
    }
    if (answer.status === 401) return showLogin(true);
    if (!answer.ok) {
        $('RoundsStatus').textContent = await refusal(answer);
        return;
    }
    if (action === 'delete') {
        state.rounds = state.rounds.filter((r) => r.id !== round.id);
        drawRounds();
        $('RoundsStatus').textContent = state.text(T.removed);
        $('RoundsTitle').focus();
        return;
    }
    const changed = await answer.json();
    state.rounds = state.rounds.map((r) => (r.id === changed.id ? changed : r));
    drawRounds();
    state.cards.get(round.id)?.querySelector('.actions button:not([hidden]), .actions a')?.focus();
}

// One round's card, made once and filled again as the round changes, so that the focus and an
// open list of submissions stay where they are.
function makeCard(round) {
    const id = round.id;
    const card = el('li', { className: 'round' });
    card.dataset.id = id;
    const article = el('article', {}, card);
    article.setAttribute('aria-labelledby', `Round-${id}`);
    el('h3', { id: `Round-${id}`, tabIndex: -1 }, article);
    const join = el('p', { className: 'join' }, article);
    el('span', { className: 'join-label' }, join);
    el('strong', { className: 'code' }, join);
    el('p', { className: 'day' }, article);
    el('p', { className: 'state' }, article);
    el('p', { className: 'counts' }, article);
    const actions = el('div', { className: 'actions' }, article);
    el('a', { className: 'board', target: '_blank', rel: 'noopener' }, actions);
    el('button', { type: 'button', className: 'close', onclick: () => act(currentRound(id), 'close') }, actions);
    el('button', { type: 'button', className: 'show-best', onclick: () => act(currentRound(id), 'show-best') }, actions);
    el('a', { className: 'csv' }, actions);
    el('a', { className: 'html', target: '_blank', rel: 'noopener' }, actions);
    el('button', { type: 'button', className: 'delete', onclick: () => act(currentRound(id), 'delete') }, actions);
    const toggle = el('button', { type: 'button', className: 'submissions-toggle' }, article);
    toggle.setAttribute('aria-expanded', 'false');
    toggle.setAttribute('aria-controls', `Submissions-${id}`);
    const list = el('div', { id: `Submissions-${id}`, className: 'submissions', hidden: true }, article);
    toggle.addEventListener('click', () => {
        const open = toggle.getAttribute('aria-expanded') !== 'true';
        toggle.setAttribute('aria-expanded', String(open));
        list.hidden = !open;
        if (open) refreshSubmissions(id);
    });
    return card;
}

function currentRound(id) {
    return state.rounds.find((r) => r.id === id);
}

function fillCard(card, round) {
    const { text } = state;
    const q = (selector) => card.querySelector(selector);
    q('h3').textContent = round.name;
    q('.join-label').textContent = `${text(T.joinCode)}: `;
    q('.code').textContent = round.joinCode;
    q('.day').textContent = `${text(T.day)}: ${shownDay(round)}`;
    q('.state').textContent = filled(text(round.open ? T.openUntil : T.closedAt), localTime(round.closesAt));
    q('.counts').textContent = filled(text(T.counts), round.joined, round.submitted);
    card.classList.toggle('closed', !round.open);
    const base = `api/teach/rounds/${encodeURIComponent(round.id)}`;
    Object.assign(q('a.board'), { href: round.boardUrl ?? `board/${round.id}`, textContent: text(T.board) });
    Object.assign(q('a.csv'), { href: `${base}/report.csv?lang=${lang()}`, textContent: text(T.csv) });
    q('a.csv').setAttribute('download', `round-${round.joinCode}.csv`);
    Object.assign(q('a.html'), { href: `${base}/report.html?lang=${lang()}`, textContent: text(T.html) });
    Object.assign(q('button.close'), { textContent: text(T.close), hidden: !round.open });
    // The board can show the best mixes of one day only.
    Object.assign(q('button.show-best'), { textContent: text(T.showBest), hidden: !round.date || round.showBest });
    q('button.delete').textContent = text(T.remove);
    q('.submissions-toggle').textContent = text(T.submissions);
    if (q('.submissions-toggle').getAttribute('aria-expanded') === 'true') refreshSubmissions(round.id);
}

function drawRounds() {
    if (!state.text) return;
    const list = $('RoundList');
    const ids = new Set(state.rounds.map((r) => r.id));
    for (const [id, card] of state.cards) {
        if (!ids.has(id)) {
            card.remove();
            state.cards.delete(id);
        }
    }
    state.rounds.forEach((round, at) => {
        let card = state.cards.get(round.id);
        if (!card) {
            card = makeCard(round);
            state.cards.set(round.id, card);
        }
        if (list.children[at] !== card) list.insertBefore(card, list.children[at] ?? null);
        fillCard(card, round);
    });
    $('NoRounds').hidden = state.rounds.length > 0;
}

/** "#2 · 2026-12-18 10:04:11" and the figures of one submission as the jury's ranking shows them. */
function entryCells(entry) {
    const { text } = state;
    const record = entry.record ?? {};
    const shown = record.shown ?? {};
    return [`#${entry.number} · ${localTime(entry.receivedAt)}`, shown.day ?? '-', shown.units ?? '-',
        ...Figures.map(([key]) => shown[key] ?? '-'), text(VerdictTexts[record.verdict] ?? VerdictTexts.unreadable)];
}

function entryHeads() {
    const { text } = state;
    return [text(T.latest), text(T.rankDay), text(T.units), ...Figures.map(([, head]) => text(head)), text(T.verdict)];
}

async function refreshSubmissions(id) {
    const box = $(`Submissions-${id}`);
    if (!box) return;
    let students;
    try {
        const answer = await ask(`rounds/${encodeURIComponent(id)}/submissions`);
        if (!answer.ok) return;
        students = (await answer.json()).students;
    } catch {
        return;
    }
    // Redrawn only when something changed, so that an open list of earlier ones stays open.
    const seen = JSON.stringify([state.language, students]);
    if (box.dataset.seen === seen) return;
    box.dataset.seen = seen;
    drawSubmissions(box, students);
}

function drawSubmissions(box, students) {
    const { text } = state;
    box.replaceChildren();
    if (students.length === 0) {
        el('p', { text: text(T.noSubmissions) }, box);
        return;
    }
    // Wider than a phone: the table scrolls, and the keyboard can scroll it too.
    const scroller = el('div', { className: 'scroller', tabIndex: 0, role: 'group' }, box);
    scroller.setAttribute('aria-label', text(T.submissions));
    const table = el('table', {}, scroller);
    const head = el('tr', {}, el('thead', {}, table));
    for (const heading of [text(T.nickname), ...entryHeads(), text(T.earlier)]) el('th', { scope: 'col', text: heading }, head);
    const body = el('tbody', {}, table);
    for (const student of students) {
        const tr = el('tr', {}, body);
        el('th', { scope: 'row', text: student.nickname }, tr);
        const cells = student.latest ? entryCells(student.latest) : ['-', '', '', '', '', '', ''];
        cells.forEach((cell, at) => el('td', { text: cell, className: at >= 3 && at <= 5 ? 'num' : '' }, tr));
        const earlier = el('td', {}, tr);
        if (student.earlier.length > 0) {
            const details = el('details', {}, earlier);
            el('summary', { text: `${text(T.earlier)} (${student.earlier.length})` }, details);
            const list = el('ul', {}, details);
            for (const entry of student.earlier) el('li', { text: entryCells(entry).join(' · ') }, list);
        }
    }
}

async function start() {
    await followLanguageList($('Language'), useLanguage);
    $('TeachLogin').addEventListener('submit', logIn);
    $('TeachLogout').addEventListener('click', logOut);
    $('RoundForm').addEventListener('submit', startRound);
    $('RoundMonth').addEventListener('change', fillDates);
    for (const radio of [$('DayFree'), $('DayFixed')]) {
        radio.addEventListener('change', () => { $('FixedDay').hidden = !$('DayFixed').checked; });
    }
    const session = await ask('session').then((a) => (a.ok ? a.json() : null)).catch(() => null);
    if (session?.name) startTeaching(session.name);
    else showLogin(true);
    document.body.dataset.ready = 'true';
}

start().catch((error) => console.error(error?.stack ?? String(error)));
