// Presents what the game draws: triangles with a colour per corner, from one texture at a time.
// Textures hold the game's pictures as 32-bit ARGB words (bytes B, G, R, A in memory), uploaded
// as they are and read back in that order by the shader, sampled at the nearest pixel, with
// straight alpha blended as the desktop blends it.
//
// A target is a texture the game also draws into (the still part of the picture, a scrolled
// list's rows), through a framebuffer of its own. Drawn into, the picture's rows go top first
// and its bytes B, G, R, A, as an uploaded picture's: copied back it reads like any texture, and
// what the blend does to each channel is the same.

const VERTEX = `#version 300 es
layout(location = 0) in vec2 position;
layout(location = 1) in vec4 colour;
layout(location = 2) in vec2 uv;
uniform vec4 place;  // pixels to clip space: x, y scaled by place.xy, moved by place.zw
out vec4 v_colour;
out vec2 v_uv;
void main() {
  v_colour = colour;
  v_uv = uv;
  gl_Position = vec4(position * place.xy + place.zw, 0.0, 1.0);
}`;

// High precision: a layer as tall as a phone's screen (2532 pixels) is read texel for texel,
// which half floats cannot address.
const FRAGMENT = `#version 300 es
precision highp float;
uniform sampler2D picture;
uniform bool into_target;
in vec4 v_colour;
in vec2 v_uv;
out vec4 colour;
void main() {
  vec4 c = texture(picture, v_uv).bgra * v_colour;
  colour = into_target ? c.bgra : c;
}`;

// One vertex: x, y as floats, r, g, b, a as bytes, u, v as floats.
export const VERTEX_BYTES = 20;

export class Presenter {
  // `gl`: the canvas's WebGL2 context (fallback.js makes it).
  constructor(canvas, gl) {
    this.canvas = canvas;
    this.gl = gl;
    this.textures = new Map();  // id -> { texture, w, h, framebuffer (a target's) }
    this.frames = 0;       // pictures presented since the page started
    this.drawCalls = 0;
    this.targetPictures = 0;  // times a target was drawn into
    this.targetCopies = 0;    // draws from a target
    this.into = 0;            // the target being drawn into; 0: the canvas
    this.lost = false;        // the context is lost: nothing shows until it is back
    this.setUp();
    canvas.addEventListener('webglcontextlost', (e) => {
      e.preventDefault();  // asks for it back
      this.lost = true;
    });
    canvas.addEventListener('webglcontextrestored', () => this.restored());
  }

  // The program, its vertex layout and blend, and texture 0: what a new context needs.
  setUp() {
    const gl = this.gl;
    this.program = this.link(VERTEX, FRAGMENT);
    this.placeAt = gl.getUniformLocation(this.program, 'place');
    this.intoAt = gl.getUniformLocation(this.program, 'into_target');
    this.largest = gl.getParameter(gl.MAX_TEXTURE_SIZE);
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
  }

  // The context came back without anything the game put in it (its atlas, pictures, layers).
  // The game keeps no copy to fill them again, and its progress is committed frame by frame
  // (and once more as the page goes): it starts again from there.
  restored() {
    this.lost = false;
    location.reload();
  }

  link(vs, fs) {
    const gl = this.gl;
    const program = gl.createProgram();
    for (const [type, text] of [[gl.VERTEX_SHADER, vs], [gl.FRAGMENT_SHADER, fs]]) {
      const s = gl.createShader(type);
      gl.shaderSource(s, text);
      gl.compileShader(s);
      if (!gl.getShaderParameter(s, gl.COMPILE_STATUS) && !gl.isContextLost())
        throw new Error(gl.getShaderInfoLog(s));
      gl.attachShader(program, s);
    }
    gl.linkProgram(program);
    if (!gl.getProgramParameter(program, gl.LINK_STATUS) && !gl.isContextLost())
      throw new Error(gl.getProgramInfoLog(program));
    return program;
  }

  // Makes texture `id` `w` x `h` (clear), replacing one of that id.
  texture(id, w, h) {
    const gl = this.gl;
    let t = this.textures.get(id);
    if (t?.framebuffer) {  // a target made again as a plain texture
      gl.deleteFramebuffer(t.framebuffer);
      t.framebuffer = null;
    }
    if (!t) {
      t = { texture: gl.createTexture(), w, h, framebuffer: null };
      this.textures.set(id, t);
    }
    t.w = w;
    t.h = h;
    gl.bindTexture(gl.TEXTURE_2D, t.texture);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA8, w, h, 0, gl.RGBA, gl.UNSIGNED_BYTE, null);
    return t;
  }

  // Makes texture `id` a target of `w` x `h`: true when it can be drawn into (else there is no
  // texture of that id, and the game draws everything every time).
  target(id, w, h) {
    const gl = this.gl;
    if (this.lost || id === 0 || w <= 0 || h <= 0 || w > this.largest || h > this.largest) return false;
    const t = this.texture(id, w, h);
    t.framebuffer = gl.createFramebuffer();
    gl.bindFramebuffer(gl.FRAMEBUFFER, t.framebuffer);
    gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, t.texture, 0);
    // An RGBA8 texture within the size limit is always renderable in WebGL2; asking the
    // framebuffer's status would wait for the GPU process to finish everything asked before it
    // (10-14 ms in the first picture, where the still layer's target is made).
    this.bindInto(this.into);
    return true;
  }

  // What follows is drawn into target `id`, or with 0 onto the canvas, with the same blending.
  drawInto(id) {
    const t = id ? this.textures.get(id) : null;
    if (t?.framebuffer) this.targetPictures++;
    this.bindInto(t?.framebuffer ? id : 0);
  }

  bindInto(id) {
    const gl = this.gl;
    const t = id ? this.textures.get(id) : null;
    this.into = t ? id : 0;
    gl.bindFramebuffer(gl.FRAMEBUFFER, t ? t.framebuffer : null);
    const w = t ? t.w : this.canvas.width, h = t ? t.h : this.canvas.height;
    gl.viewport(0, 0, w, h);
    gl.useProgram(this.program);
    // The canvas's first row is at the top of clip space; a target's at the bottom, where a
    // texture's first row is read from.
    if (t) gl.uniform4f(this.placeAt, 2 / w, 2 / h, -1, -1);
    else gl.uniform4f(this.placeAt, 2 / w, -2 / h, -1, 1);
    gl.uniform1i(this.intoAt, t ? 1 : 0);
  }

  // Pixels (bytes, `w` x `h`, rows back to back) into part of texture `id`.
  upload(id, x, y, w, h, bytes) {
    const gl = this.gl;
    const t = this.textures.get(id);
    if (!t) return;
    gl.bindTexture(gl.TEXTURE_2D, t.texture);
    gl.texSubImage2D(gl.TEXTURE_2D, 0, x, y, w, h, gl.RGBA, gl.UNSIGNED_BYTE, bytes);
  }

  forget(id) {
    const t = this.textures.get(id);
    if (t && id !== 0) {
      if (this.into === id) this.bindInto(0);
      if (t.framebuffer) this.gl.deleteFramebuffer(t.framebuffer);
      this.gl.deleteTexture(t.texture);
      this.textures.delete(id);
    }
  }

  // A new picture of `w` x `h` drawable pixels on the canvas, cleared to one colour.
  begin(w, h, r, g, b) {
    const gl = this.gl;
    if (this.canvas.width !== w || this.canvas.height !== h) {
      this.canvas.width = w;
      this.canvas.height = h;
    }
    this.bindInto(0);
    gl.clearColor(r / 255, g / 255, b / 255, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
  }

  // Triangles: `vertices` as VERTEX_BYTES each, `indices` as 32-bit numbers into them; blended
  // over what is there, or (blend false) replacing it.
  draw(id, blend, vertices, indices) {
    const gl = this.gl;
    if (blend) gl.enable(gl.BLEND);
    else gl.disable(gl.BLEND);
    const t = this.textures.get(id) ?? this.textures.get(0);
    if (t.framebuffer) this.targetCopies++;
    gl.bindTexture(gl.TEXTURE_2D, t.texture);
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
