// A chart panel: the series list with its check marks and unit labels, the y-scale (automatic
// or stepped by hand), the axes, the curves and the hour marker. The geometry comes from the
// session; this file only draws it.
import { cssOfBgr as css } from './explain_panel.js';
import { el, place } from './ui.js';

const OriginX = 55;
const OriginY = 230;
const AxesLeft = 146;
const AxesTop = 10;
const PlotLeft = AxesLeft + OriginX + 1;
const PlotHeight = 200;
const PlotTop = AxesTop + OriginY - PlotHeight;
const CurveWidth = 296;
const CurveHeight = 199;

export class ChartPanel {
    constructor(parent, id, left, top, stacked, session) {
        this.session = session;
        this.stacked = stacked;
        this.requestedScale = 0;
        this.hour = 0;
        this.left = left;
        this.top = top;
        const root = el('div', { className: 'chart', id }, parent);
        place(root, left, top);
        place(el('div', { className: 'etched' }, root), 5, 5, 510, 260);
        this.listFrame = place(el('div', { className: 'etched' }, root), 19, 95, 121, 189);
        place(el('div', { className: 'etched' }, root), 53, 19, 89, 55);
        this.axes = place(el('canvas', { width: 364, height: 250 }, root), AxesLeft, AxesTop);
        this.plot = place(el('canvas', { width: 298, height: PlotHeight }, root), PlotLeft, PlotTop);
        this.marker = place(el('div', { className: 'marker' }, root), PlotLeft, PlotTop, 3, PlotHeight);
        this.scaleEdit = place(el('input', { type: 'text', readOnly: true, value: '0' }, root), 60, 24, 59, 24);
        const arrows = el('div', { className: 'arrows' }, root);
        el('button', { text: '▲', onclick: () => this.step(true) }, arrows);
        el('button', { text: '▼', onclick: () => this.step(false) }, arrows);
        const auto = place(el('label', { style: { font: 'bold 13px Arial, "Liberation Sans", sans-serif' } }, root),
            65, 55);
        this.autoBox = el('input', { type: 'checkbox', checked: true }, auto);
        auto.append('Auto');
        this.autoBox.addEventListener('change', () => this.redraw());
        this.list = el('div', { className: 'series' }, root);
        this.units = [];
        this.boxes = [];
        this.root = root;
    }

    /** The series: names (list order), colours and units, and the rows of data they show. */
    setSeries(names, colours, units, dataRows) {
        this.list.replaceChildren();
        this.units.forEach((u) => u.remove());
        this.boxes = names.map((name) => {
            const row = el('label', {}, this.list);
            const box = el('input', { type: 'checkbox', checked: true }, row);
            row.append(name);
            box.addEventListener('change', () => this.redraw());
            return box;
        });
        // Unit label i stands beside row i in the colour of the series counted from the end.
        this.units = names.map((_, i) => {
            const bgr = colours[names.length - 1 - i];
            return place(el('div', { className: 'unit', text: units[names.length - 1 - i],
                style: { background: css(bgr) } }, this.root), 115, 100 + 15 * i);
        });
        this.colours = colours;
        this.dataRows = dataRows;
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

    /** The hour whose column is nearest to `x` pixels from the curves' left edge. */
    hourAt(x) {
        const columns = this.curveX ?? [];
        let best = 0;
        columns.forEach((cx, hour) => {
            if (Math.abs(cx - x) < Math.abs(columns[best] - x)) best = hour;
        });
        return best;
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
        this.marker.style.left = `${PlotLeft + v.curveX[Math.min(this.hour, 23)]}px`;
    }

    drawAxes(v) {
        const g = this.axes.getContext('2d');
        g.fillStyle = '#000';
        g.fillRect(0, 0, 364, 250);
        g.strokeStyle = '#fff';
        g.fillStyle = '#fff';
        g.lineWidth = 1;
        g.beginPath();
        g.moveTo(OriginX + 0.5, OriginY + 0.5);
        g.lineTo(v.hourX[23] + 0.5, OriginY + 0.5);
        g.moveTo(OriginX + 0.5, OriginY + 0.5);
        g.lineTo(OriginX + 0.5, v.axisTop + 0.5);
        g.strokeRect(2.5, 2.5, 364 - 5, 250 - 5);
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
