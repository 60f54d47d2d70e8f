// In-page dialogs over the game (one at a time, the newest on top) and the parental gate that
// stands before anything that leaves the game: a multiplication a young child cannot yet do,
// answered on a keypad; two wrong answers lock the gate for a minute.

const LOCKOUT_MS = 60 * 1000;

export class Dialogs {
  constructor(root, log) {
    this.root = root;
    this.log = log;
    this.open = [];
    this.lockedUntil = 0;
  }

  get isOpen() { return this.open.length > 0; }

  /** A key for the top dialog (the gate takes digits, Backspace and Enter); true when taken. */
  handleKey(e) {
    const top = this.open[this.open.length - 1];
    return !!(top && top.onKey && top.onKey(e));
  }

  /** Closes the top dialog as its last button would (Escape, the back button). */
  dismissTop() {
    const top = this.open[this.open.length - 1];
    if (top) top.dismiss();
  }

  /** A card with a title, a text and buttons; resolves with the chosen button's index. */
  ask(title, text, buttons, cancelIndex = buttons.length - 1, extra = null) {
    return new Promise((resolve) => {
      const overlay = document.createElement('div');
      overlay.className = 'zw-dialog';
      overlay.setAttribute('role', 'dialog');
      overlay.setAttribute('aria-modal', 'true');
      const card = document.createElement('div');
      card.className = 'zw-card';
      const h = document.createElement('h1');
      h.textContent = title;
      const p = document.createElement('p');
      p.textContent = text;
      card.append(h, p);
      if (extra) card.append(extra.element);
      const entry = {
        dismiss: () => finish(cancelIndex),
        onKey: extra && extra.onKey,
      };
      const row = document.createElement('div');
      const finish = (i) => {
        const at = this.open.indexOf(entry);
        if (at < 0) return;
        this.open.splice(at, 1);
        overlay.remove();
        resolve(i);
      };
      entry.finish = finish;
      buttons.forEach((label, i) => {
        const b = document.createElement('button');
        b.type = 'button';
        b.textContent = label;
        b.dataset.index = String(i);
        if (i === cancelIndex && buttons.length > 1) b.className = 'zw-secondary';
        b.addEventListener('click', () => {
          if (extra && extra.onButton && extra.onButton(i, finish) === false) return;
          finish(i);
        });
        row.append(b);
      });
      card.append(row);
      overlay.append(card);
      // Touches on the dim background go nowhere (not to the game underneath).
      overlay.addEventListener('touchstart', (e) => { if (e.target === overlay) e.preventDefault(); }, { passive: false });
      this.open.push(entry);
      this.root.append(overlay);
      const first = row.querySelector('button');
      if (first) first.focus({ preventScroll: true });
    });
  }

  inform(title, text) {
    return this.ask(title, text, ['OK'], 0);
  }

  /**
   * Asks a grown-up. Resolves true only for the right answer, in the click handler's turn, so
   * what follows still counts as the user's gesture (sharing, a new tab).
   */
  gate(purpose) {
    const now = Date.now();
    if (now < this.lockedUntil) {
      const seconds = Math.ceil((this.lockedUntil - now) / 1000);
      return this.inform('Ask a grown-up', `Too many wrong answers. Try again in ${seconds} s.`).then(() => false);
    }
    const a = 3 + Math.floor(Math.random() * 7);
    const b = 3 + Math.floor(Math.random() * 7);
    let typed = '';
    let wrong = 0;
    const element = document.createElement('div');
    const answer = document.createElement('div');
    answer.className = 'zw-answer';
    answer.setAttribute('aria-live', 'polite');
    const note = document.createElement('p');
    note.className = 'zw-note';
    const keypad = document.createElement('div');
    keypad.className = 'zw-keypad';
    const keys = ['1', '2', '3', '4', '5', '6', '7', '8', '9', '\u232b', '0', ''];
    const press = (k) => {
      if (k === 'del') typed = typed.slice(0, -1);
      else if (typed.length < 3) typed += k;
      answer.textContent = typed;
    };
    for (const k of keys) {
      const key = document.createElement('button');
      key.type = 'button';
      key.textContent = k;
      key.disabled = k === '';
      key.dataset.key = k === '\u232b' ? 'del' : k;
      key.addEventListener('click', () => press(key.dataset.key));
      keypad.append(key);
    }
    element.append(answer, note, keypad);
    const text = `Grown-ups only: ${purpose}.\n\nWhat is ${a} \u00d7 ${b}?`;
    return new Promise((resolve) => {
      const onButton = (i, finish) => {
        if (i !== 0) {
          this.log('web: parental gate not passed');
          resolve(false);
          return true;
        }
        if (typed !== '' && Number(typed) === a * b) {
          this.log('web: parental gate passed');
          finish(0);
          resolve(true);
          return false;
        }
        wrong += 1;
        typed = '';
        answer.textContent = '';
        if (wrong >= 2) {
          this.lockedUntil = Date.now() + LOCKOUT_MS;
          this.log('web: parental gate locked after two wrong answers');
          finish(1);
          resolve(false);
          return false;
        }
        note.textContent = 'Not quite. One more try.';
        return false;
      };
      // On a keyboard: digits, Backspace to correct (not the back key here), Enter for OK.
      const onKey = (e) => {
        if (e.type === 'keydown' && /^[0-9]$/.test(e.key)) press(e.key);
        else if (e.type === 'keydown' && e.key === 'Backspace') press('del');
        else if (e.type === 'keydown' && e.key === 'Enter') element.closest('.zw-card').querySelector('button[data-index="0"]').click();
        else return e.key === 'Backspace' || e.key === 'Enter' || /^[0-9]$/.test(e.key);
        return true;
      };
      this.ask('Ask a grown-up', text, ['OK', 'Cancel'], 1, { element, onButton, onKey })
        .then((i) => { if (i === 1) resolve(false); });
    });
  }
}
