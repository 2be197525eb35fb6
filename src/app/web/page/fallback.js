// What a browser without WebAssembly or WebGL2 shows instead of the game: one plain message.

export function missingFeature(canvas) {
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function')
    return 'WebAssembly';
  // A probe context of its own: the game's canvas keeps its one context for the game.
  const probe = document.createElement('canvas');
  let gl = null;
  try {
    gl = probe.getContext('webgl2');
  } catch {
    gl = null;
  }
  if (!gl) return 'WebGL2';
  gl.getExtension('WEBGL_lose_context')?.loseContext();
  if (!canvas) return 'canvas';
  return null;
}

export function showMessage(text) {
  document.getElementById('game').hidden = true;
  document.getElementById('fullscreen').hidden = true;
  document.getElementById('message-text').textContent = text;
  document.getElementById('message').hidden = false;
  document.title = 'capsort';
}
