// A priority list: the regulable kinds in order, top first; the selected entry moves with the
// ^ and v buttons, by dragging (mouse, pen or touch) or from the keyboard: the arrows select,
// Alt with an arrow moves the selected entry.
import { el, place } from './ui.js';

export class PriorityList {
    constructor(parent, id, left, top, width, height) {
        this.box = place(el('div', { className: 'list', id, role: 'listbox', tabIndex: 0 }, parent), left, top, width,
            height);
        this.box.addEventListener('keydown', (event) => this.key(event));
        this.kinds = [];
        this.selected = -1;
        this.names = [];
    }

    /** Entries of the kinds (indices) with their local names. */
    set(kinds, names) {
        this.kinds = [...kinds];
        this.names = names;
        this.selected = -1;
        this.render();
    }

    render() {
        this.box.replaceChildren();
        this.kinds.forEach((kind, i) => {
            const row = el('div', { text: this.names[kind], className: i === this.selected ? 'selected' : '',
                role: 'option', id: `${this.box.id}Row${i}` }, this.box);
            row.setAttribute('aria-selected', String(i === this.selected));
            row.dataset.kind = kind;
            row.addEventListener('pointerdown', (event) => this.startDrag(event, i));
        });
        if (this.selected >= 0) this.box.setAttribute('aria-activedescendant', `${this.box.id}Row${this.selected}`);
        else this.box.removeAttribute('aria-activedescendant');
    }

    key(event) {
        const delta = { ArrowUp: -1, ArrowDown: 1 }[event.key];
        if (!delta || this.kinds.length === 0) return;
        event.preventDefault();
        if (event.altKey) {
            this.move(delta);
            return;
        }
        this.selected = Math.max(0, Math.min(this.kinds.length - 1, this.selected < 0 ? 0 : this.selected + delta));
        this.render();
    }

    /** ^ and v: with nothing selected the first entry is selected first. */
    move(delta) {
        if (this.kinds.length === 0) return;
        if (this.selected < 0) this.selected = 0;
        const to = this.selected + delta;
        if (to < 0 || to >= this.kinds.length) {
            this.render();
            return;
        }
        [this.kinds[this.selected], this.kinds[to]] = [this.kinds[to], this.kinds[this.selected]];
        this.selected = to;
        this.render();
    }

    startDrag(event, index) {
        event.preventDefault();
        this.selected = index;
        this.render();
        // A row's height as shown: 15 pixels of the fixed layout scaled, or the reflowed row's.
        const rowHeight = this.box.children[index].getBoundingClientRect().height || 15;
        const startY = event.clientY;
        let at = index;
        const moveTo = (e) => {
            const target = Math.max(0, Math.min(this.kinds.length - 1,
                index + Math.round((e.clientY - startY) / rowHeight)));
            while (at !== target) this.move(target > at ? (at++, 1) : (at--, -1));
            this.box.children[at]?.classList.add('dragging');
        };
        const end = () => {
            window.removeEventListener('pointermove', moveTo);
            window.removeEventListener('pointerup', end);
            window.removeEventListener('pointercancel', end);
            this.render();
        };
        window.addEventListener('pointermove', moveTo);
        window.addEventListener('pointerup', end);
        window.addEventListener('pointercancel', end);
    }
}
