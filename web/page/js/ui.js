// Small helpers of the page: elements at fixed places, modal dialogs and message boxes, the
// scaling of the fixed layout to a wide browser window and the reflowed layout of a narrow one.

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

// Below the desktop window's width the page reflows instead of shrinking its text.
const DesktopWidth = 1024;

// A finger needs the reflowed layout's larger targets, whatever the screen's width.
const Touch = window.matchMedia?.('(pointer: coarse)');

export function isNarrow() {
    return window.innerWidth < DesktopWidth || Boolean(Touch?.matches);
}

/** Enter does `action` and nothing more: the same key press never reaches the control focused next. */
export function onEnter(node, action, when = () => true) {
    node.addEventListener('keydown', (event) => {
        if (event.key !== 'Enter' || !when(event)) return;
        event.preventDefault();
        action(event);
    });
}

/** The layout: the whole window scaled to the browser window (never larger than twice), or reflowed. */
export function fitStage(width, height) {
    const s = stage();
    s.dataset.width = width;
    s.dataset.height = height;
    const narrow = isNarrow();
    document.documentElement.classList.toggle('narrow', narrow);
    if (narrow) {
        for (const side of ['left', 'top', 'width', 'height']) overlay().style[side] = '';
        s.style.transform = '';
        s.style.left = '';
        s.style.top = '';
        return;
    }
    const scale = Math.min(window.innerWidth / width, window.innerHeight / height, 2);
    const left = Math.max(0, (window.innerWidth - width * scale) / 2);
    const top = Math.max(0, (window.innerHeight - height * scale) / 2);
    s.style.transform = `scale(${scale})`;
    s.style.left = `${left}px`;
    s.style.top = `${top}px`;
    // The overlay covers the browser window exactly (in the scaled stage's pixels), so that the
    // page never grows while a dialog is open.
    place(overlay(), -left / scale, -top / scale, window.innerWidth / scale, window.innerHeight / scale);
}

export function refit() {
    const s = stage();
    if (s.dataset.width) fitStage(Number(s.dataset.width), Number(s.dataset.height));
}

/** Centres a dialog within the fixed layout (a narrow page shows it as a sheet instead). */
export function centre(dialog) {
    const s = stage();
    const w = Number(s.dataset.width || window.innerWidth);
    const h = Number(s.dataset.height || window.innerHeight);
    place(dialog, Math.max(0, (w - dialog.offsetWidth) / 2), Math.max(0, (h - dialog.offsetHeight) / 2));
}

const open = [];

const Focusable = 'button, input, select, textarea, a[href], [tabindex]:not([tabindex="-1"])';

function focusables(dialog) {
    return [...dialog.querySelectorAll(Focusable)].filter((n) => !n.disabled && n.offsetParent !== null);
}

// Tab and Shift+Tab stay within the topmost dialog; Esc answers it as its Cancel would.
document.addEventListener('keydown', (event) => {
    const dialog = open[open.length - 1];
    if (!dialog) return;
    if (event.key === 'Escape' && dialog.cancel) {
        event.preventDefault();
        event.stopPropagation();
        dialog.cancel();
        return;
    }
    if (event.key !== 'Tab') return;
    const nodes = focusables(dialog);
    if (nodes.length === 0) return;
    const at = nodes.indexOf(document.activeElement);
    const next = event.shiftKey ? (at <= 0 ? nodes.length - 1 : at - 1) : (at + 1) % nodes.length;
    event.preventDefault();
    nodes[next].focus();
}, true);

/**
 * Shows a dialog over the page; every other control waits until it is closed. `cancel` is
 * what Esc does (nothing when none is given).
 */
export function showModal(dialog, cancel = null) {
    stage().appendChild(dialog);
    dialog.hidden = false;
    dialog.setAttribute('aria-modal', 'true');
    dialog.cancel = cancel;
    dialog.returnFocus = document.activeElement;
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
    const back = dialog.returnFocus;
    if (back?.isConnected && back.getClientRects().length > 0) back.focus();
    else homeFocus?.()?.focus();
}

let homeFocus = null;

/** Where the focus goes when a dialog closes and the control it came from is gone or hidden. */
export function setHomeFocus(find) {
    homeFocus = find;
}

let captions = 0;

/** A caption bar and a client area: the frame of every dialog. */
export function dialogFrame(id, caption, width, height, className = '') {
    const dialog = el('div', { id, className: `dialog ${className}`.trim(), role: 'dialog' });
    dialog.style.width = width ? `${width}px` : '';
    const bar = el('div', { className: 'caption', text: caption, id: `Caption${++captions}` }, dialog);
    dialog.setAttribute('aria-labelledby', bar.id);
    const client = el('div', { className: 'client' }, dialog);
    if (height) client.style.height = `${height}px`;
    dialog.hidden = true;
    return { dialog, bar, client };
}

/**
 * A message box with no icon and the buttons given ({label, value}); resolves with the value
 * of the button pressed. Enter presses the focused button (the first at the start), Esc the last.
 */
export function messageBox(caption, text, buttons = [{ label: 'OK', value: true }]) {
    return new Promise((resolve) => {
        const { dialog, client } = dialogFrame('MessageBox', caption, undefined, undefined, 'msg');
        dialog.setAttribute('role', 'alertdialog');
        const body = el('div', { className: 'text', text, id: `${dialog.getAttribute('aria-labelledby')}Text` }, client);
        dialog.setAttribute('aria-describedby', body.id);
        const row = el('div', { className: 'buttons' }, client);
        const finish = (value) => {
            closeModal(dialog);
            dialog.remove();
            resolve(value);
        };
        for (const b of buttons) {
            el('button', { text: b.label, onclick: () => finish(b.value) }, row);
        }
        showModal(dialog, () => finish(buttons[buttons.length - 1].value));
        centre(dialog);
        row.firstChild.focus();
    });
}

/**
 * The texts of the table in effect by number ("None" for a number without an entry), each asked
 * of the session once, when first needed.
 */
export function textsOf(session) {
    const known = new Map();
    return (n) => {
        if (!known.has(n)) known.set(n, session.text(n));
        return known.get(n);
    };
}
