// Small helpers of the page: elements at fixed places, modal dialogs and message boxes, and
// the scaling of the fixed layout to the browser window.

export function el(tag, props = {}, parent = null) {
    const node = document.createElement(tag);
    for (const [key, value] of Object.entries(props)) {
        if (key === 'style') Object.assign(node.style, value);
        else if (key === 'text') node.textContent = value;
        else if (key in node) node[key] = value;
        else node.setAttribute(key, value);
    }
    if (parent) parent.appendChild(node);
    return node;
}

/** Places an element at (left, top) with an optional size, in pixels of the fixed layout. */
export function place(node, left, top, width, height) {
    node.style.left = `${left}px`;
    node.style.top = `${top}px`;
    if (width !== undefined) node.style.width = `${width}px`;
    if (height !== undefined) node.style.height = `${height}px`;
    return node;
}

const stage = () => document.getElementById('stage');
const overlay = () => document.getElementById('overlay');

/** The layout scale: the whole window fits the browser window, never larger than twice. */
export function fitStage(width, height) {
    const scale = Math.min(window.innerWidth / width, window.innerHeight / height, 2);
    const s = stage();
    s.style.transform = `scale(${scale})`;
    s.style.left = `${Math.max(0, (window.innerWidth - width * scale) / 2)}px`;
    s.style.top = `${Math.max(0, (window.innerHeight - height * scale) / 2)}px`;
    s.dataset.width = width;
    s.dataset.height = height;
}

export function refit() {
    const s = stage();
    if (s.dataset.width) fitStage(Number(s.dataset.width), Number(s.dataset.height));
}

/** Centres a dialog within the fixed layout. */
export function centre(dialog) {
    const s = stage();
    const w = Number(s.dataset.width || window.innerWidth);
    const h = Number(s.dataset.height || window.innerHeight);
    place(dialog, Math.max(0, (w - dialog.offsetWidth) / 2), Math.max(0, (h - dialog.offsetHeight) / 2));
}

const open = [];

/** Shows a dialog over the page; every other control waits until it is closed. */
export function showModal(dialog) {
    stage().appendChild(dialog);
    dialog.hidden = false;
    open.push(dialog);
    overlay().hidden = false;
    dialog.style.zIndex = String(10 + open.length);
    if (!dialog.style.left) centre(dialog);
}

export function closeModal(dialog) {
    const at = open.indexOf(dialog);
    if (at >= 0) open.splice(at, 1);
    dialog.hidden = true;
    overlay().hidden = open.length === 0;
}

/** A caption bar and a client area: the frame of every dialog. */
export function dialogFrame(id, caption, width, height, className = '') {
    const dialog = el('div', { id, className: `dialog ${className}`.trim() });
    dialog.style.width = `${width}px`;
    const bar = el('div', { className: 'caption', text: caption }, dialog);
    const client = el('div', { className: 'client' }, dialog);
    if (height) client.style.height = `${height}px`;
    dialog.hidden = true;
    return { dialog, bar, client };
}

/**
 * A message box with no icon and the buttons given ({label, value}); resolves with the value
 * of the button pressed. Enter presses the first button, Esc the last.
 */
export function messageBox(caption, text, buttons = [{ label: 'OK', value: true }]) {
    return new Promise((resolve) => {
        const { dialog, client } = dialogFrame('MessageBox', caption, undefined, undefined, 'msg');
        el('div', { className: 'text', text }, client);
        const row = el('div', { className: 'buttons' }, client);
        const finish = (value) => {
            document.removeEventListener('keydown', keys, true);
            closeModal(dialog);
            dialog.remove();
            resolve(value);
        };
        const keys = (event) => {
            if (event.key === 'Enter') finish(buttons[0].value);
            else if (event.key === 'Escape') finish(buttons[buttons.length - 1].value);
            else return;
            event.preventDefault();
            event.stopPropagation();
        };
        for (const b of buttons) {
            el('button', { text: b.label, onclick: () => finish(b.value) }, row);
        }
        document.addEventListener('keydown', keys, true);
        showModal(dialog);
        centre(dialog);
        row.firstChild.focus();
    });
}

/** Every text of the table in effect by number; "None" for a number without an entry. */
export function textsOf(session) {
    const table = JSON.parse(session.strings());
    return (n) => table[String(n)] ?? 'None';
}
