// A priority list: the regulable kinds in order, top first; the selected entry moves with the
// ^ and v buttons or by dragging (mouse, pen or touch).
import { el, place } from './ui.js';

export class PriorityList {
    constructor(parent, id, left, top, width, height) {
        this.box = place(el('div', { className: 'list', id }, parent), left, top, width, height);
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
            const row = el('div', { text: this.names[kind], className: i === this.selected ? 'selected' : '' },
                this.box);
            row.dataset.kind = kind;
            row.addEventListener('pointerdown', (event) => this.startDrag(event, i));
        });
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
        const rowHeight = 15;
        const startY = event.clientY;
        const scale = this.box.getBoundingClientRect().height / this.box.offsetHeight || 1;
        let at = index;
        const moveTo = (e) => {
            const target = Math.max(0, Math.min(this.kinds.length - 1,
                index + Math.round((e.clientY - startY) / (rowHeight * scale))));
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
