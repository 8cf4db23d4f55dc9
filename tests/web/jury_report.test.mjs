// The jury's HTML report in chromium: each contestant's charts drawn from the page's own data,
// in the window's colours, near the screen at once and every one of them before a print; the
// print stylesheet keeps the table head, scales and sections readable without backgrounds.
import { execFileSync } from 'node:child_process';
import { copyFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { pathToFileURL } from 'node:url';

import { Cli, launch, tempDir } from './support.mjs';

// More contestants than the page draws at once, so that some wait for the screen or a print.
const Contestants = 90;
const SetUps = [
    ['--month', 'jan', '--day', '9', '--units', 'Nuclear=2,Coal=3,Gas=4,Hydro=2,Reserve=3'],
    ['--month', 'aug', '--day', '40', '--units', 'Coal=5,Gas=4'],
    ['--month', 'aug', '--day', '100', '--units', 'Nuclear=3,Hydro=3,Reserve=4,Solar=5', '--hours', '15'],
];

let dir;
let chrome;
let page;

before(async () => {
    dir = tempDir();
    for (const [i, setUp] of SetUps.entries()) {
        execFileSync(Cli, ['run', ...setUp, '--save-results', join(dir, `day${i}.nrg`)]);
    }
    for (let c = 0; c < Contestants; ++c) {
        copyFileSync(join(dir, `day${c % SetUps.length}.nrg`), join(dir, `${1000 + c}.nrg`));
    }
    for (let i = 0; i < SetUps.length; ++i) rmSync(join(dir, `day${i}.nrg`));
    writeFileSync(join(dir, '999.nrg'), 'not a results file');
    execFileSync(Cli, ['jury', dir, '--lang', 'en', '--html', join(dir, 'report.html')]);
    chrome = await launch();
    page = await chrome.browser.newPage();
    await page.setViewport({ width: 1400, height: 900 });
    await page.goto(pathToFileURL(join(dir, 'report.html')).href, { waitUntil: 'load' });
});

after(async () => {
    await chrome?.close();
    rmSync(dir, { recursive: true, force: true });
});

// For each section with charts: how many charts it shows.
const drawnCharts = () => page.$$eval('.charts[data-h]', (boxes) => boxes.map((b) => b.querySelectorAll('svg.chart').length));

test('the sections near the screen are drawn at once, the others wait', async () => {
    const counts = await drawnCharts();
    assert.equal(counts.length, Contestants);
    assert.equal(counts[0], 2);
    assert.ok(counts.includes(0), 'a section far below is not drawn yet');
    assert.equal(await page.$$eval('section.contestant.unreadable .charts', (c) => c.length), 0);
});

test('a print draws every section, each with its verdict beside its charts', async () => {
    const pdf = await page.pdf({ printBackground: false });
    assert.ok(pdf.length > 10000);
    assert.deepEqual(await drawnCharts(), new Array(Contestants).fill(2));
    const beside = await page.$$eval('section.contestant', (sections) => sections.map((s) => {
        const charts = s.querySelector('.charts')?.getBoundingClientRect();
        const judgement = s.querySelector('.judgement').getBoundingClientRect();
        return { charts: charts ? charts.right <= judgement.left : null, verdict: s.querySelector('.verdict').textContent };
    }));
    assert.equal(beside.length, Contestants + 1);
    assert.ok(beside.filter((b) => b.charts !== null).every((b) => b.charts), 'the judgement stands right of the charts');
    assert.ok(beside.every((b) => b.verdict !== ''));
});

test('the lower chart draws production, demand and storage in the window\'s colours', async () => {
    const strokes = await page.$$eval('svg.chart[data-chart="lower"]', (charts) => charts.map(
        (svg) => [...svg.querySelectorAll('polyline')].map((line) => line.getAttribute('stroke'))));
    assert.ok(strokes.length > 0);
    for (const lines of strokes) assert.deepEqual(lines, ['#FF00FF', '#FFFF00', '#FFFFFF']);
    // A day cut short at 15:00 draws 15 hours.
    const points = await page.$$eval('svg.chart[data-chart="lower"] polyline', (lines) => lines.map((l) => l.getAttribute('points').trim().split(' ').length));
    assert.ok(points.includes(15) && points.includes(24));
});

test('on paper the table head, scales and swatches need no background', async () => {
    await page.emulateMediaType('print');
    try {
        const look = await page.evaluate(() => {
            const style = (selector) => getComputedStyle(document.querySelector(selector));
            return {
                head: style('#ranking th').color,
                scale: style('svg.chart text').fill,
                plot: document.querySelector('svg.chart .plot').getAttribute('fill'),
                swatch: style('.legend i').borderTopStyle,
                section: style('section.contestant').breakInside,
            };
        });
        assert.deepEqual(look, { head: 'rgb(0, 0, 0)', scale: 'rgb(0, 0, 0)', plot: '#000', swatch: 'solid', section: 'avoid' });
    } finally {
        await page.emulateMediaType(null);
    }
});
