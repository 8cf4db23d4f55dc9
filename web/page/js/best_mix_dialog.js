// "Best mixes for this day": the library's search over every legal mix, shared out over one
// worker per core, each searching its share on a session of its own; the main session joins
// their fronts. A progress bar and Cancel while it runs (Cancel keeps the front of the mixes
// seen so far, marked partial, as the window does), then the plot and the table of the members
// within the deviation cap typed in the dialog, the picks marked, and the chosen member's units
// set on the plants.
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
        this.shares = null;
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
        this.workers = workerCount();
        this.started = performance.now();
        this.search = new SharedSearch(task, this.workers, (done) => {
            this.c.progress.value = done;
        });
        this.search.finished.then((shares) => this.show(shares), (error) => this.failed(error));
    }

    build(intro) {
        const { dialog, client } = dialogFrame('BestMixDlg', intro.caption, 900, undefined, 'best-mix');
        this.dialog = dialog;
        const c = {};
        c.day = el('p', { id: 'BestMixDay', text: intro.day }, client);
        const capRow = el('div', { className: 'cap-row' }, client);
        el('label', { htmlFor: 'BestMixCap', text: intro.capLabel }, capRow);
        // Typed as the window takes it ("0.5", "2e1"), so free text rather than a number box.
        c.cap = el('input', { id: 'BestMixCap', type: 'text', inputMode: 'decimal', value: intro.cap,
            autocomplete: 'off', spellcheck: false }, capRow);
        c.cap.setAttribute('aria-describedby', 'BestMixStatus');
        c.cap.addEventListener('change', () => this.filter());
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
        this.shares = shares;
        this.seconds = (performance.now() - this.started) / 1000;
        this.filter();
        // A refused cap leaves no view: the search's figures wait for a cap that is a number.
        this.dialog.dataset.state = this.view ? (this.view.partial ? 'partial' : 'done') : 'refused';
        if (focusWasOnCancel) (this.balancedRow() ?? this.c.rows.firstChild ?? this.c.close).focus();
    }

    /** The search's front within the cap typed; a cap that is no number keeps what is shown. */
    filter() {
        if (this.shares === null) return;
        const view = JSON.parse(this.win.session.bestMixFront(this.shares, this.c.cap.value, this.seconds, this.workers));
        this.c.cap.setAttribute('aria-invalid', String(view.refused !== undefined));
        if (view.refused !== undefined) {
            this.c.status.textContent = view.refused;
            return;
        }
        this.view = view;
        this.chosen = -1;
        this.c.apply.disabled = true;
        this.c.status.textContent = view.status;
        this.fillTable();
        this.plot.draw(view.plot, this.intro);
        this.balancedRow()?.scrollIntoView({ block: 'nearest' });
        if (this.dialog.dataset.state === 'refused') this.dialog.dataset.state = view.partial ? 'partial' : 'done';
    }

    balancedRow() {
        return this.view?.balancedRow >= 0 ? this.c.rows.children[this.view.balancedRow] : null;
    }

    fillTable() {
        const { rows } = this.c;
        rows.replaceChildren();
        // The balanced pick, which the table scrolls to, takes the keyboard first.
        const first = Math.max(0, this.view.balancedRow);
        this.view.rows.forEach((member, i) => {
            const tr = el('tr', { tabIndex: i === first ? 0 : -1 }, rows);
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
        // A paused day is not continued with other plants: the button starts a new day.
        this.win.afterStop();
    }
}
