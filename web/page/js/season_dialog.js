// "This mix on every day": the window's set-up run on every day of a month or of both, the
// statistics as the session shows them, the relative deviation as bars that list their days,
// and a listed day run in the window on a double click (or Enter, or the Run button).
import { closeModal, dialogFrame, el, onEnter, showModal } from './ui.js';
import * as Key from './text_keys.js';

const T = {
    title: Key.SeasonTitleText, months: Key.SeasonMonthText, august: Key.SeasonAugustText,
    january: Key.SeasonJanuaryText, both: Key.SeasonBothText, firstColumn: Key.SeasonFirstColumnText, columns: 8,
    barHint: Key.SeasonBarHintText, count: Key.SeasonCountText, barDays: Key.SeasonBarDaysText,
    running: Key.SeasonRunningText, method: Key.SeasonMethodText, run: Key.SeasonRunDayText, close: Key.SBestMixClose,
    figures: [Key.SBestMixDeviation, Key.SBestMixCo2, Key.SBestMixCost], runsThisDay: Key.SeasonRunsThisDayText,
};

// The month box's entries: the session's month numbers (0 January, 1 August, 2 both).
const MonthChoices = [[1, T.august], [0, T.january], [2, T.both]];

/**
 * Opens the dialog. `lists` gives the priority lists' kinds, `month` the window's month (0 or 1);
 * `runDay(month, row)` sets that day in the window and runs it, false while a day runs.
 */
export function seasonDialog(session, text, lists, month, runDay) {
    const { dialog, client } = dialogFrame('SeasonDlg', text(T.title), 860);
    client.classList.add('season');
    const close = () => {
        closeModal(dialog);
        dialog.remove();
    };

    const top = el('div', { className: 'season-top' }, client);
    el('label', { text: text(T.months), htmlFor: 'SeasonMonth' }, top);
    const months = el('select', { id: 'SeasonMonth' }, top);
    for (const [value, n] of MonthChoices) el('option', { value: String(value), text: text(n) }, months);
    months.value = String(month);

    const table = el('table', { id: 'SeasonTable' }, client);
    const summary = el('p', { id: 'SeasonSummary' }, client);
    const middle = el('div', { className: 'season-middle' }, client);
    const chart = el('div', { id: 'SeasonBars', role: 'group' }, middle);
    chart.setAttribute('aria-label', `${text(T.figures[0])}: ${text(T.count)}`);
    const side = el('div', { className: 'season-side' }, middle);
    const listLabel = el('label', { id: 'SeasonDaysLabel', htmlFor: 'SeasonDays' }, side);
    // The list's column headings, lined up over its lines in the same fixed-width font.
    const heading = el('div', { id: 'SeasonDaysHeading', className: 'season-heading' }, side);
    const list = el('select', { id: 'SeasonDays', size: 12 }, side);
    list.setAttribute('aria-describedby', heading.id);
    const run = el('button', { id: 'SeasonRun', type: 'button', text: text(T.run), disabled: true }, side);
    const status = el('p', { id: 'SeasonStatus', role: 'status' }, side);
    el('p', { className: 'season-note', text: `${text(T.barHint)} ${text(T.method)}` }, client);
    const buttons = el('div', { className: 'buttons' }, client);
    const closeButton = el('button', { id: 'SeasonClose', type: 'button', text: text(T.close), onclick: close }, buttons);

    let view = null;
    let listed = [];

    const showBar = (index) => {
        const bar = view.bars[index];
        listed = bar.days;
        listLabel.textContent = text(T.barDays).replace('%1', bar.label);
        // The figures stand in columns: the line's blanks kept, as a list collapses them.
        list.replaceChildren(...bar.days.map((day, i) =>
            el('option', { value: String(i), text: day.text.replace(/ /g, '\u00a0') })));
        list.selectedIndex = -1;
        run.disabled = true;
        status.textContent = '';
        for (const [i, node] of [...chart.querySelectorAll('.season-bar')].entries()) {
            node.setAttribute('aria-pressed', String(i === index));
        }
    };

    function runSeasonDay(day) {
        if (!day) return;
        if (runDay(day.month, day.row)) close();
        else status.textContent = text(T.running);
    }
    const runListed = () => runSeasonDay(listed[list.selectedIndex]);

    const fill = () => {
        view = JSON.parse(session.season(lists.up, lists.down, Number(months.value)));
        table.replaceChildren();
        const head = el('tr', {}, el('thead', {}, table));
        el('th', {}, head);
        for (let c = 0; c < T.columns; ++c) el('th', { scope: 'col', text: text(T.firstColumn + c) }, head);
        const body = el('tbody', {}, table);
        view.table.forEach((cells, f) => {
            const line = el('tr', {}, body);
            el('th', { scope: 'row', text: text(T.figures[f]) }, line);
            // Each cell names its column, for the reflowed page that shows the cells one a line.
            // The best and worst days (the last two columns) run from the table.
            cells.forEach((cell, c) => {
                const td = el('td', { 'data-head': text(T.firstColumn + c) }, line);
                const day = c >= T.columns - 2 ? view.extremes[f][c - (T.columns - 2)] : null;
                if (!day) {
                    td.textContent = cell;
                    return;
                }
                el('button', { type: 'button', className: 'season-day', text: cell, title: text(T.runsThisDay),
                    onclick: () => runSeasonDay(day) }, td);
            });
        });
        heading.textContent = view.heading.replace(/ /g, '\u00a0');
        summary.textContent = view.summary;
        const most = Math.max(1, ...view.bars.map((bar) => bar.days.length));
        chart.replaceChildren();
        el('div', { className: 'season-axis', text: String(most) }, chart);
        view.bars.forEach((bar, index) => {
            const column = el('div', { className: 'season-column' }, chart);
            const button = el('button', { type: 'button', className: 'season-bar', title: `${bar.label} %: ${bar.days.length}`,
                onclick: () => showBar(index) }, column);
            // The bar's share of the tallest: its height, or its width where the page reflows.
            button.style.setProperty('--share', `${(100 * bar.days.length) / most}%`);
            // A bar of a day or two keeps a height that can be seen and hit; an empty one has none.
            button.classList.toggle('empty', bar.days.length === 0);
            button.setAttribute('aria-label', `${bar.label} %: ${bar.days.length}`);
            button.setAttribute('aria-pressed', 'false');
            el('span', { className: 'season-label', text: bar.label, 'data-count': String(bar.days.length) }, column);
        });
        list.replaceChildren();
        listed = [];
        // Until a bar is chosen the list is named by what fills it.
        listLabel.textContent = text(T.barHint);
        run.disabled = true;
        status.textContent = '';
    };

    months.addEventListener('change', fill);
    list.addEventListener('change', () => (run.disabled = list.selectedIndex < 0));
    list.addEventListener('dblclick', runListed);
    onEnter(list, runListed);
    run.addEventListener('click', runListed);
    fill();
    showModal(dialog, close);
    closeButton.focus();
    return dialog;
}
