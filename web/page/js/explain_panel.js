// The explanation of an hour: a click or tap on either chart at an hour opens a small panel
// beside that chart with the day's summary and the hour's sentences (from the session, in the
// language in effect; an hour the day has not reached says so), each plant's line marked in
// its chart colour. While the day runs the panel follows the hour marker; Esc or its close
// button closes it.
import { el, place } from './ui.js';
import * as Key from './text_keys.js';

const PanelWidth = 372;
const Gap = 4;
const TitleText = Key.SExplainPanelTitle;
const EscapeHint = Key.SExplainEscapeHint;
const CloseName = Key.SCloseName;
// The main window's client area: the panel stays inside it and scrolls inside itself.
const ClientHeight = 636;

export const cssOfBgr = (bgr) => `rgb(${bgr & 255},${(bgr >> 8) & 255},${(bgr >> 16) & 255})`;

export class ExplainPanel {
    /** `win` gives the session, the texts and the plants' colours of the main window. */
    constructor(parent, win) {
        this.win = win;
        this.hour = -1;
        this.root = el('div', { className: 'explain', id: 'ExplainPanel', role: 'dialog' }, parent);
        this.root.setAttribute('aria-labelledby', 'ExplainTitle');
        this.root.hidden = true;
        const head = el('div', { className: 'explain-head' }, this.root);
        this.title = el('b', { id: 'ExplainTitle' }, head);
        this.closeButton = el('button', { text: '×', id: 'ExplainClose', title: 'Esc', onclick: () => this.close() }, head);
        this.summary = el('div', { className: 'explain-summary', id: 'ExplainSummary' }, this.root);
        this.body = el('div', { className: 'explain-body', id: 'ExplainBody' }, this.root);
        this.hint = el('i', {}, this.root);
        document.addEventListener('keydown', (event) => {
            if (event.key === 'Escape' && !this.root.hidden) this.close();
        });
    }

    /** Lets a click or tap on the chart's curves or its hour marker open the panel. */
    attach(chart) {
        for (const target of [chart.plot, chart.marker]) {
            target.addEventListener('pointerdown', (event) => {
                const x = event.clientX - chart.plot.getBoundingClientRect().left;
                const scale = chart.plot.getBoundingClientRect().width / chart.plot.width;
                this.show(chart.hourAt(x / scale), chart);
            });
        }
    }

    /** Opens the panel on `hour` beside `chart`; false for an hour outside the day. */
    show(hour, chart) {
        if (hour < 0 || hour >= 24) return false;
        this.hour = hour;
        this.fill();
        place(this.root, Math.max(0, chart.left - PanelWidth - Gap), chart.top, PanelWidth);
        this.root.style.maxHeight = `${ClientHeight - 2 * Gap}px`;
        this.root.hidden = false;
        const below = chart.top + this.root.offsetHeight - (ClientHeight - Gap);
        if (below > 0) this.root.style.top = `${Math.max(Gap, chart.top - below)}px`;
        return true;
    }

    /** The day ran one more hour: an open panel moves on to it. */
    follow(hour) {
        if (this.root.hidden) return;
        this.hour = hour;
        this.fill();
    }

    /** Opened from the keyboard: the focus goes into the panel, and back to `from` when it closes. */
    focusFrom(from) {
        this.returnFocus = from;
        this.closeButton.focus();
    }

    close() {
        const inside = this.root.contains(document.activeElement);
        this.root.hidden = true;
        if (inside) this.returnFocus?.focus();
    }

    /** The texts again, in the language in effect. */
    fill() {
        const { text, session, view } = this.win;
        this.title.textContent = text(TitleText);
        this.hint.textContent = text(EscapeHint);
        this.closeButton.setAttribute('aria-label', text(CloseName));
        const { summary, hour } = JSON.parse(session.explainPanel(this.hour));
        this.lines(this.summary, summary, view);
        this.summary.hidden = summary.length === 0;
        this.lines(this.body, hour, view);
    }

    /** One row per line, a plant's line after a square in its chart colour. */
    lines(box, lines, view) {
        box.replaceChildren();
        for (const line of lines) {
            const row = el('div', {}, box);
            if (line.plant >= 0) {
                el('span', { className: 'swatch', style: { background: cssOfBgr(view.plants[line.plant].colourBgr) } }, row);
            }
            row.append(line.text);
        }
    }
}
