// The page's start: the language choice (painted before the simulator has loaded), the
// contestant's ID, then the main window.
import createPowermix from '../powermix.js';
import { idDialog } from './dialogs.js';
import { MainWindow } from './main_window.js';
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
            if (event.key === 'Enter') done(Number(list.value));
            if (event.key === 'Escape') done(null);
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
    const id = await idDialog(text);
    if (id === null) return ended();
    const win = new MainWindow(document.getElementById('stage'), session, text, language);
    await win.activate(id);
    // Tests and the benchmark reach the window here.
    window.powermix = { session, window: win };
    document.body.dataset.ready = 'true';
}

const place = document.getElementById('Language');
place.style.left = `${(WindowSize[0] - 279) / 2}px`;
place.style.top = `${(WindowSize[1] - 130) / 2}px`;
start().catch((error) => console.error(error?.stack ?? String(error)));
