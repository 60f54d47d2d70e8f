// In-page dialogs over the game (one at a time, the newest on top) and the parental gate that
// stands before anything that leaves the game: a multiplication a young child cannot yet do,
// answered on a keypad; two wrong answers lock the gate for a minute. The gate's rule comes
// from the game (`gateRule`, set once the game runs).

export class Dialogs {
  constructor(root, log) {
    this.root = root;
    this.log = log;
    this.open = [];
    this.gateRule = null;
    this.onOpen = null;  // a dialog comes up: the game's fingers are taken from it
    // A focus ring only for someone using keys: a finger or the mouse takes it away. Kept by
    // hand, as browsers before :focus-visible (Safari 15.3) would ring every focused button.
    const html = document.documentElement;
    window.addEventListener('keydown', () => html.classList.add('zw-keys'), true);
    for (const type of ['mousedown', 'touchstart', 'pointerdown']) {
      window.addEventListener(type, () => html.classList.remove('zw-keys'), { capture: true, passive: true });
    }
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

  /**
   * A card with a title, a text and buttons; resolves with the chosen button's index. The
   * `prominent` button is drawn bright and has the focus; `cancelIndex` is what Escape and the
   * back button choose.
   */
  ask(title, text, buttons, cancelIndex = buttons.length - 1, extra = null, prominent = 0) {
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
      buttons.forEach((label, i) => {
        const b = document.createElement('button');
        b.type = 'button';
        b.textContent = label;
        b.dataset.index = String(i);
        if (i === cancelIndex) b.dataset.cancel = '';
        if (i !== prominent) b.className = 'zw-secondary';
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
      if (this.onOpen) this.onOpen();
      const bright = row.querySelector(`button[data-index="${prominent}"]`);
      if (bright) bright.focus({ preventScroll: true });
    });
  }

  inform(title, text) {
    return this.ask(title, text, ['OK'], 0);
  }

  /**
   * Asks a grown-up. The rule is the game's own (every player asks alike: the answer to a
   * multiplication, a new question after a wrong answer, locked for a while after two); this
   * draws it. Resolves true only for the right answer, in the click handler's turn, so what
   * follows still counts as the user's gesture (sharing, a new tab).
   */
  gate(purpose) {
    const rule = this.gateRule;
    if (!rule) return Promise.resolve(false);
    rule.begin();
    const element = document.createElement('div');
    const question = document.createElement('p');
    question.className = 'zw-question';
    const answer = document.createElement('div');
    answer.className = 'zw-answer';
    answer.setAttribute('aria-live', 'polite');
    const note = document.createElement('p');
    note.className = 'zw-note';
    note.setAttribute('aria-live', 'polite');
    const keypad = document.createElement('div');
    keypad.className = 'zw-keypad';
    for (const k of ['1', '2', '3', '4', '5', '6', '7', '8', '9', '\u232b', '0', '']) {
      const key = document.createElement('button');
      key.type = 'button';
      key.textContent = k;
      key.disabled = k === '';
      key.dataset.key = k === '\u232b' ? 'del' : k;
      key.addEventListener('click', () => press(key.dataset.key));
      keypad.append(key);
    }
    element.className = 'zw-gate-body';
    element.append(question, answer, note, keypad);
    let ok = null;
    let cancel = null;
    // Shows the check as it stands; a lock that has run out brings a question again.
    const render = () => {
      if (rule.state() === 'locked') rule.begin();
      const locked = rule.state() === 'locked';
      question.hidden = answer.hidden = keypad.hidden = locked;
      question.textContent = locked ? '' : rule.question();
      answer.textContent = rule.typed();
      note.textContent = rule.note();
      if (cancel) cancel.hidden = locked;
      return locked;
    };
    const press = (k) => {
      if (k === 'del') rule.erase();
      else rule.type(Number(k));
      render();
    };
    return new Promise((resolve) => {
      let passed = false;
      // OK answers; on the lock's note it closes the check, as Cancel does.
      const onButton = (i, finish) => {
        if (i !== 0 || render()) return true;
        if (rule.typed() === '') return false;
        const state = rule.submit();
        if (state === 'passed') {
          passed = true;
          this.log('web: parental gate passed');
          finish(0);
          resolve(true);
          return false;
        }
        this.log(state === 'locked' ? 'web: parental gate: wrong again, locked' : 'web: parental gate: wrong answer');
        render();
        return false;
      };
      // On a keyboard: digits, Backspace to correct (the back key while locked), Enter for OK.
      const onKey = (e) => {
        const digit = /^[0-9]$/.test(e.key);
        const taken = digit || e.key === 'Enter' || (e.key === 'Backspace' && !render());
        if (!taken || e.type !== 'keydown') return taken;
        if (digit) press(e.key);
        else if (e.key === 'Backspace') press('del');
        else ok.click();
        return true;
      };
      const shown = this.ask('Ask a grown-up', `Grown-ups only: ${purpose}.`, ['OK', 'Cancel'], 1, { element, onButton, onKey });
      const card = element.closest('.zw-card');
      card.classList.add('zw-gate');
      ok = card.querySelector('button[data-index="0"]');
      cancel = card.querySelector('button[data-index="1"]');
      render();
      // The lock's note counts down while it is on show.
      const ticking = setInterval(render, 250);
      shown.then(() => {
        clearInterval(ticking);
        if (passed) return;
        this.log('web: parental gate not passed');
        resolve(false);
      });
    });
  }
}
