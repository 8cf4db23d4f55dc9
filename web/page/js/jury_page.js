// The jury's live ranking: log in with the jury's code, then the server's ranking, asked for
// every second and redrawn when a submission has changed it, sortable by any column. The
// texts come from the program's string tables through the simulator's module.
import { followLanguageList, setLanguage } from './page_language.js';
import * as Key from './text_keys.js';

const PollMs = 1000;
const T = { rank: Key.RankText, id: Key.IdText, day: Key.DayText, units: Key.UnitsHeadText, co2: Key.Co2HeadText,
    cost: Key.CostHeadText, deviation: Key.DeviationHeadText, exchange: Key.ExportHeadText, verdict: Key.VerdictHeadText,
    sortHint: Key.SortHintText, title: Key.SLiveTitle, juryCode: Key.SJuryCode, logIn: Key.SLogIn,
    wrongCode: Key.SWrongJuryCode, csv: Key.SReportCsv, html: Key.SReportHtml, updated: Key.SUpdatedAt,
    empty: Key.SNoSubmissions, logOut: Key.SLogOut, stale: Key.SLiveStale, problems: Key.SProblemsHead,
    language: Key.SLanguageLabel, tooMany: Key.STooManyLogins, unreachable: Key.SServerUnreachable,
    moreProblems: Key.MoreProblemsText };
// A row shows this many of its file's problems and counts the rest.
const ShownProblems = 3;
const VerdictTexts = { replayed: Key.FirstVerdictText, consistent: Key.FirstVerdictText + 1,
    inconsistent: Key.FirstVerdictText + 2, unreadable: Key.FirstVerdictText + 3 };

// Each column: its head, whether it holds numbers, and the text shown; numbers sort by the
// figure as shown, a missing one after every number.
const Columns = [
    { head: T.rank, numeric: true, shown: (r) => (r.rank === null ? '-' : String(r.rank)) },
    { head: T.id, shown: (r) => r.id },
    { head: T.day, shown: (r) => r.shown.day },
    { head: T.units, shown: (r) => r.shown.units },
    { head: T.deviation, numeric: true, shown: (r) => r.shown.relative_deviation },
    { head: T.co2, numeric: true, shown: (r) => r.shown.co2_per_energy },
    { head: T.cost, numeric: true, shown: (r) => r.shown.unit_cost },
    { head: T.exchange, numeric: true, shown: (r) => r.shown.export_import },
    { head: T.verdict, shown: (r, text) => text(VerdictTexts[r.verdict]) },
    { head: T.problems, problems: true, shown: (r) => r.problems.map((p) => p.text).join('; ') },
];

const $ = (id) => document.getElementById(id);
const state = { text: null, session: null, language: 0, records: [], mark: '', sortBy: 0, descending: false,
    polling: false };

function clock(date) {
    return [date.getHours(), date.getMinutes(), date.getSeconds()].map((n) => String(n).padStart(2, '0')).join(':');
}

async function useLanguage(language) {
    await setLanguage(state, language);
    const { text } = state;
    document.title = text(T.title);
    $('Title').textContent = text(T.title);
    $('LanguageLabel').textContent = text(T.language);
    $('JuryCodeLabel').textContent = text(T.juryCode);
    $('JuryLoginOK').textContent = text(T.logIn);
    $('ReportCsv').textContent = text(T.csv);
    $('ReportHtml').textContent = text(T.html);
    $('JuryLogout').textContent = text(T.logOut);
    $('Hint').textContent = text(T.sortHint);
    $('Empty').textContent = text(T.empty);
    // Units and days come in the language asked for.
    state.mark = '';
    drawHeads();
    drawRows();
}

function drawHeads() {
    const row = $('Ranking').tHead.rows[0];
    row.replaceChildren();
    Columns.forEach((column, at) => {
        const th = document.createElement('th');
        th.scope = 'col';
        if (column.numeric) th.className = 'num';
        if (at === state.sortBy) th.setAttribute('aria-sort', state.descending ? 'descending' : 'ascending');
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = state.text(column.head);
        button.addEventListener('click', () => {
            state.descending = state.sortBy === at ? !state.descending : false;
            state.sortBy = at;
            drawHeads();
            drawRows();
            row.cells[at].querySelector('button').focus();
        });
        th.appendChild(button);
        row.appendChild(th);
    });
}

// A shown figure as a number; "-" (none) and the word of a figure that overflowed sort after
// every number either way.
function figure(shown) {
    const value = Number(shown);
    return shown === '-' || shown === '' || Number.isNaN(value) ? null : value;
}

function compare(a, b, column) {
    const [x, y] = [column.shown(a, state.text), column.shown(b, state.text)];
    if (!column.numeric) return x.localeCompare(y, state.language === 1 ? 'en' : 'hu', { numeric: true });
    const [fx, fy] = [figure(x), figure(y)];
    if (fx === null || fy === null) return fx === fy ? 0 : fx === null ? 1 : -1;
    return fx - fy;
}

// The server's order (the ranking) unless a column is chosen; ties keep the server's order.
function sorted() {
    const column = Columns[state.sortBy];
    const rows = state.records.map((record, at) => ({ record, at }));
    rows.sort((a, b) => {
        const order = state.sortBy === 0 ? a.at - b.at : compare(a.record, b.record, column);
        const missing = column.numeric && (figure(column.shown(a.record)) === null) !== (figure(column.shown(b.record)) === null);
        return (state.descending && !missing ? -order : order) || a.at - b.at;
    });
    return rows.map((r) => r.record);
}

// The first problems of a file, then how many more there are (all of them in its tooltip), so
// that one edited file keeps its row short.
function problemList(problems) {
    const list = document.createElement('ul');
    for (const problem of problems.slice(0, ShownProblems)) {
        const item = document.createElement('li');
        item.textContent = problem.text;
        item.title = problem.code;
        list.appendChild(item);
    }
    if (problems.length > ShownProblems) {
        const more = document.createElement('li');
        more.className = 'more';
        more.textContent = state.text(T.moreProblems).replace('%1', String(problems.length - ShownProblems));
        more.title = problems.slice(ShownProblems).map((p) => p.text).join('\n');
        list.appendChild(more);
    }
    return list;
}

function drawRows() {
    if (!state.text) return;
    const body = $('Ranking').tBodies[0];
    body.replaceChildren();
    for (const record of sorted()) {
        const tr = body.insertRow();
        tr.className = record.verdict;
        // A competition with a fixed day: a file of another day stands out.
        if (state.fixedDate && record.date && record.date !== state.fixedDate) tr.classList.add('other-day');
        tr.dataset.id = record.id;
        for (const column of Columns) {
            const td = tr.insertCell();
            if (column.numeric) td.className = 'num';
            if (column.problems && record.problems.length > 0) {
                td.appendChild(problemList(record.problems));
            } else if (!column.problems) {
                td.textContent = column.shown(record, state.text);
            }
        }
    }
    $('Empty').hidden = state.records.length > 0;
}

function showLogin(on) {
    $('JuryLogin').hidden = !on;
    $('Live').hidden = on;
    if (on) $('JuryCode').focus();
}

// One question to the server; the next is asked a second after its answer.
async function poll() {
    if (!state.polling) return;
    try {
        const lang = state.language === 1 ? 'en' : 'hu';
        const answer = await fetch(`api/jury/live?lang=${lang}&since=${encodeURIComponent(state.mark)}`);
        if (answer.status === 401 || answer.status === 403) {
            state.polling = false;
            showLogin(true);
            return;
        }
        if (!answer.ok) throw new Error(`HTTP ${answer.status}`);
        const live = await answer.json();
        if (live.records) {
            state.records = live.records;
            drawRows();
        }
        state.mark = live.mark;
        $('Status').textContent = state.text(T.updated).replace('%1', clock(new Date()));
        $('Status').classList.remove('stale');
    } catch {
        $('Status').textContent = state.text(T.stale);
        $('Status').classList.add('stale');
    }
    setTimeout(poll, PollMs);
}

function startLive() {
    showLogin(false);
    if (state.polling) return;
    state.polling = true;
    state.mark = '';
    poll();
}

async function logIn(event) {
    event.preventDefault();
    const message = $('JuryLoginMessage');
    message.textContent = '';
    try {
        const answer = await fetch('api/jury/login', { method: 'POST', headers: { 'Content-Type': 'application/json' },
            body: JSON.stringify({ code: $('JuryCode').value }) });
        if (answer.ok) {
            $('JuryCode').value = '';
            startLive();
            return;
        }
        message.textContent = state.text(answer.status === 429 ? T.tooMany : answer.status === 401 ? T.wrongCode
            : T.unreachable);
    } catch {
        message.textContent = state.text(T.unreachable);
    }
    $('JuryCode').select();
}

async function logOut() {
    state.polling = false;
    await fetch('api/jury/logout', { method: 'POST' }).catch(() => null);
    state.records = [];
    drawRows();
    showLogin(true);
}

async function start() {
    await followLanguageList($('Language'), useLanguage);
    $('JuryLogin').addEventListener('submit', logIn);
    $('JuryLogout').addEventListener('click', logOut);
    const competition = await fetch('api/competition').then((a) => (a.ok ? a.json() : null)).catch(() => null);
    if (competition?.name) $('CompetitionName').textContent = competition.name;
    state.fixedDate = competition?.fixed_date ?? null;
    const session = await fetch('api/jury/session').then((a) => (a.ok ? a.json() : null)).catch(() => null);
    if (session?.role === 'jury') startLive();
    else showLogin(true);
    document.body.dataset.ready = 'true';
}

start().catch((error) => console.error(error?.stack ?? String(error)));
