// Saving the day as downloads with the desktop program's bytes, and loading a saved file
// chosen or dropped on the page by the same rules as the desktop program.
import { centre, closeModal, dialogFrame, el, messageBox, onEnter, place, showModal } from './ui.js';
import { Settings } from './settings.js';
import * as Key from './text_keys.js';

const GuestId = 'vendég';

async function sha256Hex(text) {
    if (!globalThis.crypto?.subtle) return '';
    const digest = await crypto.subtle.digest('SHA-256', new TextEncoder().encode(text));
    return [...new Uint8Array(digest)].map((b) => b.toString(16).padStart(2, '0')).join('');
}

// The Cancel of the page's own dialogs, in the language in effect.
const Cancel = Key.CancelText;

/** The save dialog of the page: a file name, or null when cancelled. */
function askName(win, caption, suggested) {
    return new Promise((resolve) => {
        const { dialog, client } = dialogFrame('SaveName', caption, 300, 70);
        client.classList.add('teal');
        const input = place(el('input', { type: 'text', id: 'SaveNameText', value: suggested }, client), 8, 8, 284, 24);
        const done = (value) => {
            closeModal(dialog);
            dialog.remove();
            resolve(value);
        };
        place(el('button', { text: 'OK', id: 'SaveNameOK', onclick: () => done(input.value) }, client), 136, 40);
        place(el('button', { text: win.text(Cancel), id: 'SaveNameCancel', onclick: () => done(null) }, client), 217, 40);
        input.setAttribute('aria-labelledby', dialog.getAttribute('aria-labelledby'));
        onEnter(input, () => done(input.value));
        showModal(dialog, () => done(null));
        centre(dialog);
        input.select();
    });
}

/** The name a typed one gets from the dialog's default extension ".ini". */
function withDefaultExtension(name) {
    const base = name.slice(name.lastIndexOf('/') + 1);
    return base.includes('.') ? name : `${name}.ini`;
}

function download(bytes, name) {
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const a = el('a', { href: url, download: name }, document.body);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
}

/** The contestant's results file of the window's day: the bytes the save downloads. */
export function resultsBytes(win) {
    return win.session.resultsFile(win.up.kinds, win.down.kinds, win.upper.rows(), win.lower.rows());
}

/** The save: the jury's state file for the jury code, else the contestant's results file. */
export async function saveDay(win) {
    const id = win.view.id;
    const args = [win.up.kinds, win.down.kinds, win.upper.rows(), win.lower.rows()];
    if (Settings.juryCodeSha256 && (await sha256Hex(id)) === Settings.juryCodeSha256) {
        const name = await askName(win, win.text(Key.SSaveMenu), 'jury.ini');
        if (name === null) return null;
        const file = withDefaultExtension(name);
        const bytes = win.session.juryFile(...args);
        download(bytes, file);
        win.refreshAll();
        return { name: file, bytes };
    }
    let base = id;
    if (id === GuestId) {
        const name = await askName(win, win.text(Key.SSaveMenu), GuestId);
        if (name === null) return null;
        base = withDefaultExtension(name);
    }
    const bytes = resultsBytes(win);
    download(bytes, `${base}.nrg`);
    win.refreshAll();
    return { name: `${base}.nrg`, bytes };
}

const NothingToExport = Key.SExportNothingYet;
const SpreadsheetDialect = Key.SCsvSpreadsheetDialect;
const PlainDialect = Key.SCsvPlainDialect;
const ChartsWritten = Key.SExportChartsWritten;
const ChartsSavedCaption = Key.SExportChartsSavedCaption;
const FileName = Key.SExportFileName;

/** A menu item's text as a dialog's caption: without its ellipsis. */
function captionOf(item) {
    return item.replace(/…$/, '');
}

/**
 * The CSV's save dialog: a file name and the dialect, the language's first; resolves with
 * { name, dialect }, or null when cancelled.
 */
function askCsv(win, suggested) {
    return new Promise((resolve) => {
        const { dialog, client } = dialogFrame('ExportCsv', captionOf(win.text(Key.SExportCsvMenu)), 340, 150);
        client.classList.add('teal');
        const nameLabel = place(el('label', { text: win.text(FileName), id: 'ExportCsvNameLabel', htmlFor: 'ExportCsvName' },
            client), 8, 8);
        const input = place(el('input', { type: 'text', id: 'ExportCsvName', value: suggested }, client), 8, 26, 324, 24);
        input.setAttribute('aria-labelledby', nameLabel.id);
        const group = place(el('div', { role: 'radiogroup', id: 'ExportCsvDialect' }, client), 8, 58, 324, 50);
        group.setAttribute('aria-labelledby', dialog.getAttribute('aria-labelledby'));
        const first = win.session.csvDialect();
        const radios = [['excel', SpreadsheetDialect], ['plain', PlainDialect]].map(([dialect, n], i) => {
            const line = place(el('label', {}, group), 0, i * 24);
            const radio = el('input', { type: 'radio', name: 'ExportCsvDialect', value: dialect,
                id: `ExportCsv_${dialect}`, checked: dialect === first }, line);
            el('span', { text: win.text(n) }, line);
            return radio;
        });
        const done = (value) => {
            closeModal(dialog);
            dialog.remove();
            resolve(value);
        };
        const accept = () => done({ name: input.value, dialect: radios.find((r) => r.checked).value });
        place(el('button', { text: 'OK', id: 'ExportCsvOK', onclick: accept }, client), 176, 116);
        place(el('button', { text: win.text(Cancel), id: 'ExportCsvCancel', onclick: () => done(null) }, client), 257, 116);
        onEnter(dialog, accept, (event) => event.target.tagName === 'INPUT');
        showModal(dialog, () => done(null));
        centre(dialog);
        input.select();
    });
}

/** A typed name with the extension it lacks. */
function withExtension(name, extension) {
    const base = name.slice(name.lastIndexOf('/') + 1);
    return base.toLowerCase().endsWith(extension) ? name : `${name}${extension}`;
}

/** The hourly table as CSV in the dialect chosen: powermix-cli run --csv's bytes, named by the ID. */
export async function exportCsv(win) {
    if (win.view.SimMinute < 60) {
        await messageBox(win.text(Key.SErrorCaption), win.text(NothingToExport));
        return null;
    }
    const chosen = await askCsv(win, `${win.view.id}.csv`);
    if (chosen === null || chosen.name.trim() === '') return null;
    const name = withExtension(chosen.name, '.csv');
    const bytes = win.session.hourlyCsv(chosen.dialect);
    download(bytes, name);
    return { name, bytes, dialect: chosen.dialect };
}

function pngBytes(canvas) {
    return new Promise((resolve) => {
        canvas.toBlob(async (blob) => resolve(new Uint8Array(await blob.arrayBuffer())), 'image/png');
    });
}

/** The two charts as PNG pictures, NAME-1.png and NAME-2.png as the window names them; then says so. */
export async function saveCharts(win) {
    const chosen = await askName(win, captionOf(win.text(Key.SExportChartsMenu)), `${win.view.id}.png`);
    if (chosen === null || chosen.trim() === '') return null;
    const names = JSON.parse(win.session.chartImageNames(chosen));
    const pictures = await Promise.all([win.upper, win.lower].map((chart) => pngBytes(chart.picture())));
    names.forEach((name, i) => download(pictures[i], name));
    await messageBox(win.text(ChartsSavedCaption), `${win.text(ChartsWritten)}\n${names.join('\n')}`);
    return { names, pictures };
}

function chooseFile() {
    return new Promise((resolve) => {
        const input = el('input', { type: 'file', accept: '.nrg,.txt,.ini,*/*' });
        input.addEventListener('change', () => resolve(input.files[0] ?? null));
        input.click();
    });
}

/** Loads a File (chosen when none is given); resolves with whether it was loaded. */
export async function loadFile(win, given) {
    const file = given ?? (await chooseFile());
    if (!file) return false;
    const bytes = new Uint8Array(await file.arrayBuffer());
    const result = JSON.parse(win.session.load(file.name, bytes));
    if (!result.ok) {
        await messageBox(result.message.caption, result.message.text);
        return false;
    }
    if (result.language !== null && result.language !== undefined) {
        await win.reloadLanguage(result.language);
    }
    // The loaded day was not run in this page: its hours have no explanation.
    win.explain.close();
    if (result.textLines > 0) win.c.CheckBox1.input.checked = false;
    if (result.month !== null && result.month !== undefined) {
        (result.month === 0 ? win.c.RadioButton1 : win.c.RadioButton2).input.checked = true;
        const view = win.refreshAll();
        win.c.Label17.textContent = view.date;
        win.c.Label4.textContent = view.weekday;
    }
    const kinds = (list) => list.filter((k) => k >= 0 && k < 7);
    if (result.up) win.up.set(kinds(result.up), win.names);
    if (result.down) win.down.set(kinds(result.down), win.names);
    win.upper.setRows(result.upperRows);
    win.lower.setRows(result.lowerRows);
    if (result.interrupted) {
        await messageBox(result.interrupted.caption, result.interrupted.text);
        return false;
    }
    win.refreshAll();
    win.redrawCharts();
    return true;
}
