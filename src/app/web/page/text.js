// The game's text, drawn by the browser into a canvas of its own: white on clear, the coverage
// in the alpha channel, handed to the game as the same 32-bit ARGB words its other pictures use
// (the game tints it and keeps it in its atlas, as it keeps the desktop's text).
// The fonts come with the page (fonts/), so every browser draws the same letters.

const FAMILY = 'capsort-text';

export class TextRaster {
  constructor() {
    this.canvas = document.createElement('canvas');
    this.canvas.width = this.canvas.height = 1;
    this.context = this.canvas.getContext('2d', { willReadFrequently: true });
    this.metrics = new Map();  // size and weight -> ascent, descent
  }

  // Loads the page's fonts; without them the browser's own sans-serif is used.
  async load(folder) {
    if (typeof FontFace !== 'function') return;
    const faces = [['DejaVuSans.ttf', 'normal'], ['DejaVuSans-Bold.ttf', 'bold']];
    await Promise.all(faces.map(async ([file, weight]) => {
      try {
        const face = new FontFace(FAMILY, `url(${folder}${file})`, { weight });
        document.fonts.add(await face.load());
      } catch (e) {
        console.warn(`capsort: font ${file} not loaded (${e.message}); the browser's own is used`);
      }
    }));
  }

  font(size, bold) {
    return `${bold ? 'bold ' : ''}${size}px ${FAMILY}, "DejaVu Sans", sans-serif`;
  }

  lineMetrics(size, bold) {
    const key = size * 2 + (bold ? 1 : 0);
    let m = this.metrics.get(key);
    if (!m) {
      const c = this.context;
      c.font = this.font(size, bold);
      const t = c.measureText('Hg');
      const ascent = Math.ceil(t.fontBoundingBoxAscent ?? size * 0.93);
      const descent = Math.ceil(t.fontBoundingBoxDescent ?? size * 0.24);
      m = { ascent, descent };
      this.metrics.set(key, m);
    }
    return m;
  }

  // Width and height in pixels of `text` at `size`.
  measure(text, size, bold) {
    const c = this.context;
    c.font = this.font(size, bold);
    const m = this.lineMetrics(size, bold);
    return { w: Math.ceil(c.measureText(text).width), h: m.ascent + m.descent };
  }

  ascent(size, bold) {
    return this.lineMetrics(size, bold).ascent;
  }

  // `text` into `out`, a Uint32Array view of `w` x `h` ARGB words.
  render(text, size, bold, out, w, h) {
    const c = this.context;
    if (this.canvas.width < w || this.canvas.height < h) {
      this.canvas.width = Math.max(this.canvas.width, w);
      this.canvas.height = Math.max(this.canvas.height, h);
    }
    c.clearRect(0, 0, w, h);
    c.font = this.font(size, bold);
    c.fillStyle = '#fff';
    c.textBaseline = 'alphabetic';
    c.fillText(text, 0, this.lineMetrics(size, bold).ascent);
    const pixels = c.getImageData(0, 0, w, h).data;
    for (let i = 0, n = w * h; i < n; i++) out[i] = ((pixels[i * 4 + 3] << 24) | 0xffffff) >>> 0;
  }
}
