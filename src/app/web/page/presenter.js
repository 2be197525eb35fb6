// Presents what the game draws: triangles with a colour per corner, from one texture at a time.
// Textures hold the game's pictures as 32-bit ARGB words (bytes B, G, R, A in memory), uploaded
// as they are and read back in that order by the shader, sampled at the nearest pixel, with
// straight alpha blended as the desktop blends it.

const VERTEX = `#version 300 es
layout(location = 0) in vec2 position;
layout(location = 1) in vec4 colour;
layout(location = 2) in vec2 uv;
uniform vec2 size;
out vec4 v_colour;
out vec2 v_uv;
void main() {
  v_colour = colour;
  v_uv = uv;
  gl_Position = vec4(position.x / size.x * 2.0 - 1.0, 1.0 - position.y / size.y * 2.0, 0.0, 1.0);
}`;

const FRAGMENT = `#version 300 es
precision mediump float;
uniform sampler2D picture;
in vec4 v_colour;
in vec2 v_uv;
out vec4 colour;
void main() {
  colour = texture(picture, v_uv).bgra * v_colour;
}`;

// One vertex: x, y as floats, r, g, b, a as bytes, u, v as floats.
export const VERTEX_BYTES = 20;

export class Presenter {
  // `gl`: the canvas's WebGL2 context (fallback.js makes it).
  constructor(canvas, gl) {
    this.canvas = canvas;
    this.gl = gl;
    this.textures = new Map();
    this.frames = 0;       // pictures presented since the page started
    this.drawCalls = 0;
    this.program = this.link(VERTEX, FRAGMENT);
    this.sizeAt = gl.getUniformLocation(this.program, 'size');
    gl.useProgram(this.program);
    gl.uniform1i(gl.getUniformLocation(this.program, 'picture'), 0);
    this.vao = gl.createVertexArray();
    gl.bindVertexArray(this.vao);
    this.vertices = gl.createBuffer();
    this.indices = gl.createBuffer();
    gl.bindBuffer(gl.ARRAY_BUFFER, this.vertices);
    gl.bindBuffer(gl.ELEMENT_ARRAY_BUFFER, this.indices);
    gl.enableVertexAttribArray(0);
    gl.vertexAttribPointer(0, 2, gl.FLOAT, false, VERTEX_BYTES, 0);
    gl.enableVertexAttribArray(1);
    gl.vertexAttribPointer(1, 4, gl.UNSIGNED_BYTE, true, VERTEX_BYTES, 8);
    gl.enableVertexAttribArray(2);
    gl.vertexAttribPointer(2, 2, gl.FLOAT, false, VERTEX_BYTES, 12);
    gl.enable(gl.BLEND);
    gl.blendFuncSeparate(gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA, gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
    gl.pixelStorei(gl.UNPACK_ALIGNMENT, 4);
    // Texture 0: one white pixel, for plain fills.
    this.texture(0, 1, 1);
    this.upload(0, 0, 0, 1, 1, new Uint8Array([255, 255, 255, 255]));
    canvas.addEventListener('webglcontextlost', (e) => e.preventDefault());
  }

  link(vs, fs) {
    const gl = this.gl;
    const program = gl.createProgram();
    for (const [type, text] of [[gl.VERTEX_SHADER, vs], [gl.FRAGMENT_SHADER, fs]]) {
      const s = gl.createShader(type);
      gl.shaderSource(s, text);
      gl.compileShader(s);
      if (!gl.getShaderParameter(s, gl.COMPILE_STATUS)) throw new Error(gl.getShaderInfoLog(s));
      gl.attachShader(program, s);
    }
    gl.linkProgram(program);
    if (!gl.getProgramParameter(program, gl.LINK_STATUS)) throw new Error(gl.getProgramInfoLog(program));
    return program;
  }

  // Makes texture `id` `w` x `h` (clear), replacing one of that id.
  texture(id, w, h) {
    const gl = this.gl;
    let t = this.textures.get(id);
    if (!t) {
      t = gl.createTexture();
      this.textures.set(id, t);
    }
    gl.bindTexture(gl.TEXTURE_2D, t);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA8, w, h, 0, gl.RGBA, gl.UNSIGNED_BYTE, null);
  }

  // Pixels (bytes, `w` x `h`, rows back to back) into part of texture `id`.
  upload(id, x, y, w, h, bytes) {
    const gl = this.gl;
    const t = this.textures.get(id);
    if (!t) return;
    gl.bindTexture(gl.TEXTURE_2D, t);
    gl.texSubImage2D(gl.TEXTURE_2D, 0, x, y, w, h, gl.RGBA, gl.UNSIGNED_BYTE, bytes);
  }

  forget(id) {
    const t = this.textures.get(id);
    if (t && id !== 0) {
      this.gl.deleteTexture(t);
      this.textures.delete(id);
    }
  }

  // A new picture of `w` x `h` drawable pixels, cleared to one colour.
  begin(w, h, r, g, b) {
    const gl = this.gl;
    if (this.canvas.width !== w || this.canvas.height !== h) {
      this.canvas.width = w;
      this.canvas.height = h;
    }
    gl.viewport(0, 0, w, h);
    gl.useProgram(this.program);
    gl.uniform2f(this.sizeAt, w, h);
    gl.clearColor(r / 255, g / 255, b / 255, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
  }

  // Triangles: `vertices` as VERTEX_BYTES each, `indices` as 32-bit numbers into them; blended
  // over what is there, or (blend false) replacing it.
  draw(id, blend, vertices, indices) {
    const gl = this.gl;
    if (blend) gl.enable(gl.BLEND);
    else gl.disable(gl.BLEND);
    gl.bindTexture(gl.TEXTURE_2D, this.textures.get(id) ?? this.textures.get(0));
    gl.bindBuffer(gl.ARRAY_BUFFER, this.vertices);
    gl.bufferData(gl.ARRAY_BUFFER, vertices, gl.STREAM_DRAW);
    gl.bufferData(gl.ELEMENT_ARRAY_BUFFER, indices, gl.STREAM_DRAW);
    gl.drawElements(gl.TRIANGLES, indices.length, gl.UNSIGNED_INT, 0);
    this.drawCalls++;
  }

  // The picture is done; the browser shows it when the frame ends.
  end() {
    this.frames++;
    if (this.frames === 1) this.firstFrameAt = performance.now();  // since the page was asked for
  }
}
