// One plant panel: the kind's picture with its caption, the colour swatch, units, highest
// output and current output with the up-down control (typed for the Gas kind).
import { el, onEnter, place } from './ui.js';
import * as Key from './text_keys.js';

const PictureNames = ['coal', 'gas', 'nuclear', 'wind', 'solar', 'hydro', 'storage'];

/** The kind's picture with its caption written over the bottom strip, as the window labels it. */
export async function labelledPicture(kind, caption) {
    const image = new Image();
    image.src = `pictures/${PictureNames[kind]}.png`;
    await image.decode();
    const big = el('canvas', { width: image.width, height: image.height });
    const g = big.getContext('2d');
    g.drawImage(image, 0, 0);
    const [r, gr, b] = g.getImageData(10, 10, 1, 1).data;
    g.fillStyle = `rgb(${r},${gr},${b})`;
    g.fillRect(10, 320, 390, 80);
    g.font = 'bold 48px Arial, "Liberation Sans", sans-serif';
    g.textBaseline = 'top';
    g.fillStyle = kind === 6 ? '#0000ff' : '#ffffff';
    g.fillText(caption, Math.floor((big.width - g.measureText(caption).width) / 2), 330);
    const small = el('canvas', { width: 90, height: 90 });
    const s = small.getContext('2d');
    s.imageSmoothingQuality = 'high';
    s.drawImage(big, 0, 0, 90, 90);
    return { small: small.toDataURL(), large: big.toDataURL() };
}

export class PlantPanel {
    constructor(parent, kind, actions) {
        this.kind = kind;
        this.actions = actions;
        const root = el('div', { className: 'plant', id: `Plant${kind}`, role: 'group' }, parent);
        place(root, 2, kind * 91 + 1);
        this.root = root;
        // The picture opens the plant data dialog: by mouse, by touch, and by Enter or Space.
        this.picture = el('img', { alt: '', draggable: false, tabIndex: 0, role: 'button' }, root);
        this.picture.addEventListener('keydown', (event) => {
            if (event.key !== 'Enter' && event.key !== ' ') return;
            event.preventDefault();
            actions.open(kind, root);
        });
        this.swatch = el('div', { className: 'swatch' }, root);
        const info = el('div', { className: 'info' }, root);
        const field = (name, left, top, width, height) => {
            const label = el('label', { className: `${name}-label`, id: `Plant${kind}${name}` }, info);
            const input = el('input', { type: 'text', readOnly: true, value: '0', className: name }, info);
            input.setAttribute('aria-labelledby', `Plant${kind} ${label.id}`);
            place(input, left, top, width, height);
            return [label, input];
        };
        [this.unitsLabel, this.units] = field('units', 65, 3, 46);
        [this.maxLabel, this.max] = field('max', 65, 27, 46);
        [this.outputLabel, this.output] = field('output', 13, 63, 82, 20);
        place(this.unitsLabel, 5, 10);
        place(this.maxLabel, 5, 30).textContent = 'Max.GW:';
        place(this.outputLabel, 21, 49);
        this.upDown = place(el('div', { className: 'updown' }, info), 97, 62);
        this.raise = el('button', { text: '▲', onclick: () => actions.step(kind, 1) }, this.upDown);
        this.lower = el('button', { text: '▼', onclick: () => actions.step(kind, -1) }, this.upDown);
        // A click on the picture, the swatch or the coloured area opens the plant data dialog.
        for (const part of [this.picture, this.swatch, info]) {
            part.addEventListener('click', (event) => {
                if (event.target === part) actions.open(kind, root);
            });
        }
        this.output.addEventListener('click', () => this.output.select());
        this.output.addEventListener('change', () => actions.type(kind, this.output.value));
        onEnter(this.output, () => actions.type(kind, this.output.value));
    }

    /** Texts in the language in effect; `names` are the accessible names of the picture and the arrows. */
    setTexts(text, picture, name, names) {
        this.unitsLabel.textContent = text(Key.SUnitsLabel);
        this.outputLabel.textContent = text(Key.SOutputLabel);
        this.picture.src = picture;
        this.root.setAttribute('aria-label', name);
        this.picture.setAttribute('aria-label', `${name}: ${names.open}`);
        this.raise.setAttribute('aria-label', `${name}: ${names.raise}`);
        this.lower.setAttribute('aria-label', `${name}: ${names.lower}`);
    }

    show(view) {
        this.swatch.style.background = view.colour;
        this.units.value = view.units;
        this.max.value = view.pmax;
        if (document.activeElement !== this.output) this.output.value = view.output;
        this.output.readOnly = !view.typed;
        this.upDown.hidden = !view.upDown;
        this.output.style.textAlign = 'left';
    }
}
