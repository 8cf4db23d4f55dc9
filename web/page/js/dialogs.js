// The dialogs of the page: contestant ID, plant data, date, statistics and About.
import { centre, closeModal, dialogFrame, el, messageBox, onEnter, place, showModal } from './ui.js';
import * as Key from './text_keys.js';

function label(parent, text, left, top) {
    return place(el('label', { text }, parent), left, top);
}

// A label and its figures: placed one by one in the fixed layout, on one line when the page reflows.
function row(parent) {
    return el('div', { className: 'row' }, parent);
}

function box(parent, id, left, top, width, height = 21) {
    return place(el('div', { className: 'figure-box', id, text: '0' }, parent), left, top, width, height);
}

/** Asks for the ID; resolves with the text typed, or null when cancelled. */
export function idDialog(text) {
    return new Promise((resolve) => {
        const { dialog, client } = dialogFrame('PswdDlg', text(Key.SIdCaption), 233, 93);
        client.style.background = 'rgb(0,80,80)';
        client.style.color = '#fff';
        const prompt = label(client, text(Key.SIdPrompt), 50, 9);
        prompt.id = 'PasswordLabel';
        prompt.className = 'small';
        const input = place(el('input', { type: 'text', id: 'Password', autocomplete: 'off' }, client), 8, 27, 217, 22);
        input.setAttribute('aria-labelledby', prompt.id);
        const done = (value) => {
            closeModal(dialog);
            dialog.remove();
            resolve(value);
        };
        place(el('button', { text: 'OK', id: 'IdOK', onclick: () => done(input.value) }, client), 70, 59);
        place(el('button', { text: 'Cancel', id: 'IdCancel', onclick: () => done(null) }, client), 150, 59);
        onEnter(input, () => done(input.value));
        showModal(dialog, () => done(null));
        input.focus();
    });
}

const DialogTexts = [
    ['Button1', 301], ['Label2', 302], ['Label3', 303], ['Label4', 304], ['Label5', 305], ['Label6', 306],
    ['Label7', 307], ['Label8', 308], ['Label9', 309], ['Label10', 310], ['Label11', 311], ['Label12', 312],
    ['Label13', 313], ['Label14', 314], ['Label16', 316], ['Label18', 318], ['Label19', 319], ['OKBtn', 320],
    ['Label15', 324],
];

/** The plant data dialog: one instance, modeless, filled afresh by every refresh. */
export class PlantDataDialog {
    constructor(session, text, onChanged) {
        this.session = session;
        this.text = text;
        this.onChanged = onChanged;
        this.kind = 0;
        this.timerRunning = () => false;
        const { dialog, bar, client } = dialogFrame('PPTData', '', 530, 487, 'modeless');
        this.dialog = dialog;
        // Modeless as in the window, but Esc hides it as its Hide button does (without applying).
        dialog.addEventListener('keydown', (event) => {
            if (event.key !== 'Escape') return;
            event.stopPropagation();
            this.hide();
        });
        this.bar = bar;
        client.style.font = 'bold 13px Arial, "Liberation Sans", sans-serif';
        const c = {};
        const panel = (left, top, w, h) => place(el('div', { className: 'panel' }, client), left, top, w, h);
        const p2 = panel(8, 5, 321, 238);
        c.Label12 = label(p2, '', 49, 8);
        const rows = [['Label2', 'Edit2', 34, 27], ['Label3', 'Edit3', 57, 52], ['Label18', 'Edit15', 82, 77],
            ['Label4', 'Edit4', 108, 102], ['Label5', 'Edit5', 131, 127], ['Label6', 'Edit6', 156, 152],
            ['Label7', 'Edit7', 181, 177], ['Label8', 'Edit8', 206, 203]];
        for (const [l, e, lt, et] of rows) {
            const line = row(p2);
            c[l] = label(line, '', 20, lt);
            c[e] = box(line, e, 230, et, 75);
        }
        const p4 = panel(8, 246, 321, 80);
        c.Label9 = label(p4, '', 18, 18);
        c.Edit9 = place(el('input', { type: 'text', id: 'Edit9' }, p4), 230, 14, 75, 24);
        c.Label9.id = 'Edit9Label';
        c.Edit9.setAttribute('aria-labelledby', c.Label9.id);
        c.Edit9.style.background = 'rgb(255,255,174)';
        c.Button1 = place(el('button', { id: 'PlantSet', onclick: () => this.apply(false) }, p4), 28, 42);
        const p1 = panel(8, 332, 321, 147);
        c.Label11 = label(p1, '', 32, 11);
        for (const [l, e, lt, et] of [['Label10', 'Edit10', 39, 34], ['Label15', 'Edit11', 66, 60],
            ['Label13', 'Edit12', 93, 87], ['Label16', 'Edit13', 117, 114]]) {
            const line = row(p1);
            c[l] = label(line, '', 10, lt);
            c[e] = box(line, e, 233, et, 63);
        }
        for (const l of ['Label10', 'Label15', 'Label13', 'Label16', 'Label11']) c[l].style.fontSize = '12px';
        const p3 = panel(340, 233, 185, 245);
        c.Label14 = label(p3, '', 57, 10);
        c.Label19 = label(p3, '', 32, 56);
        const check = place(el('label', {}, p3), 42, 77);
        c.CheckBox1 = el('input', { type: 'checkbox', id: 'PlantAuto' }, check);
        c.CheckBox1Text = el('span', {}, check);
        c.CheckBox1.addEventListener('change', () => session.setAutoControl(this.kind, c.CheckBox1.checked));
        c.Image1 = place(el('img', { alt: '', className: 'picture' }, client), 340, 38, 180, 187);
        c.Shape1 = place(el('div', { className: 'swatch', style: { position: 'absolute', border: '1px outset #fff' } },
            client), 464, 45, 50, 50);
        c.OKBtn = place(el('button', { id: 'PlantHide', onclick: () => this.apply(true) }, client), 445, 8);
        c.Edit9.addEventListener('click', () => c.Edit9.select());
        onEnter(c.Edit9, () => this.apply(true));
        this.c = c;
        this.pictures = [];
        document.getElementById('stage').appendChild(dialog);
    }

    open(kind, left, top) {
        if (this.dialog.hidden) this.returnFocus = document.activeElement;
        this.kind = kind;
        place(this.dialog, left, top);
        this.dialog.hidden = false;
        this.dialog.style.zIndex = '9';
        this.show();
        this.c.Edit9.focus();
        this.c.Edit9.select();
    }

    hide() {
        const inside = this.dialog.contains(document.activeElement);
        this.dialog.hidden = true;
        if (inside) this.returnFocus?.focus();
    }

    show() {
        const { c, text } = this;
        this.bar.textContent = text(Key.SPlantDataCaption);
        for (const [name, n] of DialogTexts) (name === 'Button1' || name === 'OKBtn' ? c[name] : c[name]).textContent = text(n);
        c.CheckBox1Text.textContent = text(Key.SAllowed);
        const v = JSON.parse(this.session.plantDialog(this.kind, this.timerRunning()));
        for (const key of ['Edit2', 'Edit3', 'Edit15', 'Edit4', 'Edit5', 'Edit6', 'Edit7', 'Edit8', 'Edit10',
            'Edit11', 'Edit12', 'Edit13']) c[key].textContent = v[key];
        if (document.activeElement !== c.Edit9) c.Edit9.value = v.Edit9;
        c.Edit9.title = v.hint;
        c.CheckBox1.checked = v.CheckBox1;
        c.Button1.disabled = !v.enabled;
        c.Edit9.disabled = !v.enabled;
        c.Image1.src = this.pictures[this.kind] || '';
        c.Shape1.style.background = v.colour;
    }

    /** The check of a number of units; `hide` is the Hide button, else the Set button. */
    async apply(hide) {
        const result = this.c.Edit9.disabled ? 'applied' : this.session.setUnits(this.kind, this.c.Edit9.value.trim());
        if (result === 'refused') {
            await messageBox(this.text(Key.SErrorCaption), this.text(Key.SNotSoManyUnits));
        }
        if (result !== 'applied') {
            this.c.Edit9.focus();
            this.c.Edit9.select();
            return;
        }
        this.onChanged();
        if (hide) this.hide();
    }
}

/** The date dialog; resolves with null (cancelled), -1 (random day) or the row chosen. */
export function dateDialog(session, text, month) {
    return new Promise((resolve) => {
        const { dialog, client } = dialogFrame('DateDlg', 'Select date', 240, 606);
        client.classList.add('teal');
        place(el('div', { className: 'sunken' }, client), 8, 8, 145, 585);
        const list = place(el('select', { id: 'DateList1', size: 38 }, client), 20, 16, 121, 569);
        list.setAttribute('aria-labelledby', dialog.getAttribute('aria-labelledby'));
        el('option', { value: '-1', text: text(Key.SRandomDay), selected: true }, list);
        JSON.parse(session.dateList(month)).forEach(([date], row) => el('option', { value: String(row), text: date }, list));
        const done = (value) => {
            closeModal(dialog);
            dialog.remove();
            resolve(value);
        };
        place(el('button', { text: 'OK', id: 'DateOK', onclick: () => done(Number(list.value)) }, client), 156, 8);
        place(el('button', { text: 'Cancel', id: 'DateCancel', onclick: () => done(null) }, client), 156, 38);
        list.addEventListener('dblclick', () => done(Number(list.value)));
        onEnter(list, () => done(Number(list.value)));
        showModal(dialog, () => done(null));
        centre(dialog);
        list.focus();
    });
}

const StatRows = [
    [1, 32, 1, 29, 125], [2, 59, 2, 56, 125], [13, 89, 13, 84, 70, 22, 365, 89], [3, 115, 3, 112, 69, 21, 365, 117],
    [4, 142, 4, 139, 125], [5, 169, 5, 166, 125], [6, 196, 6, 193, 68, 14, 364, 199], [7, 223, 7, 220, 68, 15, 364, 227],
    [8, 252, 8, 247, 69, 16, 364, 253], [9, 279, 9, 274, 69, 17, 364, 279], [10, 306, 10, 301, 69, 18, 364, 307],
    [11, 333, 11, 328, 70, 19, 364, 335], [12, 360, 12, 355, 70, 20, 364, 359],
];
const LoadRows = [[25, 155, 23, 152], [26, 199, 24, 194], [27, 224, 25, 221], [28, 249, 26, 248],
    [29, 276, 27, 274], [30, 304, 28, 299], [31, 329, 29, 326]];

/** The statistics dialog: one instance whose figures stay between showings. */
export class StatDialog {
    constructor(session, text) {
        this.session = session;
        this.text = text;
        const { dialog, bar, client } = dialogFrame('StatDlg', '', 628, 403);
        this.dialog = dialog;
        this.bar = bar;
        client.classList.add('teal');
        client.style.font = 'bold 13px Arial, "Liberation Sans", sans-serif';
        place(el('div', { className: 'etched' }, client), 16, 10, 425, 381);
        place(el('div', { className: 'etched' }, client), 451, 114, 155, 243);
        this.labels = {};
        this.edits = {};
        for (const [l, lt, e, et, ew, pe, pl, pt] of StatRows) {
            const line = row(client);
            this.labels[l] = label(line, '', 24, lt);
            this.edits[e] = box(line, `Stat${e}`, 290, et, ew, 24);
            if (pe) {
                this.edits[pe] = box(line, `Stat${pe}`, pl, et, 50, 23);
                label(line, '%', 422, pt);
            }
        }
        this.labels[24] = label(client, '', 459, 117);
        this.labels[23] = label(client, '', 464, 133);
        for (const [l, lt, e, et] of LoadRows) {
            const line = row(client);
            this.labels[l] = label(line, '', 457, lt);
            this.edits[e] = box(line, `Stat${e}`, 557, et, 40, 23);
        }
        for (const e of Object.values(this.edits)) e.style.fontSize = '12px';
        this.ok = place(el('button', { id: 'StatOK', onclick: () => closeModal(dialog) }, client), 491, 41, 75, 29);
        this.ok.classList.add('ok');
    }

    open() {
        const { text } = this;
        this.bar.textContent = text(Key.SStatisticsCaption);
        for (let n = 1; n <= 13; ++n) this.labels[n].textContent = text(Key.SStatisticsCaption + n);
        for (const n of [23, 24, 25, 26, 27, 28, 29, 30, 31]) this.labels[n].textContent = text(Key.SStatisticsCaption + n);
        this.ok.textContent = text(Key.SOk);
        const v = JSON.parse(this.session.statView());
        for (const [key, value] of Object.entries(v)) this.edits[Number(key.slice(4))].textContent = value;
        showModal(this.dialog, () => closeModal(this.dialog));
        centre(this.dialog);
        this.ok.focus();
    }
}

/** The About box with the link to the guide, which the page carries. */
export function aboutBox(text, version) {
    const { dialog, client } = dialogFrame('About', text(Key.SAboutCaption), 429, 271);
    const panel = place(el('div', { className: 'panel' }, client), 8, 8, 409, 217);
    place(el('img', { src: 'pictures/icon.png', alt: '', style: { width: '64px', height: '64px' } }, panel), 16, 17);
    const line = (t, left, top, font, colour) =>
        place(el('label', { text: t, style: { font, color: colour } }, panel), left, top);
    line(text(Key.SAboutCompetition), 91, 15, 'bold 15px Arial, "Liberation Sans", sans-serif', 'rgb(255,255,128)');
    line(text(Key.SAboutTask), 136, 40, 'bold 12px Arial, "Liberation Sans", sans-serif', '#fff');
    line(text(Key.SAboutProgram), 131, 58, 'bold 16px "Arial Narrow", "Liberation Sans Narrow", Arial, sans-serif', 'rgb(255,255,192)');
    line(text(Key.SAboutVersion), 155, 84, 'bold 12px Arial, "Liberation Sans", sans-serif', '#fff');
    line(` ${version}`, 202, 84, 'bold 12px Arial, "Liberation Sans", sans-serif', '#fff');
    const link = place(el('a', { id: 'Label8', href: 'guide.html', target: '_blank', rel: 'noopener',
        text: ` ${text(Key.SAboutGuide)} `, style: { font: 'bold 15px "Arial Narrow", "Liberation Sans Narrow", Arial, sans-serif',
            color: '#000', background: 'rgb(255,255,192)', textDecoration: 'none', cursor: 'pointer' } }, panel), 51, 185);
    link.draggable = false;
    const close = () => {
        closeModal(dialog);
        dialog.remove();
    };
    const ok = place(el('button', { text: text(Key.SHide), id: 'AboutOK', onclick: close }, client), 167, 236);
    showModal(dialog, close);
    centre(dialog);
    ok.focus();
}
