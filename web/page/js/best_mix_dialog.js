// "Best mixes for this day": the library's search over every legal mix, shared out over one
// worker per core, each searching its share on a session of its own; the main session joins
// their fronts. A progress bar and Cancel while it runs (Cancel keeps the front of the mixes
// seen so far, marked partial, as the window does), then the plot and the table, and the
// chosen member's units set on the plants.
import { BestMixPlot } from './best_mix_plot.js';
import { closeModal, dialogFrame, el, showModal } from './ui.js';

// More workers than this only add start-up work: each loads the module.
const MostWorkers = 16;

export function workerCount() {
    return Math.min(MostWorkers, Math.max(1, navigator.hardwareConcurrency || 1));
}

/** The search's workers: progress as they report it, their results once all have answered. */
class SharedSearch {
    constructor(task, parts, onProgress) {
        this.done = new Array(parts).fill(0);
        this.results = new Array(parts).fill(null);
        this.workers = [];
        this.finished = new Promise((resolve, reject) => {
            for (let part = 0; part < parts; ++part) {
                const worker = new Worker(new URL('./best_mix_worker.js', import.meta.url), { type: 'module' });
                worker.onmessage = ({ data }) => {
                    if (data.error) {
                        reject(new Error(data.error));
                        return;
                    }
                    this.done[part] = data.done;
                    onProgress(this.done.reduce((a, b) => a + b, 0));
                    if (data.result === undefined) return;
                    this.results[part] = data.result;
                    if (this.results.every((r) => r !== null)) resolve(`[${this.results.join(',')}]`);
                };
                worker.onerror = (event) => reject(new Error(event.message));
                worker.postMessage({ ...task, part, parts });
                this.workers.push(worker);
            }
        });
        this.finished.catch(() => {}).finally(() => this.end());
    }

    /** Asks every worker to answer with what it has found so far. */
    stop() {
        for (const worker of this.workers) worker.postMessage({ stop: true });
    }

    end() {
        for (const worker of this.workers) worker.terminate();
        this.workers = [];
    }
}

export class BestMixDialog {
    constructor(win) {
        this.win = win;
        this.search = null;
        this.view = null;
        this.chosen = -1;
    }

    open() {
        const { win } = this;
        const task = { language: win.language, dayIndex: 0, up: win.up.kinds, down: win.down.kinds, month: win.month() };
        const intro = JSON.parse(win.session.bestMixIntro(task.up, task.down, task.month));
        task.dayIndex = intro.dayIndex;
        this.intro = intro;
        this.build(intro);
        showModal(this.dialog, () => this.close());
        this.c.cancel.focus();
        this.search = new SharedSearch(task, workerCount(), (done) => {
            this.c.progress.value = done;
        });
        this.search.finished.then((shares) => this.show(shares), (error) => this.failed(error));
    }

    build(intro) {
        const { dialog, client } = dialogFrame('BestMixDlg', intro.caption, 900, undefined, 'best-mix');
        this.dialog = dialog;
        const c = {};
        c.day = el('p', { id: 'BestMixDay', text: intro.day }, client);
        const progressRow = el('div', { className: 'progress-row' }, client);
        c.progress = el('progress', { id: 'BestMixProgress', max: intro.combinations, value: 0 }, progressRow);
        c.progress.setAttribute('aria-labelledby', 'BestMixStatus');
        c.cancel = el('button', { id: 'BestMixCancel', type: 'button', text: intro.cancel, onclick: () => this.cancel() },
            progressRow);
        const middle = el('div', { className: 'middle' }, client);
        this.plot = new BestMixPlot(middle, intro);
        // Focusable, so that a keyboard scrolls a table wider than a phone.
        const scroller = el('div', { className: 'front', tabIndex: 0, role: 'group' }, middle);
        scroller.setAttribute('aria-labelledby', dialog.getAttribute('aria-labelledby'));
        c.table = el('table', { id: 'BestMixTable', role: 'grid' }, scroller);
        c.table.setAttribute('aria-labelledby', dialog.getAttribute('aria-labelledby'));
        const head = el('tr', {}, el('thead', {}, c.table));
        for (const heading of intro.headings) el('th', { scope: 'col', text: heading.replace(' (', '\n(') }, head);
        c.rows = el('tbody', {}, c.table);
        const bottom = el('div', { className: 'bottom' }, client);
        c.status = el('p', { id: 'BestMixStatus', role: 'status', text: intro.running }, bottom);
        c.apply = el('button', { id: 'BestMixApply', type: 'button', text: intro.apply, disabled: true,
            onclick: () => this.apply() }, bottom);
        c.close = el('button', { id: 'BestMixClose', type: 'button', text: intro.close, onclick: () => this.close() }, bottom);
        if (intro.runStarted) c.apply.title = intro.onlyBeforeRun;
        this.c = c;
    }

    cancel() {
        this.search?.stop();
    }

    close() {
        this.search?.end();
        this.search = null;
        closeModal(this.dialog);
        this.dialog.remove();
    }

    failed(error) {
        if (!this.search) return;
        this.c.status.textContent = `${this.intro.cannotRun} ${error.message}`;
        this.c.cancel.disabled = true;
        this.dialog.dataset.state = 'failed';
        this.c.close.focus();
    }

    show(shares) {
        if (!this.search) return;
        const focusWasOnCancel = document.activeElement === this.c.cancel;
        this.c.cancel.disabled = true;
        this.view = JSON.parse(this.win.session.bestMixFront(shares));
        this.c.status.textContent = this.view.status;
        this.fillTable();
        this.plot.draw(this.view.plot, this.intro);
        this.dialog.dataset.state = this.view.partial ? 'partial' : 'done';
        if (focusWasOnCancel) (this.c.rows.firstChild ?? this.c.close).focus();
    }

    fillTable() {
        const { rows } = this.c;
        rows.replaceChildren();
        this.view.rows.forEach((member, i) => {
            const tr = el('tr', { tabIndex: i === 0 ? 0 : -1 }, rows);
            tr.setAttribute('aria-selected', 'false');
            for (const cell of member.cells) el('td', { text: cell }, tr);
            tr.addEventListener('click', () => this.choose(i));
            tr.addEventListener('keydown', (event) => this.rowKey(event, i));
        });
    }

    rowKey(event, i) {
        const steps = { ArrowDown: 1, ArrowUp: -1, PageDown: 10, PageUp: -10 };
        const rows = this.c.rows.children;
        if (event.key in steps || event.key === 'Home' || event.key === 'End') {
            const last = rows.length - 1;
            const to = event.key === 'Home' ? 0 : event.key === 'End' ? last
                : Math.max(0, Math.min(last, i + steps[event.key]));
            this.choose(to);
            rows[to].focus();
            event.preventDefault();
        } else if (event.key === ' ' || event.key === 'Enter') {
            this.choose(i);
            event.preventDefault();
        }
    }

    choose(i) {
        const rows = [...this.c.rows.children];
        rows.forEach((tr, k) => {
            tr.setAttribute('aria-selected', String(k === i));
            tr.tabIndex = k === i ? 0 : -1;
        });
        this.chosen = i;
        this.c.apply.disabled = this.intro.runStarted;
        this.plot.draw(this.view.plot, this.intro, i);
    }

    apply() {
        if (this.chosen < 0 || !this.win.session.applyMix(this.view.rows[this.chosen].units)) return;
        this.win.refreshAll();
    }
}
