// The best mixes' front on a canvas as the window draws it: CO2 per energy across, relative
// deviation up, the unit cost as the colour of a few bands named in the legend, the plants' own
// mix and the day's own result marked, each pick within the cap outlined by a shape of its own
// (as the window marks them), and the member chosen in the table ringed.
import { el } from './ui.js';

// Cheap to dear: green, yellow-green, yellow, orange, red.
const BandColours = ['rgb(0,150,60)', 'rgb(140,190,40)', 'rgb(230,200,0)', 'rgb(240,130,20)', 'rgb(210,30,30)'];
const OwnMixColour = '#fff';
const OwnResultColour = 'rgb(40,90,220)';
const Width = 420;
const Height = 330;
const Margin = { left: 52, right: 12, top: 26, bottom: 44 };
// Room for four rows of three entries: five bands, two own marks and three picks.
const LegendHeight = 78;

// A little room around the points, so the marks at the edges show whole; never below 0.
function range(values) {
    const low = Math.min(...values);
    const high = Math.max(...values);
    const span = Math.max(high - low, 1);
    return [Math.max(0, low - span * 0.05), high + span * 0.05];
}

// About five round steps over a range.
function ticks([low, high]) {
    const raw = (high - low) / 5;
    const power = 10 ** Math.floor(Math.log10(raw));
    const step = [1, 2, 5, 10].map((m) => m * power).find((s) => s >= raw);
    const decimals = Math.max(0, -Math.floor(Math.log10(step)));
    const list = [];
    for (let v = Math.ceil(low / step) * step; v <= high + step * 1e-9; v += step) list.push([v, v.toFixed(decimals)]);
    return list;
}

function star(g, x, y, r) {
    g.beginPath();
    for (let i = 0; i < 10; ++i) {
        const a = (Math.PI / 5) * i - Math.PI / 2;
        const d = i % 2 === 0 ? r : r / 2.5;
        g.lineTo(x + d * Math.cos(a), y + d * Math.sin(a));
    }
    g.closePath();
}

// The outline of a pick: a triangle for the lowest CO2, a diamond for the lowest cost, a ring
// for the balanced mix.
function pickOutline(g, mark, x, y, r) {
    g.save();
    g.beginPath();
    if (mark === 'co2') {
        g.moveTo(x, y - r);
        g.lineTo(x + r * 0.9, y + r * 0.65);
        g.lineTo(x - r * 0.9, y + r * 0.65);
        g.closePath();
    } else if (mark === 'cost') {
        g.moveTo(x, y - r);
        g.lineTo(x + r, y);
        g.lineTo(x, y + r);
        g.lineTo(x - r, y);
        g.closePath();
    } else {
        g.arc(x, y, r * 0.8, 0, 2 * Math.PI);
    }
    g.lineWidth = 2;
    g.strokeStyle = '#000';
    g.stroke();
    g.restore();
}

export class BestMixPlot {
    /** `intro` names the figures; the table beside the plot holds its points as text. */
    constructor(parent, intro) {
        this.canvas = el('canvas', { className: 'best-plot', role: 'img' }, parent);
        this.canvas.style.aspectRatio = `${Width} / ${Height + LegendHeight}`;
        this.canvas.setAttribute('aria-label', `${intro.yTitle} – ${intro.xTitle}; ${intro.plotTitle}`);
    }

    /** `view` is the joined front's plot view, `intro` the dialog's texts and own marks. */
    draw(view, intro, chosen = -1) {
        const ratio = window.devicePixelRatio || 1;
        const { canvas } = this;
        canvas.width = Math.round(Width * ratio);
        canvas.height = Math.round((Height + LegendHeight) * ratio);
        const g = canvas.getContext('2d');
        g.scale(ratio, ratio);
        g.fillStyle = '#fff';
        g.fillRect(0, 0, Width, Height + LegendHeight);
        const marks = [intro.ownMix, intro.ownResult].filter(Boolean).map((f) => [f.co2_per_energy, f.relative_deviation]);
        const all = [...view.points, ...marks];
        if (all.length === 0) return;
        const xs = range(all.map((p) => p[0]));
        const ys = range(all.map((p) => p[1]));
        const x = (v) => Margin.left + ((v - xs[0]) / (xs[1] - xs[0])) * (Width - Margin.left - Margin.right);
        const y = (v) => Height - Margin.bottom - ((v - ys[0]) / (ys[1] - ys[0])) * (Height - Margin.top - Margin.bottom);
        this.axes(g, xs, ys, x, y, intro);
        view.points.forEach(([px, py, band], i) => {
            g.fillStyle = BandColours[band];
            g.beginPath();
            g.arc(x(px), y(py), i === chosen ? 6 : 4, 0, 2 * Math.PI);
            g.fill();
            if (i === chosen) {
                g.lineWidth = 2;
                g.strokeStyle = '#000';
                g.stroke();
            }
        });
        for (const pick of view.picks) pickOutline(g, pick.mark, x(pick.point[0]), y(pick.point[1]), 10);
        if (intro.ownMix) {
            g.fillStyle = OwnMixColour;
            g.strokeStyle = '#000';
            g.lineWidth = 1;
            g.fillRect(x(intro.ownMix.co2_per_energy) - 7, y(intro.ownMix.relative_deviation) - 7, 14, 14);
            g.strokeRect(x(intro.ownMix.co2_per_energy) - 7, y(intro.ownMix.relative_deviation) - 7, 14, 14);
        }
        if (intro.ownResult) {
            g.fillStyle = OwnResultColour;
            star(g, x(intro.ownResult.co2_per_energy), y(intro.ownResult.relative_deviation), 9);
            g.fill();
            g.stroke();
        }
        this.legend(g, view, intro);
    }

    axes(g, xs, ys, x, y, intro) {
        g.strokeStyle = '#000';
        g.fillStyle = '#000';
        g.lineWidth = 1;
        g.font = '11px Arial, "Liberation Sans", sans-serif';
        g.strokeRect(Margin.left, Margin.top, Width - Margin.left - Margin.right, Height - Margin.top - Margin.bottom);
        g.textAlign = 'center';
        g.textBaseline = 'top';
        for (const [v, label] of ticks(xs)) g.fillText(label, x(v), Height - Margin.bottom + 4);
        g.textAlign = 'right';
        g.textBaseline = 'middle';
        for (const [v, label] of ticks(ys)) g.fillText(label, Margin.left - 4, y(v));
        g.font = 'bold 12px Arial, "Liberation Sans", sans-serif';
        g.textAlign = 'center';
        g.textBaseline = 'bottom';
        g.fillText(intro.xTitle, (Margin.left + Width - Margin.right) / 2, Height - 4);
        g.fillText(intro.plotTitle, Width / 2, Margin.top - 6);
        g.save();
        g.translate(12, (Margin.top + Height - Margin.bottom) / 2);
        g.rotate(-Math.PI / 2);
        g.textBaseline = 'middle';
        g.fillText(intro.yTitle, 0, 0);
        g.restore();
    }

    legend(g, view, intro) {
        const entries = view.bands.map((name, b) => [name, (px, py) => {
            g.fillStyle = BandColours[b];
            g.beginPath();
            g.arc(px, py, 5, 0, 2 * Math.PI);
            g.fill();
        }]);
        if (intro.ownMix) {
            entries.push([intro.ownMixName, (px, py) => {
                g.fillStyle = OwnMixColour;
                g.fillRect(px - 5, py - 5, 10, 10);
                g.strokeRect(px - 5, py - 5, 10, 10);
            }]);
        }
        if (intro.ownResult) {
            entries.push([intro.ownResultName, (px, py) => {
                g.fillStyle = OwnResultColour;
                star(g, px, py, 7);
                g.fill();
                g.stroke();
            }]);
        }
        for (const pick of view.picks) entries.push([pick.name, (px, py) => pickOutline(g, pick.mark, px, py, 7)]);
        g.font = '11px Arial, "Liberation Sans", sans-serif';
        g.textAlign = 'left';
        g.textBaseline = 'middle';
        const columnWidth = Width / 3;
        entries.forEach(([name, mark], i) => {
            const px = 12 + (i % 3) * columnWidth;
            const py = Height + 8 + Math.floor(i / 3) * 18;
            mark(px, py);
            g.fillStyle = '#000';
            g.fillText(name, px + 10, py, columnWidth - 24);
        });
    }
}
