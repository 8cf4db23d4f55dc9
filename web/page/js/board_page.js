// The board of a round, for the classroom's projector: how to join (the address, its QR code
// and the join code), the class's top 10 by the jury's rule, updated within a second or two of
// a submission, a new leader marked, and at the end the day's best mixes beside the class's
// results. The round's id in the address (/board/<id>) is all it needs: no login.
import { filled, localTime } from './online.js';
import { followLanguageList, setLanguage } from './page_language.js';
import { el } from './ui.js';
import * as Key from './text_keys.js';

const PollMs = 1000;
// A new leader stays marked this long.
const LeaderMarkMs = 8000;
const T = {
    title: Key.SRoundsTitle, joinCode: Key.SJoinCode, openUntil: Key.SOpenUntil, closedAt: Key.SClosedAt,
    counts: Key.SJoinedSubmitted, nickname: Key.SNickname, joinAt: Key.SJoinAt, leader: Key.SLeader,
    newLeader: Key.SNewLeader, closed: Key.SRoundClosed, notFound: Key.SBoardNotFound, results: Key.SClassResults,
    mix: Key.SMixHead, rank: Key.RankText, day: Key.DayText, co2: Key.Co2HeadText, cost: Key.CostHeadText,
    deviation: Key.DeviationHeadText, empty: Key.SNoSubmissions, best: Key.SBestMixCaption, updated: Key.SUpdatedAt,
    stale: Key.SLiveStale, language: Key.SLanguageLabel,
};
// The columns of the top 10: head, the entry's field, whether a figure.
const Columns = [['rank', T.rank, true], ['nickname', T.nickname], ['mix', T.mix], ['deviation', T.deviation, true],
    ['co2', T.co2, true], ['price', T.cost, true], ['day', T.day]];

const $ = (id) => document.getElementById(id);
const roundId = decodeURIComponent(location.pathname.replace(/\/+$/, '').split('/').pop());
const state = { text: null, session: null, language: 0, mark: '', board: null, leader: null, leaderTimer: 0 };

function lang() {
    return state.language === 1 ? 'en' : 'hu';
}

async function useLanguage(language) {
    await setLanguage(state, language);
    $('LanguageLabel').textContent = state.text(T.language);
    $('ResultsTitle').textContent = state.text(T.results);
    $('BestTitle').textContent = state.text(T.best);
    $('Empty').textContent = state.text(T.empty);
    // The shown days and the best mixes' texts come in the language asked for.
    state.mark = '';
    draw();
}

/** The join code in groups of three, easier to read out and to copy from the back row. */
function spaced(code) {
    return code.length === 6 ? `${code.slice(0, 3)} ${code.slice(3)}` : code;
}

// Heads as [text, class]: the class sets the column's width and alignment.
function drawHeads(row, heads) {
    row.replaceChildren();
    for (const [head, className] of heads) el('th', { scope: 'col', text: head, className }, row);
}

function drawTop(board) {
    const { text } = state;
    // The day column only when some entry played another day than the round's.
    const columns = Columns.filter(([key]) => key !== 'day' || board.top.some((entry) => entry.day));
    drawHeads($('Top').tHead.rows[0], columns.map(([key, head, numeric]) => [text(head), `${key}${numeric ? ' num' : ''}`]));
    $('Top').classList.toggle('with-day', columns.length === Columns.length);
    const body = $('Top').tBodies[0];
    body.replaceChildren();
    for (const entry of board.top) {
        const tr = el('tr', {}, body);
        if (entry.nickname === board.leader && entry.rank === 1) tr.className = 'leader';
        for (const [key, , numeric] of columns) {
            const value = entry[key] === null || entry[key] === undefined ? '' : String(entry[key]);
            const cell = el(key === 'nickname' ? 'th' : 'td', { text: value, className: numeric ? 'num' : key }, tr);
            if (key === 'nickname') cell.scope = 'row';
        }
    }
    $('Empty').hidden = board.top.length > 0;
    $('Top').hidden = board.top.length === 0;
}

// The best mixes as the page's "Best mixes for this day" shows them: the picks of the front
// (the members a "Best in" cell names), the balanced one marked.
function drawBest(best) {
    $('Best').hidden = !best;
    document.body.classList.toggle('with-best', Boolean(best));
    if (!best) return;
    $('BestDay').textContent = best.day ?? '';
    const heads = best.headings ?? [];
    drawHeads($('BestTable').tHead.rows[0], heads.map((head) => [head, '']));
    const body = $('BestTable').tBodies[0];
    body.replaceChildren();
    const rows = best.rows ?? [];
    const picks = rows.map((row, at) => ({ row, at })).filter(({ row }) => row.cells.at(-1)?.trim());
    for (const { row, at } of picks.length > 0 ? picks : rows.slice(0, 10).map((row, i) => ({ row, at: i }))) {
        const tr = el('tr', { className: at === best.balancedRow ? 'balanced' : '' }, body);
        for (const cell of row.cells) el('td', { text: cell }, tr);
    }
}

function drawLeader(board) {
    const { text } = state;
    const leader = $('Leader');
    if (!board.leader) {
        leader.textContent = '';
        leader.classList.remove('new');
        return;
    }
    const isNew = state.leader !== null && state.leader !== board.leader;
    if (state.leader === null || board.leader !== state.leader) {
        // Said (aria-live) once per new leader, not every second.
        leader.textContent = filled(text(isNew ? T.newLeader : T.leader), board.leader);
    }
    state.leader = board.leader;
    if (isNew) {
        leader.classList.add('new');
        document.body.classList.add('new-leader');
        clearTimeout(state.leaderTimer);
        state.leaderTimer = setTimeout(() => {
            leader.classList.remove('new');
            document.body.classList.remove('new-leader');
            leader.textContent = filled(text(T.leader), state.leader);
        }, LeaderMarkMs);
    }
}

function draw() {
    const board = state.board;
    if (!board || !state.text) return;
    const { text } = state;
    $('RoundName').textContent = board.name;
    document.title = `${board.name} · ${text(T.title)}`;
    $('RoundState').textContent = board.open ? filled(text(T.openUntil), localTime(board.closesAt).slice(11, 16))
        : text(T.closed);
    document.body.classList.toggle('closed', !board.open);
    $('Counts').textContent = filled(text(T.counts), board.joined, board.submitted);
    // The address stands out within its sentence, wherever the language puts it.
    const [before, after] = text(T.joinAt).split('%1');
    $('JoinBefore').textContent = before;
    // A long address breaks after a dot, a colon or a slash, never within a word.
    const address = board.joinUrl.replace(/\?join=.*$/, '').replace(/^https?:\/\//, '');
    $('JoinUrl').replaceChildren(...address.split(/(?<=[.:/])/).flatMap((part) => [part, el('wbr')]));
    $('JoinAfter').textContent = after ?? '';
    $('JoinCode').textContent = spaced(board.joinCode);
    // Read out letter by letter.
    $('JoinCode').setAttribute('aria-label', `${text(T.joinCode)}: ${[...board.joinCode].join(' ')}`);
    $('Join').hidden = !board.open;
    drawTop(board);
    drawBest(board.best);
}

function showStatus(stale) {
    const now = new Date();
    const clock = [now.getHours(), now.getMinutes(), now.getSeconds()].map((n) => String(n).padStart(2, '0')).join(':');
    $('Status').textContent = stale ? state.text(T.stale) : filled(state.text(T.updated), clock);
    $('Status').classList.toggle('stale', stale);
}

// One question to the server; the next a second after its answer. An answer with only a mark
// says nothing has changed.
async function poll() {
    try {
        const answer = await fetch(`api/board/${encodeURIComponent(roundId)}?lang=${lang()}&since=${encodeURIComponent(state.mark)}`);
        if (answer.status === 404) {
            document.body.classList.add('gone');
            $('RoundName').textContent = state.text(T.notFound);
            $('Board').hidden = true;
            document.body.dataset.ready = 'true';
            return;
        }
        if (!answer.ok) throw new Error(`HTTP ${answer.status}`);
        const board = await answer.json();
        if (board.top) {
            const first = state.board === null;
            // Several servers behind one address each search the day themselves: a board once
            // given the best mixes keeps them while another server is still searching.
            if (!board.best && state.board?.best) board.best = state.board.best;
            state.board = board;
            if (first) $('JoinQr').src = `api/board/${encodeURIComponent(roundId)}/qr.svg`;
            draw();
            drawLeader(board);
        }
        state.mark = board.mark;
        showStatus(false);
        document.body.dataset.ready = 'true';
    } catch {
        showStatus(true);
    }
    setTimeout(poll, PollMs);
}

async function start() {
    await followLanguageList($('Language'), useLanguage);
    poll();
}

start().catch((error) => console.error(error?.stack ?? String(error)));
