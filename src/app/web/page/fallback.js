// What a browser without WebAssembly or WebGL2 shows instead of the game: one plain message.

// The context the game draws with: the picture is opaque, drawn whole every time it changes.
export const CONTEXT = {
  alpha: false, antialias: false, depth: false, stencil: false,
  premultipliedAlpha: false, preserveDrawingBuffer: false,
};

// { missing } naming what the browser lacks, or { gl }: the game's own WebGL2 context (made
// here, not in a probe canvas of its own: a second context costs the first picture time).
export function check(canvas) {
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function')
    return { missing: 'WebAssembly' };
  let gl = null;
  try {
    gl = canvas.getContext('webgl2', CONTEXT);
  } catch {
    gl = null;
  }
  return gl ? { gl } : { missing: 'WebGL2' };
}

export function showMessage(text) {
  document.getElementById('game').hidden = true;
  document.getElementById('fullscreen').hidden = true;
  document.getElementById('message-text').textContent = text;
  document.getElementById('message').hidden = false;
  document.title = 'capsort';
}
