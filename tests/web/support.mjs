// What the web tests share: the built page, powermix-cli, a local static server and Debian's
// chromium, started with a fresh profile and nothing that reaches the network.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize, relative, resolve } from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

export const Root = resolve(fileURLToPath(import.meta.url), '../../..');
export const WebDir = resolve(process.env.POWERMIX_WEB_DIR ?? join(Root, 'build/web'));
export const Cli = resolve(process.env.POWERMIX_CLI ?? join(Root, 'build/test/app/powermix-cli'));
export const Kinds = ['Coal', 'Gas', 'Nuclear', 'Wind', 'Solar', 'Hydro', 'Reserve'];

/** The wasm module as the page loads it, here under Node. */
export async function loadModule() {
    const { default: create } = await import(pathToFileURL(join(WebDir, 'powermix.js')).href);
    return create({ wasmBinary: readFileSync(join(WebDir, 'powermix.wasm')) });
}

export function tempDir() {
    return mkdtempSync(join(tmpdir(), 'powermix-web-'));
}

// powermix-cli run's arguments for a set-up.
function runArgs(setup) {
    const args = ['run', '--month', setup.month, '--day', String(setup.day),
        '--units', Object.entries(setup.units).map(([k, n]) => `${k}=${n}`).join(',')];
    if (setup.up) args.push('--up', setup.up.map((k) => Kinds[k]).join(','));
    if (setup.down) args.push('--down', setup.down.map((k) => Kinds[k]).join(','));
    for (const kind of setup.manual ?? []) args.push('--manual', kind);
    if (setup.gas !== undefined) args.push('--power', `Gas=${setup.gas}`);
    return args;
}

/** powermix-cli run with a set-up; answers the parsed JSON and the saved files' bytes. */
export function cliDay(setup) {
    const dir = tempDir();
    try {
        const args = [...runArgs(setup), '--json', '--save-results', join(dir, 'day.nrg'),
            '--save-jury', join(dir, 'jury.ini')];
        const json = execFileSync(Cli, args, { encoding: 'utf8' });
        return { day: JSON.parse(json), nrg: readFileSync(join(dir, 'day.nrg')),
            jury: readFileSync(join(dir, 'jury.ini')) };
    } finally {
        rmSync(dir, { recursive: true, force: true });
    }
}

/** What powermix-cli run prints for a set-up with the further options given, as bytes. */
export function cliOutput(setup, options) {
    return execFileSync(Cli, [...runArgs(setup), ...options]);
}

/** The lists the CLI runs with when none is given: the regulable kinds in kind order. */
export const DefaultList = [0, 1, 5, 6];

const Types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
    '.png': 'image/png', '.webmanifest': 'application/manifest+json' };

/**
 * A static server of the page on 127.0.0.1 and a free port, with the validators every static
 * server sends (Last-Modified, answered by "not modified"). `sent()` counts the bytes of the
 * bodies it has sent; `change()` stands for a new build of a file; `close()` also ends the open
 * connections, as a lost network would.
 */
export async function serve() {
    let sent = 0;
    const changed = new Map();
    const server = createServer((req, res) => {
        const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname));
        const file = join(WebDir, path.endsWith('/') ? `${path}index.html` : path);
        try {
            const change = changed.get(relative(WebDir, file));
            const body = change ? Buffer.from(change.edit(readFileSync(file, 'utf8'))) : readFileSync(file);
            const modified = change ? change.at : statSync(file).mtime.toUTCString();
            if (req.headers['if-modified-since'] === modified) {
                res.writeHead(304);
                res.end();
                return;
            }
            res.writeHead(200, { 'Content-Type': Types[extname(file)] ?? 'application/octet-stream',
                'Content-Length': body.length, 'Last-Modified': modified });
            sent += body.length;
            res.end(body);
        } catch {
            res.writeHead(404);
            res.end();
        }
    });
    await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
    return { url: `http://127.0.0.1:${server.address().port}/`, sent: () => sent,
        /** From now on serves the file (relative to the page's folder) as `edit` changes its text. */
        change: (name, edit) => changed.set(name, { edit, at: new Date(Date.now() + 60000).toUTCString() }),
        close: () => {
            server.close();
            server.closeAllConnections();
        } };
}

/** The page opened in a language with an ID typed, the window ready; errors are collected. */
export async function openPage(browser, url, language, id, viewport) {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    page.on('console', (m) => m.type() === 'error' && errors.push(m.text()));
    await page.setViewport(viewport);
    await page.goto(url);
    await page.select('#ComboBox1', String(language));
    await page.click('#LanguageOK');
    await page.waitForSelector('#Password');
    await page.type('#Password', id);
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.body.dataset.ready === 'true');
    return { page, errors };
}

const Axe = join(Root, 'tests/web/node_modules/axe-core/axe.min.js');

/** axe-core's serious and critical findings within `scope` (a selector), one line each. */
export async function seriousFindings(page, scope) {
    if (!(await page.evaluate(() => 'axe' in window))) await page.addScriptTag({ path: Axe });
    return page.evaluate(async (selector) => {
        const result = await window.axe.run(document.querySelector(selector), { resultTypes: ['violations'] });
        return result.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
            .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
    }, scope);
}

// The page served and a browser started for the tests of one file, both ended after them.
export function servedPage() {
    const served = {};
    before(async () => {
        served.server = await serve();
        served.chrome = await launch();
    });
    after(async () => {
        await served.chrome?.close();
        served.server?.close();
    });
    return served;
}

/** Debian's chromium, headless, with a profile of its own that is removed afterwards, and `moreArgs`. */
export async function launch(moreArgs = []) {
    const { default: puppeteer } = await import('puppeteer-core');
    const profile = tempDir();
    const browser = await puppeteer.launch({
        executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
        headless: true,
        args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
            '--disable-background-networking', '--disable-component-update', '--disable-sync',
            `--user-data-dir=${profile}`, ...moreArgs],
    });
    return { browser, close: async () => { await browser.close(); rmSync(profile, { recursive: true, force: true }); } };
}

/**
 * Equal to the last bit: every number the same double (so 0 and −0 differ), every other
 * value the same. Answers the path of the first difference, or null.
 */
export function firstDifference(a, b, path = '') {
    if (typeof a === 'number' && typeof b === 'number') return Object.is(a, b) ? null : `${path}: ${a} != ${b}`;
    if (a === null || b === null || typeof a !== 'object' || typeof b !== 'object') {
        return a === b ? null : `${path}: ${JSON.stringify(a)} != ${JSON.stringify(b)}`;
    }
    const keys = new Set([...Object.keys(a), ...Object.keys(b)]);
    for (const key of keys) {
        const d = firstDifference(a[key], b[key], `${path}.${key}`);
        if (d) return d;
    }
    return null;
}

/**
 * Units given by kind name through the session, the lists (kinds, top first) and the day (a row
 * of the date list) chosen, and
 * the day run to its end by the Start button; answers the session's day as JSON.
 */
export async function runDay(page, units, day = 0, lists = {}) {
    await page.evaluate((given, row, { up, down }) => {
        const { session, window: win } = window.powermix;
        for (const [kind, n] of given) session.setUnits(kind, String(n));
        if (up) win.up.set(up, win.names);
        if (down) win.down.set(down, win.names);
        win.c.CheckBox1.input.checked = false;
        session.chooseDay(row);
        win.refreshAll();
    }, Object.entries(units).map(([kind, n]) => [Kinds.indexOf(kind), n]), day, lists);
    await page.click('#Button1');
    await page.evaluate(() => window.powermix.window.finishDay());
    return JSON.parse(await page.evaluate(() => window.powermix.session.dayJson()));
}

/** The dialogs of the main window: what opens each, the dialog, and what closes it. */
export const Dialogs = [
    ['#Statisztika1', '#StatDlg', '#StatOK'],
    ['#Nvjegy1', '#About', '#AboutOK'],
    ['#Plant1 img', '#PPTData', '#PlantHide'],
    ['#Button8', '#DateDlg', '#DateCancel'],
    ['#Season1', '#SeasonDlg', '#SeasonClose'],
    ['#ExportCsv1', '#ExportCsv', '#ExportCsvCancel'],
    ['#Vge1', '#MessageBox', '#MessageBox button:last-child'],
];
