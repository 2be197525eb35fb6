// The frame loop. Each turn steps the game once; the game draws only when its picture changed
// and answers how soon it wants the next turn: at the next display frame while something moves,
// else after a wait (a timer of its own, an ad on its way), or not until input comes. While the
// tab is hidden nothing runs at all, and the progress is saved before it goes.
import { placeControls } from './layout.js';

// The canvas's size in drawable pixels: CSS pixels times devicePixelRatio, so a phone's picture
// is as sharp as its screen.
export function drawableSize(canvas) {
  placeControls();  // the page laid out for its size first: the canvas may leave room for a button
  const r = canvas.getBoundingClientRect();
  const dpr = window.devicePixelRatio || 1;
  return { dpr, width: Math.max(1, Math.round(r.width * dpr)), height: Math.max(1, Math.round(r.height * dpr)) };
}

export class FrameLoop {
  constructor(game, canvas) {
    this.game = game;
    this.canvas = canvas;
    this.sound = game.page.sound;
    this.frame = 0;      // requestAnimationFrame's handle, 0 when none is asked for
    this.timer = 0;      // setTimeout's handle, 0 when none is set
    this.turns = 0;      // steps of the game
    this.hidden = document.visibilityState === 'hidden';
    this.dpr = 1;
    this.width = 0;
    this.height = 0;
    this.run = (now) => this.turn(now);
  }

  // Starts the game, and draws its first picture once `ready` (the page's fonts) has come.
  async start(ready = Promise.resolve()) {
    this.measure();
    const failed = this.game.start(this.width, this.height, this.dpr);
    if (failed) throw new Error('the game did not start');
    await ready;
    this.fit();  // the page may have changed size meanwhile
    new ResizeObserver(() => this.resized()).observe(this.canvas);
    window.addEventListener('resize', () => this.resized());
    document.addEventListener('visibilitychange', () => this.visibility());
    // A closed tab or one sent to the background of a phone: save first.
    window.addEventListener('pagehide', () => this.game.hidden());
    // The first picture is drawn at once, not a display frame later: the browser shows it with
    // the next one.
    this.hidden = document.visibilityState === 'hidden';
    if (this.hidden) this.wake();
    else this.turn(performance.now());
  }

  measure() {
    ({ dpr: this.dpr, width: this.width, height: this.height } = drawableSize(this.canvas));
  }

  // Whether the canvas changed size; the game is told.
  fit() {
    const [w, h, d] = [this.width, this.height, this.dpr];
    this.measure();
    if (w === this.width && h === this.height && d === this.dpr) return false;
    this.game.resize(this.width, this.height, this.dpr);
    return true;
  }

  resized() {
    if (this.fit()) this.wake();
  }

  visibility() {
    this.hidden = document.visibilityState === 'hidden';
    if (this.hidden) {
      this.game.hidden();
      this.sound.suspend();
      this.cancel();
    } else {
      this.sound.resume();
      this.wake();
    }
  }

  cancel() {
    if (this.frame) cancelAnimationFrame(this.frame);
    if (this.timer) clearTimeout(this.timer);
    this.frame = this.timer = 0;
  }

  // A turn at the next display frame (input came, the size changed).
  wake() {
    if (this.hidden || this.frame) return;
    if (this.timer) clearTimeout(this.timer);
    this.timer = 0;
    this.frame = requestAnimationFrame(this.run);
  }

  turn(now) {
    this.frame = 0;
    if (this.hidden) return;
    this.turns++;
    const wait = this.game.frame(now);
    if (wait < 0) return;  // still until input comes
    if (wait === 0) this.wake();
    else this.timer = setTimeout(() => { this.timer = 0; this.wake(); }, wait);
  }
}
