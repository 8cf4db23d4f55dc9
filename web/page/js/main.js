// The page's start: the language choice (painted before the simulator has loaded), the
// contestant's ID, then the main window.
import createPowermix from '../powermix.js';
import { idDialog } from './dialogs.js';
import { MainWindow } from './main_window.js';
import { attachToWindow, findCompetition, loginDialog } from './online.js';
import { fitStage, refit, textsOf } from './ui.js';

const WindowSize = [926, 684];
const module = createPowermix();

function ended() {
    const stage = document.getElementById('stage');
    for (const child of [...stage.children]) if (child.id !== 'overlay') child.remove();
    document.getElementById('overlay').hidden = true;
}

function chooseLanguage() {
    const dialog = document.getElementById('Language');
    const list = document.getElementById('ComboBox1');
    return new Promise((resolve) => {
        const done = (value) => {
            dialog.remove();
            resolve(value);
        };
        document.getElementById('LanguageOK').onclick = () => done(Number(list.value));
        document.getElementById('LanguageCancel').onclick = () => done(null);
        dialog.addEventListener('keydown', (event) => {
            if (event.key === 'Enter' && event.target === list) done(Number(list.value));
            if (event.key === 'Escape') done(null);
            // Tab stays within the dialog: the list, OK and Cancel.
            if (event.key === 'Tab') {
                const nodes = [list, document.getElementById('LanguageOK'), document.getElementById('LanguageCancel')];
                const at = nodes.indexOf(document.activeElement);
                nodes[(at + (event.shiftKey ? nodes.length - 1 : 1)) % nodes.length].focus();
                event.preventDefault();
            }
        });
        list.focus();
    });
}

async function start() {
    fitStage(...WindowSize);
    window.addEventListener('resize', refit);
    const language = await chooseLanguage();
    if (language === null) return ended();
    const powermix = await module;
    const session = new powermix.Session(language, (Date.now() & 0x7fffffff) >>> 0);
    const text = textsOf(session);
    // Served by a competition's server, the contestant logs in instead of typing an ID.
    const competition = await findCompetition();
    const id = await (competition ? loginDialog(text, competition) : idDialog(text));
    if (id === null) return ended();
    const win = new MainWindow(document.getElementById('stage'), session, text, language);
    if (competition) attachToWindow(win, competition);
    await win.activate(id);
    // Tests and the benchmark reach the window here.
    window.powermix = { session, window: win };
    document.body.dataset.ready = 'true';
}

// After one visit the page's files are kept by the service worker, so the page opens and runs
// without a network; it is registered once the page has loaded so that it never delays it.
function keepForOffline() {
    if (!('serviceWorker' in navigator)) return;
    window.addEventListener('load', () => {
        navigator.serviceWorker.register('sw.js').catch((error) => console.warn(`offline copy: ${error}`));
    });
}

const place = document.getElementById('Language');
place.style.left = `${(WindowSize[0] - 279) / 2}px`;
place.style.top = `${(WindowSize[1] - 130) / 2}px`;
keepForOffline();
start().catch((error) => console.error(error?.stack ?? String(error)));
