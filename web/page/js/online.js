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
};
// The jury's verdicts by name, as the string tables call them.
const VerdictTexts = { replayed: Key.FirstVerdictText, consistent: Key.FirstVerdictText + 1,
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
 */
export async function findCompetition() {
    try {
        const answer = await fetch('competition.json', { cache: 'no-store' });
        return answer.ok ? await answer.json() : null;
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

/** Asks for the ID and code until the server takes them; resolves with the ID, or null when cancelled. */
export function loginDialog(text, competition) {
    return new Promise((resolve) => {
        const { dialog, client } = dialogFrame('LoginDlg', text(T.loginCaption), 300, 0, 'online');
        if (competition.name) el('p', { className: 'name', text: competition.name }, client);
        const form = el('form', {}, client);
        const id = field(form, 'LoginId', text(T.id), 'text');
        const code = field(form, 'LoginCode', text(T.code), 'password');
        const message = el('p', { className: 'message', id: 'LoginMessage', role: 'alert' }, form);
        const buttons = el('div', { className: 'buttons' }, form);
        el('button', { text: 'OK', id: 'LoginOK', type: 'submit' }, buttons);
        const done = (value) => {
            closeModal(dialog);
            dialog.remove();
            resolve(value);
        };
        el('button', { text: 'Cancel', id: 'LoginCancel', type: 'button', onclick: () => done(null) }, buttons);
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
function refusalText(text, status, body) {
    if (status === 401) return text(T.sessionEnded);
    if (status === 409) return text(T.deadline);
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
 * { refusal, record? }. An answer lost on the way is asked for once more with the same key:
 * the server keeps the file once and answers with what it kept.
 */
async function submit(win, key) {
    const lang = win.language === 1 ? 'en' : 'hu';
    const bytes = resultsBytes(win);
    const send = () => fetch(`api/submissions?lang=${lang}`, { method: 'POST', body: bytes,
        headers: { 'Content-Type': 'application/octet-stream', 'Idempotency-Key': key } });
    let answer;
    try {
        answer = await send().catch(send);
    } catch {
        return { refusal: win.text(T.unreachable) };
    }
    const body = await answer.json().catch(() => null);
    if (answer.status === 201) return { submission: body };
    return { refusal: refusalText(win.text, answer.status, body), record: body?.record, status: answer.status };
}

/**
 * The competition's fixed day on the window's date controls: its month and date shown, the
 * random day off, and none of them to be changed.
 */
function fixDay(win, competition) {
    const month = competition.fixed_month === 'jan' ? 0 : 1;
    // The list shows its dates in the window's own format: within a month the same three
    // numbers name the same day.
    const numbers = (text) => (text.match(/\d+/g) ?? []).map(Number).sort((a, b) => a - b).join('-');
    const fixed = numbers(competition.fixed_date);
    const row = JSON.parse(win.session.dateList(month)).findIndex(([date]) => numbers(date) === fixed);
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
            let answer = await submit(win, key);
            if (answer.status === 401 && (await loginDialog(win.text, competition)) !== null) {
                answer = await submit(win, key);
            }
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
    };
    // The page's best mixes item reads whether the competition allows them.
    if (competition.best_mix_allowed !== null && competition.best_mix_allowed !== undefined) {
        document.documentElement.dataset.bestMixAllowed = String(competition.best_mix_allowed);
    }
    item.textContent = win.text(T.submit);
}
