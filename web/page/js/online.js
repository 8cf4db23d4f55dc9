// The page served by a competition's server: the contestant logs in with an ID and a code
// instead of typing an ID, and "Submit to the jury" in the File menu sends the results file
// (the bytes the save downloads) and shows the jury's verdict. A page from a plain static
// server finds no competition and is left as it is.
import { resultsBytes } from './files.js';
import { closeModal, dialogFrame, el, showModal } from './ui.js';
import * as Key from './text_keys.js';

const T = {
    submit: Key.SSubmit, loginCaption: Key.SLoginCaption, id: Key.SLoginId, code: Key.SLoginCode,
    wrongLogin: Key.SWrongLogin, tooMany: Key.STooManyLogins, unreachable: Key.SServerUnreachable,
    verdictCaption: Key.SVerdictCaption, received: Key.SSubmissionReceived, dayFound: Key.SDayFound,
    verdict: Key.SVerdictLine, problems: Key.SProblemsLine, incomplete: Key.SIncompleteDay,
    latestCounts: Key.SLatestCounts, deadline: Key.SDeadlinePassed, sessionEnded: Key.SSessionEnded,
    unreadable: Key.SNotReadable, refused: Key.SSubmissionRefused, submitting: Key.SSubmitting, fixedDay: Key.SFixedDay,
    joinCaption: Key.SJoinCaption, joinCode: Key.SJoinCode, nickname: Key.SNickname, wrongJoin: Key.SWrongJoinCode,
    nicknameTaken: Key.SNicknameTaken, roundNote: Key.SRoundNote, roundClosed: Key.SRoundClosedToSubmissions,
    joinInstead: Key.SJoinInstead, badNickname: Key.SBadNickname, serverUnreachable: Key.SRoundServerUnreachable,
};
// A round's page learns that its round has closed no later than this after the time.
const LongestWait = 2 ** 31 - 1;
// The jury's verdicts by name, as the string tables call them.
export const VerdictTexts = { replayed: Key.FirstVerdictText, consistent: Key.FirstVerdictText + 1,
    inconsistent: Key.FirstVerdictText + 2, unreadable: Key.FirstVerdictText + 3 };
// The figures of the record with their heads in the string tables.
const Figures = [['relative_deviation', Key.DeviationHeadText], ['co2_per_energy', Key.Co2HeadText],
    ['unit_cost', Key.CostHeadText], ['export_import', Key.ExportHeadText]];

/** "%1", "%2"… of a text replaced by the values in order. */
export function filled(text, ...values) {
    return values.reduce((t, v, i) => t.replaceAll(`%${i + 1}`, String(v)), text);
}

/**
 * The competition of the server that served the page, or null: the page's own
 * competition.json holds null, and a competition's server answers it with its competition.
 * A server of rounds only answers the page's null too; it is told from a plain host of the
 * page by the headers powermix-server puts on every answer and by its API, and answers
 * { name: null, rounds: true }.
 */
export async function findCompetition() {
    try {
        const answer = await fetch('competition.json', { cache: 'no-store' });
        if (!answer.ok) return null;
        const competition = await answer.json();
        if (competition || answer.headers.get('X-Frame-Options') !== 'DENY') return competition;
        const session = await fetch('api/session', { cache: 'no-store' });
        return session.headers.get('Content-Type')?.startsWith('application/json') && session.status !== 404
            ? { name: null, rounds: true } : null;
    } catch {
        return null;
    }
}

/** A time of the server ("2026-05-10T07:29:14Z") as the reader's local date and time. */
export function localTime(iso) {
    const at = new Date(iso);
    if (Number.isNaN(at.getTime())) return iso;
    const two = (n) => String(n).padStart(2, '0');
    return `${at.getFullYear()}-${two(at.getMonth() + 1)}-${two(at.getDate())} `
        + `${two(at.getHours())}:${two(at.getMinutes())}:${two(at.getSeconds())}`;
}

/**
 * A date as the window shows it (year first in Hungarian, day first in English) as the
 * server writes it, "2007-08-11".
 */
export function isoOfShownDate(shown) {
    const [first, month, last] = shown.match(/\d+/g) ?? [];
    return first?.length === 4 ? `${first}-${month}-${last}` : `${last}-${month}-${first}`;
}

/**
 * The page's own name of one submission: sent with it, and with it again when the answer was
 * lost, so that the server keeps it once. Random bytes work on plain http too.
 */
function submissionKey() {
    return Array.from(crypto.getRandomValues(new Uint8Array(16)), (b) => b.toString(16).padStart(2, '0')).join('');
}

function postJson(path, body) {
    return fetch(path, { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body) });
}

// A labelled text box on a line of its own.
function field(parent, id, caption, type) {
    const line = el('div', { className: 'field' }, parent);
    el('label', { text: caption, htmlFor: id }, line);
    return el('input', { type, id, autocomplete: 'off', spellcheck: false }, line);
}

/**
 * A login's dialog (`${prefix}Dlg`): a line above when given, the text boxes of `fields`
 * ([name, caption, type]…, each `${prefix}${name}`), a line for what went wrong, OK and Cancel;
 * `done(value)` closes it and resolves with the value, Cancel with null.
 */
function loginFrame(prefix, caption, above, fields, resolve) {
    const { dialog, client } = dialogFrame(`${prefix}Dlg`, caption, 300, 0, 'online');
    if (above) el('p', { className: 'name', text: above }, client);
    const form = el('form', {}, client);
    const inputs = fields.map(([name, label, type]) => field(form, `${prefix}${name}`, label, type));
    const message = el('p', { className: 'message', id: `${prefix}Message`, role: 'alert' }, form);
    const buttons = el('div', { className: 'buttons' }, form);
    el('button', { text: 'OK', id: `${prefix}OK`, type: 'submit' }, buttons);
    const done = (value) => {
        closeModal(dialog);
        dialog.remove();
        resolve(value);
    };
    el('button', { text: 'Cancel', id: `${prefix}Cancel`, type: 'button', onclick: () => done(null) }, buttons);
    return { dialog, client, form, inputs, message, done };
}

/** Asks for the ID and code until the server takes them; resolves with the ID, or null when cancelled. */
export function loginDialog(text, competition, onJoin = null) {
    return new Promise((resolve) => {
        const { dialog, client, form, inputs: [id, code], message, done } = loginFrame('Login', text(T.loginCaption),
            competition.name, [['Id', text(T.id), 'text'], ['Code', text(T.code), 'password']], resolve);
        // A server with rounds beside its competition: a student of a round joins instead.
        if (onJoin) {
            el('button', { text: text(T.joinInstead), id: 'LoginJoin', className: 'join', type: 'button',
                onclick: () => done(onJoin) }, client);
        }
        form.addEventListener('submit', async (event) => {
            event.preventDefault();
            message.textContent = '';
            let answer;
            try {
                answer = await postJson('api/login', { id: id.value.trim(), code: code.value.replace(/\s+/g, '') });
            } catch {
                message.textContent = text(T.unreachable);
                return;
            }
            if (answer.ok) {
                done((await answer.json()).id);
                return;
            }
            message.textContent = text(answer.status === 429 ? T.tooMany : answer.status === 401 ? T.wrongLogin
                : T.unreachable);
            code.select();
        });
        showModal(dialog, () => done(null));
        id.focus();
    });
}

// What a refusal of the server tells the contestant.
function refusalText(text, status, body, competition) {
    if (status === 401) return text(T.sessionEnded);
    if (status === 409) return text(competition.round ? T.roundClosed : T.deadline);
    if (status === 422) return text(T.unreadable);
    return filled(text(T.refused), body?.error ?? `HTTP ${status}`);
}

/** The verdict of a record as lines: the day found, the verdict, the figures and the problems. */
function recordLines(text, record) {
    const lines = [filled(text(T.verdict), text(VerdictTexts[record.verdict] ?? VerdictTexts.unreadable))];
    if (record.date) lines.push(filled(text(T.dayFound), record.date));
    for (const [key, head] of Figures) {
        if (record[key] !== null && record[key] !== undefined) lines.push(`${text(head)}: ${record[key]}`);
    }
    if (record.verdict !== 'unreadable' && !record.complete) lines.push(text(T.incomplete));
    return lines;
}

/** The jury's answer to a submission in a dialog of its own; resolves when it is closed. */
function verdictDialog(text, answer) {
    return new Promise((resolve) => {
        const { dialog, client } = dialogFrame('VerdictDlg', text(T.verdictCaption), 420, 0, 'online');
        const body = el('div', { className: 'verdict', id: 'VerdictText', tabIndex: -1 }, client);
        dialog.setAttribute('aria-describedby', body.id);
        if (answer.submission) {
            const { number, received_at: at } = answer.submission;
            el('p', { text: filled(text(T.received), number, localTime(at)) }, body);
        } else {
            el('p', { className: 'refusal', text: answer.refusal }, body);
        }
        const record = answer.submission?.record ?? answer.record;
        if (record) {
            for (const line of recordLines(text, record)) el('p', { text: line }, body);
            if (record.problems?.length) {
                el('p', { text: text(T.problems) }, body);
                const list = el('ul', { id: 'VerdictProblems' }, body);
                for (const problem of record.problems) el('li', { text: problem.text, title: problem.code }, list);
            }
        }
        if (answer.submission) el('p', { text: text(T.latestCounts) }, body);
        const buttons = el('div', { className: 'buttons' }, client);
        const close = () => {
            closeModal(dialog);
            dialog.remove();
            resolve();
        };
        const ok = el('button', { text: 'OK', id: 'VerdictOK', type: 'button', onclick: close }, buttons);
        showModal(dialog, close);
        ok.focus();
    });
}

/**
 * Sends the window's results file under `key`; answers { submission } (201) or
 * { refusal, record? }. An answer lost on the way, or a proxy's word that its server went
 * away, is asked for once more with the same key: the server keeps the file once and answers
 * with what it kept.
 */
async function submit(win, key, competition) {
    const lang = win.language === 1 ? 'en' : 'hu';
    const bytes = resultsBytes(win);
    const send = () => fetch(`api/submissions?lang=${lang}`, { method: 'POST', body: bytes,
        headers: { 'Content-Type': 'application/octet-stream', 'Idempotency-Key': key } });
    let answer;
    try {
        answer = await send().catch(send);
        // A proxy's own 502 or 504: the server behind it went away, perhaps after keeping the
        // file; another server answers under the same key with what was kept.
        if (answer.status === 502 || answer.status === 504) answer = await send();
    } catch {
        return { refusal: win.text(T.unreachable) };
    }
    const body = await answer.json().catch(() => null);
    if (answer.status === 201) return { submission: body };
    return { refusal: refusalText(win.text, answer.status, body, competition), record: body?.record,
        status: answer.status };
}

/**
 * The competition's fixed day on the window's date controls: its month and date shown, the
 * random day off, and none of them to be changed.
 */
function fixDay(win, competition) {
    const month = competition.fixed_month === 'jan' ? 0 : 1;
    const row = JSON.parse(win.session.dateList(month))
        .findIndex(([date]) => isoOfShownDate(date) === competition.fixed_date);
    if (row < 0) return;
    const c = win.c;
    (month === 0 ? c.RadioButton1 : c.RadioButton2).input.checked = true;
    c.CheckBox1.input.checked = false;
    win.session.chooseDay(row);
    const [date, weekday] = JSON.parse(win.session.dateList(month))[row];
    c.Label17.textContent = date;
    c.Label4.textContent = weekday;
    for (const control of [c.Button8, c.RadioButton1.input, c.RadioButton2.input, c.CheckBox1.input]) {
        control.disabled = true;
    }
    c.Button8.title = filled(win.text(T.fixedDay), date);
}

/**
 * Adds "Submit to the jury" to the window's File menu, after Save. A session that has ended
 * asks for the code again and submits once more.
 */
export function attachToWindow(win, competition) {
    const save = win.m.SaveConfig1;
    const item = el('button', { id: 'SubmitJury1', type: 'button' });
    save.after(item);
    let busy = false;
    item.addEventListener('click', async () => {
        if (busy) return;
        busy = true;
        item.disabled = true;
        item.textContent = win.text(T.submitting);
        try {
            const key = submissionKey();
            let answer = await submit(win, key, competition);
            if (answer.status === 401 && (await logInAgain(win.text, competition)) !== null) {
                answer = await submit(win, key, competition);
            }
            if (answer.status === 409 && competition.round) roundClosed(win, competition);
            await verdictDialog(win.text, answer);
        } finally {
            busy = false;
            item.disabled = false;
            item.textContent = win.text(T.submit);
        }
    });
    // The window sets its texts again when a loaded file brings another language.
    const setTexts = win.setTexts.bind(win);
    win.setTexts = async () => {
        await setTexts();
        item.textContent = win.text(T.submit);
        if (competition.fixed_date) fixDay(win, competition);
        if (competition.round) showRound(win, competition);
    };
    // The page's best mixes item reads whether the competition allows them.
    if (competition.best_mix_allowed !== null && competition.best_mix_allowed !== undefined) {
        document.documentElement.dataset.bestMixAllowed = String(competition.best_mix_allowed);
    }
    item.textContent = win.text(T.submit);
    if (competition.round) showRound(win, competition);
}

/** A round as the window follows a competition: its name, its fixed day, its best-mix rule. */
function roundAsCompetition(nickname, round) {
    return { round: true, nickname, name: round.name, fixed_date: round.date ?? null, fixed_month: round.month ?? null,
        best_mix_allowed: round.bestMixes ?? null, closes_at: round.closesAt };
}

/** The join code the address brings (…/?join=ABC234), or ''. */
function joinCodeOfAddress() {
    return new URLSearchParams(window.location.search).get('join') ?? '';
}

/**
 * Asks for the round's join code and a nickname until the server takes them; resolves with
 * the round as a competition (see roundAsCompetition), or null when cancelled.
 */
export function joinDialog(text, code = joinCodeOfAddress()) {
    return new Promise((resolve) => {
        const { dialog, form, inputs: [joinCode, nickname], message, done } = loginFrame('Join', text(T.joinCaption),
            null, [['Code', text(T.joinCode), 'text'], ['Nickname', text(T.nickname), 'text']], resolve);
        Object.assign(joinCode, { value: code, maxLength: 16, autocapitalize: 'characters' });
        nickname.maxLength = 20;
        form.addEventListener('submit', async (event) => {
            event.preventDefault();
            message.textContent = '';
            const lang = document.documentElement.lang === 'en' ? 'en' : 'hu';
            let answer;
            try {
                answer = await postJson(`api/join?lang=${lang}`, { joinCode: joinCode.value, nickname: nickname.value.trim() });
            } catch {
                message.textContent = text(T.serverUnreachable);
                return;
            }
            const body = await answer.json().catch(() => null);
            if (answer.ok && body?.round) {
                // A reload goes on in the round (its session) instead of asking again.
                if (joinCodeOfAddress()) window.history.replaceState(null, '', window.location.pathname);
                done(roundAsCompetition(body.nickname, body.round));
                return;
            }
            const wrong = answer.status === 404 ? [T.wrongJoin, joinCode] : answer.status === 409
                ? [T.nicknameTaken, nickname] : answer.status === 429 ? [T.tooMany, joinCode] : [null, nickname];
            message.textContent = wrong[0] === null ? body?.error ?? text(T.badNickname) : text(wrong[0]);
            wrong[1].select();
        });
        showModal(dialog, () => done(null));
        (code ? nickname : joinCode).focus();
    });
}

/** The round of the student's session still open on this server, as a competition; or null. */
async function roundOfSession() {
    const session = await fetch('api/session').then((a) => (a.ok ? a.json() : null)).catch(() => null);
    return session?.kind === 'round' ? roundAsCompetition(session.nickname, session.round) : null;
}

/**
 * The login on a competition's or a round's server: a round's session still open goes on; a
 * join code in the address, or a server with rounds and no competition, asks for the join
 * code and a nickname; a competition asks for the contestant's ID and code as it always has.
 * Resolves with { id, competition } (the round as a competition for a student), or null.
 */
export async function logInOnline(text, competition) {
    if (!joinCodeOfAddress()) {
        const round = await roundOfSession();
        if (round) return { id: round.nickname, competition: round };
    }
    const asJoin = async () => {
        const round = await joinDialog(text);
        return round && { id: round.nickname, competition: round };
    };
    if (joinCodeOfAddress() || !competition.name) return asJoin();
    const id = await loginDialog(text, competition, competition.rounds ? asJoin : null);
    return typeof id === 'function' ? id() : id === null ? null : { id, competition };
}

// A session that ended: the contestant logs in again, the student of a round joins again.
function logInAgain(text, competition) {
    return competition.round ? joinDialog(text, '') : loginDialog(text, competition);
}

// The round's name and the student's nickname in a line of their own below the window, and
// from its closing time on that the round is closed.
function showRound(win, competition) {
    let note = document.getElementById('RoundNote');
    if (!note) {
        note = el('div', { id: 'RoundNote', role: 'status' }, document.body);
        const wait = Date.parse(competition.closes_at) - Date.now();
        if (wait <= 0) note.classList.add('closed');
        else if (wait < LongestWait) setTimeout(() => roundClosed(win, competition), wait);
    }
    note.textContent = note.classList.contains('closed') ? win.text(T.roundClosed)
        : filled(win.text(T.roundNote), competition.name, competition.nickname);
}

function roundClosed(win, competition) {
    document.getElementById('RoundNote')?.classList.add('closed');
    showRound(win, competition);
}
