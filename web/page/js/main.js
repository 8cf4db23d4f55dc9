// The page's start: the language choice (painted before the simulator has loaded), the
// contestant's ID, then the main window.
import { idDialog } from './dialogs.js';
import { MainWindow } from './main_window.js';
import { attachToWindow, findCompetition, logInOnline } from './online.js';
import { el, fitStage, place, refit, textsOf } from './ui.js';
import * as Key from './text_keys.js';

const WindowSize = [926, 684];
const EndedText = Key.SProgramEnded;
const StartAgain = Key.SStartAgain;
const NewVersionText = Key.SNewVersion;
const ReloadText = Key.SReload;
const module = loadProgram();

/** The simulator, its script and its WebAssembly; the loading bar shows how much has come. */
async function loadProgram() {
    const bar = document.getElementById('LoadingBar');
    const [{ default: createPowermix }, wasmBinary] =
        await Promise.all([import('../powermix.js'), fetchShowing('powermix.wasm', bar)]);
    return createPowermix({ wasmBinary });
}

/** A file's bytes, the bar following them as they come (it stays indefinite without a length). */
async function fetchShowing(url, bar) {
    const response = await fetch(url);
    if (!response.ok || !response.body) throw new Error(`${url}: ${response.status}`);
    const total = Number(response.headers.get('Content-Length')) || 0;
    if (total > 0) bar.max = total;
    const parts = [];
    let received = 0;
    for (const reader = response.body.getReader(); ;) {
        const { done, value } = await reader.read();
        if (done) break;
        parts.push(value);
        received += value.length;
        if (total > 0) bar.value = received;
    }
    const bytes = new Uint8Array(received);
    parts.reduce((at, part) => (bytes.set(part, at), at + part.length), 0);
    return bytes;
}

/** What stays when the program ends: a page that says so, and a way to start again. */
function ended(text) {
    const stage = document.getElementById('stage');
    for (const child of [...stage.children]) if (child.id !== 'overlay') child.remove();
    document.getElementById('overlay').hidden = true;
    const page = el('section', { id: 'Ended', className: 'ended' }, stage);
    page.setAttribute('aria-labelledby', 'EndedText');
    el('h1', { id: 'EndedText', text: text(EndedText) }, page);
    el('button', { id: 'StartAgain', type: 'button', text: text(StartAgain), onclick: () => window.location.reload() },
        page).focus();
}

/** The texts of a language chosen in the list, for the page that says the program has ended. */
async function textsIn(language) {
    const powermix = await module;
    return textsOf(new powermix.Session(language, 0));
}

/** The language chosen in the list (answered from the page's first paint); `ok` is false when cancelled. */
function chooseLanguage() {
    const dialog = document.getElementById('Language');
    if (dialog) {
        Object.assign(dialog.style, { position: '', transform: '' });
        place(dialog, (WindowSize[0] - 279) / 2, (WindowSize[1] - 130) / 2);
    }
    return window.languageChoice;
}

async function start() {
    fitStage(...WindowSize);
    window.addEventListener('resize', refit);
    const { language, ok } = await chooseLanguage();
    // Cancel ends the program, in the language the list shows.
    if (!ok) return ended(await textsIn(language));
    const powermix = await module;
    document.getElementById('Loading').hidden = true;
    const session = new powermix.Session(language, (Date.now() & 0x7fffffff) >>> 0);
    const text = textsOf(session);
    // Served by a competition's server, the contestant logs in instead of typing an ID; served
    // by a server with rounds, a student joins a round with its code and a nickname.
    const server = await findCompetition();
    const online = server ? await logInOnline(text, server) : null;
    const id = server ? online?.id ?? null : await idDialog(text);
    if (id === null) return ended(text);
    const win = new MainWindow(document.getElementById('stage'), session, text, language);
    win.onClosed = () => ended(win.text);
    if (online) attachToWindow(win, online.competition);
    await win.activate(id);
    // Tests and the benchmark reach the window here.
    window.powermix = { session, window: win };
    document.body.dataset.ready = 'true';
}

/** The language the page speaks now: the window's, else the one the list shows. */
function languageNow() {
    const list = document.getElementById('ComboBox1');
    if (list) return Number(list.value);
    return document.documentElement.lang === 'en' ? 1 : 0;
}

/** A new build's worker has taken over: the page says so, and a reload uses the new build. */
async function newVersionReady() {
    if (document.getElementById('NewVersion')) return;
    const text = window.powermix?.window.text ?? (await textsIn(languageNow()));
    const note = el('div', { id: 'NewVersion', role: 'status' }, document.body);
    el('span', { text: text(NewVersionText) }, note);
    el('button', { type: 'button', text: text(ReloadText), onclick: () => window.location.reload() }, note);
}

// After one visit the page's files are kept by the service worker, so the page opens and runs
// without a network; it is registered once the page has loaded so that it never delays it. A
// new build's worker takes over at once (it skips waiting and claims the page).
function keepForOffline() {
    if (!('serviceWorker' in navigator)) return;
    const servedByWorker = navigator.serviceWorker.controller !== null;
    navigator.serviceWorker.addEventListener('controllerchange', () => {
        if (servedByWorker) newVersionReady().catch((error) => console.warn(`new version: ${error}`));
    });
    window.addEventListener('load', () => {
        navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' })
            .catch((error) => console.warn(`offline copy: ${error}`));
    });
}

keepForOffline();
start().catch((error) => console.error(error?.stack ?? String(error)));
