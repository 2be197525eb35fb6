// Where the page's own control, the full-screen button, goes: never over the game's picture.
// The game keeps its 9 x 16 field whole inside the canvas, with bars at the sides or above and
// below it. The button sits in the right-hand bar when that bar is wide enough for it; else
// (a portrait phone) the canvas stops short of the page's bottom edge and the button has that
// strip to itself. The bars above and below the field are the game's own: its banners go there.

const FIELD_ASPECT = 9 / 16;
// CSS pixels the button needs beside or under the picture: its 40 and a margin of 8 each side.
export const BUTTON_ROOM = 56;

// The field as the game fits it into a canvas of `w` x `h`, in the same units.
export function fieldIn(w, h) {
  const fw = Math.min(w, h * FIELD_ASPECT);
  const fh = fw / FIELD_ASPECT;
  return { x: (w - fw) / 2, y: (h - fh) / 2, w: fw, h: fh };
}

// Lays the page out for its present size; true when that changed the canvas's size.
export function placeControls() {
  const strip = (window.innerWidth - fieldIn(window.innerWidth, window.innerHeight).w) / 2 < BUTTON_ROOM;
  if (document.body.classList.contains('strip') === strip) return false;
  document.body.classList.toggle('strip', strip);
  return true;
}
