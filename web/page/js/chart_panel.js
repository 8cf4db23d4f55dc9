// A chart panel: the series list with its check marks and unit labels, the y-scale (automatic
// or stepped by hand), the axes, the curves and the hour marker. The geometry comes from the
// session; this file only draws it.
import { cssOfBgr as css } from './explain_panel.js';
import { el, place } from './ui.js';

const OriginX = 55;
const OriginY = 230;
const AxesLeft = 146;
const AxesTop = 10;
const PlotLeft = OriginX + 1;
const GraphWidth = 364;
const GraphHeight = 250;
const PlotHeight = 200;
const CurveWidth = 296;
const CurveHeight = 199;
// The hour marker's keys and how many hours each moves it.
const HourKeys = { ArrowLeft: -1, ArrowDown: -1, ArrowRight: 1, ArrowUp: 1, PageDown: -6, PageUp: 6, Home: -24, End: 24 };

// A colour's relative luminance, as the contrast of text is measured.
function luminance([r, g, b]) {
    const linear = (c) => (c / 255 <= 0.03928 ? c / 255 / 12.92 : ((c / 255 + 0.055) / 1.055) ** 2.4);
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

const LeastContrast = 4.5;

/**
 * A unit label's text colour: the series' colour on the window's black, moved towards white
 * only as far as a text needs to be read (the storage plant's pure blue is too dark on black).
 */
export function readableOnBlack(bgr) {
    const colour = [bgr & 255, (bgr >> 8) & 255, (bgr >> 16) & 255];
    for (let step = 0; step <= 255; ++step) {
        const mixed = colour.map((c) => Math.round(c + ((255 - c) * step) / 255));
        if ((luminance(mixed) + 0.05) / 0.05 >= LeastContrast) return `rgb(${mixed.join(', ')})`;
    }
    return '#fff';
}

export class ChartPanel {
    constructor(parent, id, left, top, stacked, session) {
        this.session = session;
        this.stacked = stacked;
        this.requestedScale = 0;
        this.hour = 0;
        this.left = left;
        this.top = top;
        const root = el('div', { className: 'chart', id, role: 'group' }, parent);
        place(root, left, top);
        place(el('div', { className: 'etched outer' }, root), 5, 5, 510, 260);
        this.listFrame = place(el('div', { className: 'etched list-frame' }, root), 19, 95, 121, 189);
        const scaleBox = place(el('div', { className: 'scale-box' }, root), 53, 19, 89, 55);
        el('div', { className: 'etched' }, scaleBox);
        this.scaleEdit = place(el('input', { type: 'text', readOnly: true, value: '0', className: 'scale-edit' }, scaleBox),
            7, 5, 59, 24);
        const arrows = el('div', { className: 'arrows' }, scaleBox);
        this.upArrow = el('button', { text: '▲', onclick: () => this.step(true) }, arrows);
        this.downArrow = el('button', { text: '▼', onclick: () => this.step(false) }, arrows);
        const auto = place(el('label', { className: 'auto' }, scaleBox), 12, 36);
        this.autoBox = el('input', { type: 'checkbox', checked: true }, auto);
        auto.append('Auto');
        this.autoBox.addEventListener('change', () => this.redraw());
        this.list = el('div', { className: 'series', role: 'group' }, root);
        // The curves: the axes below, the plot one pixel right of the y-axis, the hour marker over it.
        // The graph takes the focus: the arrows move the hour marker, Enter explains that hour.
        this.graph = place(el('div', { className: 'graph', tabIndex: 0, role: 'slider' }, root), AxesLeft, AxesTop);
        this.graph.addEventListener('keydown', (event) => this.key(event));
        this.onChoose = () => {};
        this.axes = el('canvas', { width: GraphWidth, height: GraphHeight, className: 'axes' }, this.graph);
        this.plot = el('canvas', { width: 298, height: PlotHeight, className: 'plot' }, this.graph);
        this.marker = el('div', { className: 'marker' }, this.graph);
        // The table in a box that hides it: a table itself grows to its rows whatever its height.
        this.figures = el('table', {}, el('div', { className: 'figures' }, root));
        this.boxes = [];
        this.names = [];
        this.root = root;
    }

    /** The axes and the curves in one picture, as the chart shows them. */
    picture() {
        const picture = el('canvas', { width: GraphWidth, height: GraphHeight });
        const g = picture.getContext('2d');
        g.drawImage(this.axes, 0, 0);
        g.drawImage(this.plot, PlotLeft, OriginY - PlotHeight);
        return picture;
    }

    /** The panel's title and its controls' names in the language in effect. */
    setTexts(title, names) {
        this.title = title;
        this.root.setAttribute('aria-label', title);
        this.graph.setAttribute('aria-label', title);
        this.graph.setAttribute('aria-valuemin', '0');
        this.graph.setAttribute('aria-valuemax', '23');
        this.scaleEdit.setAttribute('aria-label', names.scale);
        this.upArrow.setAttribute('aria-label', names.larger);
        this.downArrow.setAttribute('aria-label', names.smaller);
        this.list.setAttribute('aria-label', names.series);
        this.hourWord = names.hour;
    }

    /**
     * The series in list order: names, colours, units and the rows of data they show. The list
     * shows them in reverse, the last series in the top row; each row's unit stands beside it in
     * the series' colour. A check mark belongs to its row.
     */
    setSeries(names, colours, units, dataRows) {
        const count = names.length;
        this.list.replaceChildren();
        this.boxes = [];
        this.rowNames = [];
        for (let row = 0; row < count; ++row) {
            const entry = count - 1 - row;
            const line = el('div', { className: 'series-row' }, this.list);
            const label = el('label', {}, line);
            const box = el('input', { type: 'checkbox', checked: true }, label);
            label.append(names[entry]);
            box.addEventListener('change', () => this.redraw());
            el('span', { className: 'unit', text: units[entry], style: { color: readableOnBlack(colours[entry]) } }, line);
            this.boxes.push(box);
            this.rowNames.push(names[entry]);
        }
        this.colours = colours;
        this.dataRows = dataRows;
    }

    /** The data row that row `row` of the list shows. */
    dataRowOf(row) {
        const count = this.boxes.length;
        return this.stacked ? this.dataRows[count - 1 - row] : this.dataRows[row];
    }

    rows() {
        return this.boxes.map((b) => (b.checked ? 1 : 0));
    }

    setRows(rows) {
        rows.forEach((on, i) => {
            if (i < this.boxes.length) this.boxes[i].checked = !!on;
        });
    }

    setHour(hour) {
        this.hour = hour;
    }

    key(event) {
        if (event.key === 'Enter' || event.key === ' ') {
            event.preventDefault();
            this.onChoose(Math.min(this.hour, 23));
            return;
        }
        const step = HourKeys[event.key];
        if (step === undefined) return;
        event.preventDefault();
        this.hour = Math.max(0, Math.min(23, Math.min(this.hour, 23) + step));
        this.placeMarker();
    }

    placeMarker() {
        const hour = Math.min(this.hour, 23);
        // In hundredths of the graph's width, so that the marker keeps its place when the graph is scaled.
        this.marker.style.left = `${((PlotLeft + this.curveX[hour]) / GraphWidth) * 100}%`;
        this.graph.setAttribute('aria-valuenow', String(hour));
        this.graph.setAttribute('aria-valuetext', `${this.hourWord ?? ''} ${hour}`);
    }

    /** The hour a click `x` pixels right of the curves' left edge explains (as the window's). */
    hourAt(x) {
        return this.session.hourAt(Math.floor(x));
    }

    step(up) {
        this.autoBox.checked = false;
        this.requestedScale = this.session.steppedScale(this.scale || 100, up);
        this.redraw();
    }

    view() {
        return JSON.parse(this.session.chart(JSON.stringify({
            stacked: this.stacked,
            dataRows: this.dataRows,
            colours: this.colours,
            checkedRows: this.boxes.map((b) => b.checked),
            autoScale: this.autoBox.checked,
            requestedScale: this.requestedScale,
        })));
    }

    redraw() {
        const v = this.view();
        this.scale = v.scale;
        this.requestedScale = v.scale;
        this.scaleEdit.value = v.scaleLabel;
        this.list.style.height = `${v.listHeight}px`;
        this.listFrame.style.height = `${v.frameHeight}px`;
        this.drawAxes(v);
        const g = this.plot.getContext('2d');
        g.fillStyle = '#000';
        g.fillRect(0, 0, this.plot.width, this.plot.height);
        if (this.stacked) this.drawStack(g, v.stack);
        else this.drawLines(g, v.lines);
        this.curveX = v.curveX;
        this.placeMarker();
        this.showFigures();
    }

    /** The text alternative of the curves: the figures of every hour the day has reached, a row each. */
    showFigures() {
        const view = JSON.parse(this.session.mainView());
        const hours = Math.min(24, Math.ceil(view.SimMinute / 60));
        this.figures.replaceChildren();
        el('caption', { text: this.title ?? '' }, this.figures);
        const head = el('tr', {}, el('thead', {}, this.figures));
        el('th', { scope: 'col', text: this.hourWord ?? '' }, head);
        for (const name of this.rowNames) el('th', { scope: 'col', text: `${name} (MW)` }, head);
        const body = el('tbody', {}, this.figures);
        for (let hour = 0; hour < hours; ++hour) {
            const line = el('tr', {}, body);
            el('th', { scope: 'row', text: String(hour) }, line);
            this.rowNames.forEach((name, row) => {
                const shown = this.boxes[row].checked ? String(Math.round(view.hourly[this.dataRowOf(row)][hour])) : '–';
                el('td', { text: shown }, line);
            });
        }
    }

    drawAxes(v) {
        const g = this.axes.getContext('2d');
        g.fillStyle = '#000';
        g.fillRect(0, 0, GraphWidth, GraphHeight);
        g.strokeStyle = '#fff';
        g.fillStyle = '#fff';
        g.lineWidth = 1;
        g.beginPath();
        g.moveTo(OriginX + 0.5, OriginY + 0.5);
        g.lineTo(v.hourX[23] + 0.5, OriginY + 0.5);
        g.moveTo(OriginX + 0.5, OriginY + 0.5);
        g.lineTo(OriginX + 0.5, v.axisTop + 0.5);
        g.strokeRect(2.5, 2.5, GraphWidth - 5, GraphHeight - 5);
        g.stroke();
        g.font = '12px Arial, "Liberation Sans", sans-serif';
        g.textBaseline = 'middle';
        g.textAlign = 'right';
        g.fillText(v.scaleLabel.trim(), OriginX - 5, v.axisTop);
        g.textAlign = 'center';
        g.textBaseline = 'top';
        for (let hour = 0; hour < 24; hour += 2) g.fillText(String(hour), v.hourX[hour], OriginY + 4);
    }

    drawStack(g, stack) {
        for (const [x, levels] of stack.columns) {
            let from = CurveHeight;
            levels.forEach((level, k) => {
                const to = CurveHeight - level;
                if (to < from) {
                    g.fillStyle = css(stack.colours[k]);
                    g.fillRect(x, to, 1, from - to);
                }
                from = Math.min(from, to);
            });
        }
    }

    drawLines(g, lines) {
        g.lineWidth = 1;
        for (const line of lines) {
            g.strokeStyle = css(line.colour);
            g.beginPath();
            line.points.forEach(([x, y], i) => (i === 0 ? g.moveTo(x + 0.5, y + 0.5) : g.lineTo(x + 0.5, y + 0.5)));
            g.stroke();
        }
    }
}

export const ChartSize = { CurveWidth, CurveHeight };
