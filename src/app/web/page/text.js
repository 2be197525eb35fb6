// The game's text, drawn by the browser into a canvas of its own: white on clear, the coverage
// in the alpha channel, handed to the game as the same 32-bit ARGB words its other pictures use
// (the game tints it and keeps it in its atlas, as it keeps the desktop's text).
// The fonts come with the page (fonts/), so every browser draws the same letters.

const FAMILY = 'capsort-text';

export class TextRaster {
  constructor() {
    this.canvas = document.createElement('canvas');
    // Room for a line of the game's text from the start: a canvas grown later is made anew.
    this.canvas.width = 512;
    this.canvas.height = 128;
    this.context = this.canvas.getContext('2d', { willReadFrequently: true });
    this.metrics = new Map();  // size and weight -> ascent, descent
    this.widths = new Map();   // size, weight and text -> width: the game asks again as it lays out
    this.current = '';         // the context's font: setting it again parses it again
  }

  use(size, bold) {
    const font = this.font(size, bold);
    if (font !== this.current) this.context.font = this.current = font;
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
      this.use(size, bold);
      const t = this.context.measureText('Hg');
      const ascent = Math.ceil(t.fontBoundingBoxAscent ?? size * 0.93);
      const descent = Math.ceil(t.fontBoundingBoxDescent ?? size * 0.24);
      m = { ascent, descent };
      this.metrics.set(key, m);
    }
    return m;
  }

  // Width and height in pixels of `text` at `size`.
  measure(text, size, bold) {
    const m = this.lineMetrics(size, bold);
    const key = `${size}${bold ? 'b' : 'n'}${text}`;
    let w = this.widths.get(key);
    if (w === undefined) {
      this.use(size, bold);
      w = Math.ceil(this.context.measureText(text).width);
      if (this.widths.size >= 4096) this.widths.clear();
      this.widths.set(key, w);
    }
    return { w, h: m.ascent + m.descent };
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
      this.current = '';  // a resized canvas forgets its font
    }
    c.clearRect(0, 0, w, h);
    this.use(size, bold);
    c.fillStyle = '#fff';
    c.textBaseline = 'alphabetic';
    c.fillText(text, 0, this.lineMetrics(size, bold).ascent);
    const pixels = c.getImageData(0, 0, w, h).data;
    for (let i = 0, n = w * h; i < n; i++) out[i] = ((pixels[i * 4 + 3] << 24) | 0xffffff) >>> 0;
  }
}
