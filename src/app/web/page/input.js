// The player's pointer (mouse, touch, pen), wheel and keys, handed to the game in drawable
// pixels. The game itself decides what a press and release make: a tap when both land on the
// same thing, a scroll when the pointer moved far enough in between.
import { POINTER, KEY } from './game.js';

const KEYS = new Map([
  ['Escape', KEY.back], ['BrowserBack', KEY.back],
  ['ArrowLeft', KEY.left], ['ArrowRight', KEY.right], ['ArrowUp', KEY.up], ['ArrowDown', KEY.down],
  ['Enter', KEY.activate], ['NumpadEnter', KEY.activate], [' ', KEY.activate],
  ['Tab', KEY.next],
]);

// Lines of a wheel notch, for wheels that report pixels or pages instead.
const PIXELS_PER_NOTCH = 100;

export class Input {
  constructor(canvas, game, loop, toggleFullscreen) {
    this.canvas = canvas;
    this.game = game;
    this.loop = loop;
    this.active = null;  // the one pointer the game follows; others are ignored until it ends
    const on = (type, f, options) => canvas.addEventListener(type, f, options);
    on('pointerdown', (e) => this.down(e));
    on('pointermove', (e) => this.move(e));
    on('pointerup', (e) => this.up(e));
    on('pointercancel', (e) => this.cancel(e));
    on('lostpointercapture', (e) => this.cancel(e));
    on('wheel', (e) => this.wheel(e), { passive: false });
    on('contextmenu', (e) => e.preventDefault());
    window.addEventListener('keydown', (e) => this.key(e, toggleFullscreen));
  }

  at(e) {
    const r = this.canvas.getBoundingClientRect();
    const dpr = this.loop.dpr;
    return [(e.clientX - r.left) * dpr, (e.clientY - r.top) * dpr];
  }

  send(kind, e) {
    const [x, y] = this.at(e);
    this.game.pointer(kind, x, y);
    this.loop.wake();
  }

  down(e) {
    this.loop.sound.unlock();
    if (this.active !== null || (e.pointerType === 'mouse' && e.button !== 0)) return;
    this.active = e.pointerId;
    this.canvas.setPointerCapture?.(e.pointerId);
    this.canvas.focus({ preventScroll: true });
    e.preventDefault();
    this.send(POINTER.down, e);
  }

  move(e) {
    if (e.pointerId !== this.active) return;  // a pointer passing over a still screen changes nothing
    this.send(POINTER.move, e);
  }

  up(e) {
    if (e.pointerId !== this.active) return;
    this.active = null;
    this.send(POINTER.up, e);
  }

  cancel(e) {
    if (e.pointerId !== this.active) return;
    this.active = null;
    this.send(POINTER.cancel, e);
  }

  wheel(e) {
    e.preventDefault();
    const [x, y] = this.at(e);
    let notches = -e.deltaY;
    if (e.deltaMode === 0) notches /= PIXELS_PER_NOTCH;
    else if (e.deltaMode === 1) notches /= 3;
    else notches *= 3;
    this.game.wheel(x, y, notches);
    this.loop.wake();
  }

  key(e, toggleFullscreen) {
    this.loop.sound.unlock();
    if (e.target instanceof HTMLButtonElement && (e.key === 'Enter' || e.key === ' ')) return;
    if (e.key === 'F11') {
      e.preventDefault();
      toggleFullscreen();
      return;
    }
    let code = KEYS.get(e.key);
    if (code === undefined) return;
    if (code === KEY.next && e.shiftKey) code = KEY.previous;
    // A held arrow walks on; a held Enter or Esc clicks once.
    if (e.repeat && (code === KEY.activate || code === KEY.back)) return;
    e.preventDefault();
    this.game.key(code);
    this.loop.wake();
  }
}
