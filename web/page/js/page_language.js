// The language of the pages beside the simulator (the jury's, the teacher's, the board): asked
// for in the address (?lang=en or hu), else the browser's; the list in the header changes it.
// Their texts come from the program's string tables through the simulator's module.
import createPowermix from '../powermix.js';
import { textsOf } from './ui.js';

const powermix = createPowermix();

/** Sets `state.session`, `state.text` and `state.language` for `language` (0 Hungarian, 1 English). */
export async function setLanguage(state, language) {
    const module = await powermix;
    state.session?.delete();
    state.session = new module.Session(language, 1);
    state.text = textsOf(state.session);
    state.language = language;
    document.documentElement.lang = language === 1 ? 'en' : 'hu';
}

/** The language list starts at the language asked for; `use` is called with it and with each one chosen. */
export async function followLanguageList(list, use) {
    const asked = new URLSearchParams(window.location.search).get('lang');
    const language = asked === 'en' || (!asked && navigator.language?.startsWith('en')) ? 1 : 0;
    list.value = String(language);
    await use(language);
    list.addEventListener('change', () => use(Number(list.value)));
}
