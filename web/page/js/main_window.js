// The main window: plant panels, summary panels, day and run control, the priority lists, the
// two charts and the menu. Every handler asks the session and then shows its views.
import { ChartPanel } from './chart_panel.js';
import { ExplainPanel } from './explain_panel.js';
import { BestMixDialog } from './best_mix_dialog.js';
import { aboutBox, dateDialog, PlantDataDialog, StatDialog } from './dialogs.js';
import { exportCsv, loadFile, saveCharts, saveDay } from './files.js';
import { labelledPicture, PlantPanel } from './plant_panel.js';
import { PriorityList } from './priority_list.js';
import { seasonDialog } from './season_dialog.js';
import { el, messageBox, place, setHomeFocus, textsOf } from './ui.js';
import { Settings } from './settings.js';
import * as Key from './text_keys.js';

const HourMs = 100;
// The upper chart shows the kinds in this order; the lower one storage, demand and production.
const UpperKinds = [2, 0, 5, 3, 4, 1, 6];
const LowerRows = [7, 9, 10];
const LowerColours = [0xff00ff, 0x00ffff, 0xffffff];
// Texts of the page's own accessible names.
const Names = { scale: Key.SChartScale, larger: Key.SChartLarger, smaller: Key.SChartSmaller, series: Key.SChartSeries,
    hour: Key.SChartHour, raise: Key.SRaiseOutput, lower: Key.SLowerOutput, moveUp: Key.SMoveUp,
    moveDown: Key.SMoveDown, clock: Key.SClock, menu: Key.SMenu };
const Yes = Key.SYes;
const No = Key.SNo;
const UpperTitle = Key.UpperChartText;
const LowerTitle = Key.LowerChartText;

function panel(parent, id, left, top, width, height, fontPx) {
    const p = place(el('div', { className: 'panel', id }, parent), left, top, width, height);
    p.style.fontSize = `${fontPx}px`;
    return p;
}

function figure(parent, id, left, top, width, height = 21) {
    return place(el('div', { className: 'figure-box', id }, parent), left, top, width, height);
}

function radio(parent, id, name, left, top, checked, caption) {
    const l = place(el('label', {}, parent), left, top);
    const r = el('input', { type: 'radio', name, id, checked }, l);
    const span = el('span', { text: caption }, l);
    return { input: r, caption: span };
}

export class MainWindow {
    constructor(stage, session, text, language) {
        this.session = session;
        this.text = text;
        this.language = language;
        this.timer = null;
        this.root = el('div', { id: 'window' }, stage);
        this.caption = el('div', { className: 'caption', id: 'Caption' }, this.root);
        this.buildMenu();
        this.client = el('div', { id: 'client' }, this.root);
        this.plants = [0, 1, 2, 3, 4, 5, 6].map((k) => new PlantPanel(this.client, k, {
            step: (kind, d) => this.step(kind, d),
            type: (kind, t) => this.typeOutput(kind, t),
            open: (kind, node) => this.openPlant(kind, node),
        }));
        this.buildTotals();
        this.buildDay();
        this.buildRun();
        this.buildPriorities();
        this.buildCapacity();
        this.upper = new ChartPanel(this.client, 'UpperPlot', 390, 85, true, session);
        this.lower = new ChartPanel(this.client, 'LowerPlot', 390, 362, false, session);
        this.explain = new ExplainPanel(this.client, this);
        this.explain.attach(this.upper);
        this.explain.attach(this.lower);
        for (const chart of [this.upper, this.lower]) chart.onChoose = (hour) => {
            if (this.explain.show(hour, chart)) this.explain.focusFrom(chart.graph);
        };
        this.plantDialog = new PlantDataDialog(session, text, () => this.refreshAll());
        this.plantDialog.timerRunning = () => this.timer !== null;
        this.stat = new StatDialog(session, text);
        this.acceptDrops();
        setHomeFocus(() => this.m.FileButton);
        this.onClosed = () => {};
    }

    async activate(id) {
        this.session.setContestantId(id);
        // A competition's server decides for its contestants; without one the window's rule holds.
        const allowed = document.documentElement.dataset.bestMixAllowed;
        this.m.BestMixes1.hidden =
            allowed === undefined ? !this.session.bestMixOffered() : allowed !== 'true';
        await this.setTexts();
        this.refreshAll();
        this.redrawCharts();
        this.c.Button1.focus();
    }

    /** Texts, pictures, lists and chart series in the language in effect. */
    async setTexts() {
        const { text } = this;
        this.m.FileButton.textContent = text(Key.SFileMenu);
        this.m.LoadConfig1.textContent = text(Key.SLoadMenu);
        this.m.SaveConfig1.textContent = text(Key.SSaveMenu);
        this.m.ExportCsv1.textContent = text(Key.SExportCsvMenu);
        this.m.SaveCharts1.textContent = text(Key.SExportChartsMenu);
        this.m.Statisztika1.textContent = text(Key.SStatisticsMenu);
        this.m.BestMixes1.textContent = text(Key.SBestMixMenu);
        this.m.Season1.textContent = text(Key.SeasonMenuText);
        this.m.Nvjegy1.textContent = text(Key.SAboutCaption);
        this.m.Vge1.textContent = text(Key.SExitMenu);
        for (const [key, n] of Object.entries({ Label8: Key.SCo2Production, Label9: Key.SElectricityPrice,
            Label2: Key.SAvailablePower, Label3: Key.SStorageCapacity, Label10: Key.SStatisticsCaption + 13,
            Label1: Key.SPrioritiesFor, Label5: Key.SAutocontrol, Label6: Key.SNotEnoughPower, Label7: Key.STooMuchPower,
        })) this.c[key].textContent = text(n);
        this.c.Button8.textContent = text(Key.SWinterSummerDay);
        this.c.RadioButton3.caption.textContent = text(Key.SOneDay);
        this.c.RadioButton4.caption.textContent = text(Key.SOneHour);
        this.c.CheckBox1.caption.textContent = text(Key.SRandomDay);
        this.c.Edit5.textContent = text(Key.SStopped);
        this.setNames();
        document.documentElement.lang = this.language === 1 ? 'en' : 'hu';
        const view = JSON.parse(this.session.mainView());
        this.caption.textContent = text(Key.SCompetitionCode) + view.id;
        document.title = text(Key.SWindowTitle);
        this.names = view.plants.map((p) => p.localName);
        const pictures = await Promise.all(view.plants.map((p, k) => labelledPicture(k, p.caption)));
        pictures.forEach((pic, k) => this.plants[k].setTexts(text, pic.small, this.names[k],
            { raise: text(Names.raise), lower: text(Names.lower), open: text(Key.SPlantDataCaption) }));
        this.plantDialog.pictures = pictures.map((pic) => pic.large);
        const flexible = view.plants.map((p, k) => (p.flexible ? k : -1)).filter((k) => k >= 0);
        this.up.set(flexible, this.names);
        this.down.set(flexible, this.names);
        const chartNames = { scale: text(Names.scale), larger: text(Names.larger), smaller: text(Names.smaller),
            series: text(Names.series), hour: text(Names.hour) };
        this.upper.setTexts(text(UpperTitle), chartNames);
        this.lower.setTexts(text(LowerTitle), chartNames);
        this.upper.setSeries(UpperKinds.map((k) => this.names[k]), UpperKinds.map((k) => view.plants[k].colourBgr),
            UpperKinds.map(() => 'MW'), UpperKinds);
        this.lower.setSeries([text(Key.SProduction), text(Key.SDemand), text(Key.SStorage)], LowerColours, ['MW', 'MW', 'MW'], LowerRows);
        this.c.Label17.textContent = view.date;
        this.c.Label4.textContent = text(Key.SWeekdays + 3);
        if (!this.explain.root.hidden) this.explain.fill();
        this.redrawCharts();
    }

    /** Accessible names of the controls whose label is not their own text. */
    setNames() {
        const { text, c } = this;
        const named = (node, n) => node.setAttribute('aria-label', typeof n === 'number' ? text(n) : n);
        named(this.menuBar, Names.menu);
        named(c.Edit24, Names.clock);
        named(this.up.box, `${text(Key.SPrioritiesFor)} ${text(Key.SAutocontrol)}: ${text(Key.SNotEnoughPower)}`);
        named(this.down.box, `${text(Key.SPrioritiesFor)} ${text(Key.SAutocontrol)}: ${text(Key.STooMuchPower)}`);
        for (const [id, n, list] of [['Button3', Names.moveUp, 17], ['Button5', Names.moveDown, 17],
            ['Button6', Names.moveUp, 18], ['Button7', Names.moveDown, 18]]) {
            named(c[id], `${text(list)}: ${text(n)}`);
        }
        for (const [box, label] of [['Edit1', 'Label8'], ['Edit4', 'Label9'], ['Edit7', 'Label10'], ['Edit2', 'Label2'],
            ['Edit3', 'Label3']]) {
            c[label].id = `${box}Label`;
            c[box].setAttribute('aria-labelledby', c[label].id);
        }
    }

    buildMenu() {
        const bar = el('nav', { id: 'menu' }, this.root);
        this.menuBar = bar;
        const m = {};
        const entry = (parent, id, action) => el('button', { id, type: 'button', onclick: action }, parent);
        m.File1 = el('div', { id: 'File1' }, bar);
        const file = el('button', { type: 'button', 'aria-haspopup': 'true', 'aria-expanded': 'false' }, m.File1);
        const items = el('div', { className: 'items' }, m.File1);
        const openFile = (on) => {
            m.File1.classList.toggle('open', on);
            file.setAttribute('aria-expanded', String(on));
        };
        // An item closes the menu and leaves the focus on it, where its dialog gives it back.
        const item = (id, action) => entry(items, id, () => {
            openFile(false);
            file.focus();
            action();
        });
        m.LoadConfig1 = item('LoadConfig1', () => this.load());
        m.SaveConfig1 = item('SaveConfig1', () => this.save());
        m.ExportCsv1 = item('ExportCsv1', () => this.exportCsv());
        m.SaveCharts1 = item('SaveCharts1', () => this.saveCharts());
        file.addEventListener('click', (event) => {
            openFile(!m.File1.classList.contains('open'));
            if (m.File1.classList.contains('open') && event.detail === 0) m.LoadConfig1.focus();
            event.stopPropagation();
        });
        // Esc closes the open menu and gives the focus back to it; leaving the menu closes it.
        m.File1.addEventListener('keydown', (event) => {
            if (!m.File1.classList.contains('open')) return;
            if (event.key === 'Escape') {
                openFile(false);
                file.focus();
                event.stopPropagation();
            } else if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
                const all = [...items.children];
                const at = all.indexOf(document.activeElement);
                const step = event.key === 'ArrowDown' ? 1 : all.length - 1;
                all[at < 0 ? 0 : (at + step) % all.length].focus();
                event.preventDefault();
            }
        });
        // F10 or Alt+F opens the File menu, as in a desktop program; no key reaches past a dialog.
        document.addEventListener('keydown', (event) => {
            const menuKey = event.key === 'F10' || (event.altKey && event.code === 'KeyF');
            if (!menuKey || !this.root.isConnected || !document.getElementById('overlay').hidden) return;
            event.preventDefault();
            openFile(true);
            m.LoadConfig1.focus();
        });
        m.File1.addEventListener('focusout', (event) => {
            if (!m.File1.contains(event.relatedTarget)) openFile(false);
        });
        document.addEventListener('click', () => openFile(false));
        m.Statisztika1 = entry(bar, 'Statisztika1', () => this.stat.open());
        m.BestMixes1 = entry(bar, 'BestMixes1', () => {
            this.bestMix = new BestMixDialog(this);
            this.bestMix.open();
        });
        m.Season1 = entry(bar, 'Season1', () => this.openSeason());
        m.Nvjegy1 = entry(bar, 'Nvjegy1', () => aboutBox(this.text, Settings.version));
        m.Vge1 = entry(bar, 'Vge1', () => this.close());
        m.FileButton = file;
        this.m = m;
    }

    buildTotals() {
        const c = (this.c = {});
        const p = panel(this.client, 'Panel4', 215, 3, 175, 155, 12);
        c.Label8 = place(el('label', {}, p), 8, 5);
        c.Edit1 = figure(p, 'Edit1', 8, 22, 159);
        c.Label9 = place(el('label', {}, p), 8, 49);
        c.Edit4 = figure(p, 'Edit4', 8, 66, 159);
        c.Label10 = place(el('label', {}, p), 8, 93);
        c.Edit7 = figure(p, 'Edit7', 8, 110, 159);
        c.Edit22 = figure(p, 'Edit22', 100, 131, 50, 20);
        place(el('label', { text: '%' }, p), 154, 133);
    }

    buildDay() {
        const c = this.c;
        const p = panel(this.client, 'Panel3', 215, 161, 175, 103, 12);
        c.Button8 = place(el('button', { id: 'Button8', onclick: () => this.chooseDate() }, p), 8, 6, 159, 25);
        c.RadioButton2 = radio(p, 'RadioButton2', 'month', 8, 36, true, 'Aug.');
        c.RadioButton1 = radio(p, 'RadioButton1', 'month', 62, 36, false, 'Jan.');
        c.CheckBox1 = radio(p, 'CheckBox1', '', 8, 58, true, '');
        c.CheckBox1.input.type = 'checkbox';
        c.Label17 = place(el('label', { id: 'Label17', text: '2007-08-01' }, p), 8, 80);
        c.Label4 = place(el('label', { id: 'Label4' }, p), 92, 80);
    }

    buildRun() {
        const c = this.c;
        const p = panel(this.client, 'Panel5', 215, 263, 175, 115, 12);
        c.Button1 = place(el('button', { id: 'Button1', text: 'Start', onclick: () => this.button1() }, p), 8, 6);
        c.Button2 = place(el('button', { id: 'Button2', text: 'Stop', disabled: true, onclick: () => this.button2() }, p),
            92, 6);
        c.RadioButton3 = radio(p, 'RadioButton3', 'mode', 8, 36, true, '');
        c.RadioButton4 = radio(p, 'RadioButton4', 'mode', 92, 36, false, '');
        c.Edit5 = figure(p, 'Edit5', 8, 58, 159);
        c.Edit5.classList.add('status');
        c.Edit5.style.textAlign = 'left';
        c.Edit24 = place(el('input', { type: 'text', id: 'Edit24', value: ' 00:00' }, p), 8, 83, 159, 27);
        c.Edit24.style.font = 'bold 19px Arial, "Liberation Sans", sans-serif';
    }

    buildPriorities() {
        const c = this.c;
        const p = panel(this.client, 'Panel2', 215, 379, 175, 254, 12);
        c.Label1 = place(el('label', {}, p), 8, 4);
        c.Label5 = place(el('label', {}, p), 8, 20);
        c.Label6 = place(el('label', {}, p), 8, 42);
        this.up = new PriorityList(p, 'ListBox1', 8, 60, 84, 70);
        c.Button3 = place(el('button', { id: 'Button3', text: '^', onclick: () => this.up.move(-1) }, p), 104, 62, 32, 28);
        c.Button5 = place(el('button', { id: 'Button5', text: 'v', onclick: () => this.up.move(1) }, p), 104, 98, 32, 28);
        c.Label7 = place(el('label', {}, p), 8, 142);
        this.down = new PriorityList(p, 'ListBox2', 8, 160, 84, 72);
        c.Button6 = place(el('button', { id: 'Button6', text: '^', onclick: () => this.down.move(-1) }, p), 104, 162, 32, 28);
        c.Button7 = place(el('button', { id: 'Button7', text: 'v', onclick: () => this.down.move(1) }, p), 104, 198, 32, 28);
    }

    buildCapacity() {
        const c = this.c;
        const p = panel(this.client, 'Panel1', 390, 3, 518, 73, 13);
        c.Label2 = place(el('label', {}, p), 6, 12);
        c.Edit2 = figure(p, 'Edit2', 177, 9, 76, 23);
        // The bars' places come from the session in pixels of their frames.
        const capacity = place(el('div', { className: 'capacity-bars' }, p), 259, 9, 248, 25);
        c.bars = [0, 1, 2, 3, 4, 5].map((k) => place(el('div', { id: `CapacityBar${k}` }, capacity), 0, 0, 0, 25));
        c.Label3 = place(el('label', {}, p), 6, 43);
        c.Edit3 = figure(p, 'Edit3', 177, 39, 76, 23);
        const storage = place(el('div', { className: 'storage-row' }, p), 259, 39, 248, 23);
        c.Shape5 = place(el('div', { className: 'storage-frame' }, storage), 0, 0, 189, 23);
        c.Shape6 = place(el('div', { style: { background: '#00f' } }, storage), 0, 0, 0, 23);
        c.Edit6 = figure(storage, 'Edit6', 189, 0, 59, 23);
    }

    /** The refresh that ends every change of the state. */
    refreshAll() {
        const view = JSON.parse(this.session.mainView());
        view.plants.forEach((p, k) => this.plants[k].show(p));
        const s = view.summary;
        const c = this.c;
        for (const key of ['Edit1', 'Edit2', 'Edit3', 'Edit4', 'Edit6', 'Edit7', 'Edit22']) c[key].textContent = s[key];
        s.bars.forEach((bar, k) => {
            place(c.bars[k], bar.left, 0, bar.width, 25);
            c.bars[k].style.background = bar.colour;
        });
        c.Shape5.style.width = `${s.storageFrame}px`;
        c.Shape5.style.display = s.storageFrame > 0 ? '' : 'none';
        c.Shape6.style.width = `${s.storageFill}px`;
        if (!this.plantDialog.dialog.hidden) this.plantDialog.show();
        this.view = view;
        return view;
    }

    redrawCharts() {
        this.upper.redraw();
        this.lower.redraw();
    }

    step(kind, direction) {
        if (this.session.stepUpDown(kind, direction)) this.plantChanged(kind);
    }

    typeOutput(kind, typed) {
        this.session.typeOutput(kind, typed);
        this.plantChanged(kind);
    }

    // A hand change shows the panel's own output at once; the summary waits for the next refresh.
    plantChanged(kind) {
        const view = JSON.parse(this.session.mainView());
        this.plants[kind].show(view.plants[kind]);
        if (!this.plantDialog.dialog.hidden) this.plantDialog.show();
    }

    openPlant(kind, node) {
        if (this.view?.RunStarted) return;
        const top = Math.min(node.offsetTop + 35 + 42, 680 - 510);
        this.plantDialog.open(kind, 222, Math.max(0, top));
    }

    month() {
        return this.c.RadioButton1.input.checked ? 0 : 1;
    }

    openSeason() {
        const lists = { up: this.up.kinds, down: this.down.kinds };
        return seasonDialog(this.session, this.text, lists, this.month(), (month, row) => this.runSeasonDay(month, row));
    }

    /** Sets the day as the date dialog would, without the random choice, and starts it; false while a day runs. */
    runSeasonDay(month, row) {
        if (this.timer !== null) return false;
        // A paused day gives way: Start begins the chosen day instead of continuing it.
        this.session.abandon();
        (month === 0 ? this.c.RadioButton1 : this.c.RadioButton2).input.checked = true;
        this.c.CheckBox1.input.checked = false;
        this.session.chooseDay(row);
        this.button1();
        return true;
    }

    async chooseDate() {
        const choice = await dateDialog(this.session, this.text, this.month());
        if (choice === null) return;
        if (choice < 0) {
            this.c.CheckBox1.input.checked = true;
            return;
        }
        this.c.CheckBox1.input.checked = false;
        this.session.chooseDay(choice);
        const [date, weekday] = JSON.parse(this.session.dateList(this.month()))[choice];
        this.c.Label17.textContent = date;
        this.c.Label4.textContent = weekday;
    }

    button1() {
        if (this.session.canContinue()) {
            this.startTimer();
            this.session.resume();
            return;
        }
        this.session.start(this.up.kinds, this.down.kinds, this.month(), this.c.CheckBox1.input.checked);
        const view = this.refreshAll();
        this.c.Edit24.value = view.clock;
        this.c.Edit5.textContent = this.text(Key.SRunning);
        this.c.Label17.textContent = view.date;
        this.c.Label4.textContent = view.weekday;
        this.startTimer();
        this.refreshAll();
    }

    startTimer() {
        this.timer = setInterval(() => this.tick(), HourMs);
        this.handOver(this.c.Button1, this.c.Button2);
    }

    /** Enables `to` (disabling `from` unless told); the focus on `from` (or on nothing) moves to `to`. */
    handOver(from, to, disable = true) {
        const focused = document.activeElement;
        const moves = focused === from || focused === document.body || focused === null;
        if (disable) from.disabled = true;
        to.disabled = false;
        if (moves) to.focus();
    }

    stopTimer() {
        clearInterval(this.timer);
        this.timer = null;
    }

    tick() {
        const hour = Math.floor(this.view.SimMinute / 60);
        this.c.Edit24.value = this.view.clock;
        const outcome = this.session.tick(this.c.RadioButton4.input.checked);
        this.upper.setHour(hour);
        this.lower.setHour(hour);
        if (outcome === 1) {
            this.stopTimer();
            this.c.Button1.textContent = this.text(Key.SContinue);
            // Paused after an hour: Stop stays usable, Continue is what comes next.
            this.handOver(this.c.Button2, this.c.Button1, false);
        } else if (outcome === 2) {
            this.stopTimer();
            this.afterStop();
        }
        this.refreshAll();
        this.redrawCharts();
        this.explain.follow(hour);
    }

    button2() {
        this.stopTimer();
        this.session.stop();
        this.afterStop();
        this.refreshAll();
    }

    afterStop() {
        this.handOver(this.c.Button2, this.c.Button1);
        this.c.Edit5.textContent = this.text(Key.SStopped);
        this.c.Button1.textContent = JSON.parse(this.session.mainView()).RunPaused ? this.text(Key.SContinue) : 'Start';
    }

    /** A loaded file of another language: every text again in that language. */
    async reloadLanguage(language) {
        this.language = language;
        this.text = textsOf(this.session);
        this.plantDialog.text = this.text;
        this.stat.text = this.text;
        await this.setTexts();
    }

    /** Runs the rest of the day at once (for tests and impatient users): the same ticks. */
    finishDay() {
        while (this.timer !== null) this.tick();
    }

    save() {
        return saveDay(this);
    }

    exportCsv() {
        return exportCsv(this);
    }

    saveCharts() {
        return saveCharts(this);
    }

    load(file) {
        return loadFile(this, file);
    }

    acceptDrops() {
        const target = this.client;
        target.addEventListener('dragover', (event) => {
            event.preventDefault();
            target.classList.add('dropping');
        });
        target.addEventListener('dragleave', () => target.classList.remove('dropping'));
        target.addEventListener('drop', (event) => {
            event.preventDefault();
            target.classList.remove('dropping');
            const file = event.dataTransfer?.files?.[0];
            if (file) this.load(file);
        });
    }

    async close() {
        const yes = await messageBox(this.text(Key.SConfirmationCaption), this.text(Key.SEverythingSaved),
            [{ label: this.text(Yes), value: true }, { label: this.text(No), value: false }]);
        if (!yes) return;
        this.stopTimer();
        this.explain.close();
        this.root.remove();
        this.plantDialog.dialog.remove();
        document.title = '';
        this.onClosed();
    }
}
