// Starts the game: checks what the browser offers, loads the data and capsort.wasm from this
// page's own folder, and hands the canvas, input, sound and storage to it.
import { check, showMessage } from './fallback.js';
import { Presenter } from './presenter.js';
import { TextRaster } from './text.js';
import { Sound } from './sound.js';
import { PageStorage, EventLog } from './storage.js';
import { Network } from './network.js';
import { Game } from './game.js';
import { Input } from './input.js';
import { FrameLoop, drawableSize } from './loop.js';

const canvas = document.getElementById('game');
const notice = document.getElementById('notice');

let told = '';
function tell(text) {
  told = text;
  notice.textContent = text;
  notice.hidden = false;
  document.title = `capsort: ${text}`;  // kept for the session, as the desktop keeps it in its title
}

async function start() {
  // The drawing buffer gets the canvas's size before the context is made: resized after, the
  // first picture would wait for a new one.
  const size = drawableSize(canvas);
  canvas.width = size.width;
  canvas.height = size.height;
  performance.mark('capsort-script');  // the page's script runs
  const { missing, gl } = check(canvas);
  performance.mark('capsort-context');  // its WebGL2 context is made
  if (missing) {
    showMessage(`This browser cannot run capsort: it offers no ${missing}. ` +
                'A current Chrome, Firefox, Safari or Edge plays it, on a phone too.');
    return;
  }
  const presenter = new Presenter(canvas, gl);
  const storage = new PageStorage('capsort');
  const game = new Game({
    presenter,
    text: new TextRaster(),
    sound: new Sound(),
    storage,
    events: new EventLog(storage),
    network: new Network(),
    tell,
    fullscreen: () => toggleFullscreen(),
  });
  performance.mark('capsort-modules');  // the page's scripts are in
  // The game starts without its fonts; its first picture waits for them.
  const fonts = game.page.text.load('fonts/').then(() => performance.mark('capsort-fonts'));
  try {
    await game.load('capsort.wasm', 'data.json', window.capsortBoot ?? {});
    performance.mark('capsort-loaded');  // module compiled and started, data in
  } catch (e) {
    showMessage(`capsort could not start: ${e.message}`);
    return;
  }
  const loop = new FrameLoop(game, canvas);
  try {
    await loop.start(fonts);
  } catch (e) {
    // Bad data: the game said which file and field in the line it told.
    showMessage(`capsort could not start: ${told || e.message}`);
    return;
  }
  new Input(canvas, game, loop, () => toggleFullscreen());
  document.getElementById('fullscreen').addEventListener('click', () => toggleFullscreen());
  window.capsort = { game, loop };  // for the page's tests and for curious players' consoles
}

function toggleFullscreen() {
  if (document.fullscreenElement) document.exitFullscreen?.().catch(() => {});
  else document.documentElement.requestFullscreen?.().catch(() => {});
}

start();
