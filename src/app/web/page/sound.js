// The game's sounds through WebAudio. The game synthesizes its clips and hands them over as
// samples; it then starts, changes and stops voices by number. Browsers let a page make sound
// only after the player's first gesture: until then short sounds are skipped and looping ones
// (the music) wait, to start with the first tap.

export class Sound {
  constructor() {
    this.context = null;
    this.clips = new Map();   // id -> { samples, rate, buffer }
    this.voices = new Map();  // id -> { clip, volume, loop, node, gain }
    this.started = false;
  }

  // Called from the first pointer or key event: the browser allows audio from here on.
  unlock() {
    if (this.started) return;
    const Context = window.AudioContext ?? window.webkitAudioContext;
    if (!Context) return;
    try {
      this.context = new Context();
    } catch {
      return;  // no audio device: silence, never an error
    }
    this.context.resume?.().catch(() => {});
    this.started = true;
    for (const [id, v] of this.voices) if (v.loop && !v.node) this.begin(id, v);
  }

  // Clips come one a frame after the first picture; a looping voice asked for before its clip
  // came starts with it.
  clip(id, samples, rate) {
    this.clips.set(id, { samples: samples.slice(), rate, buffer: null });
    if (!this.started) return;
    for (const [voice, v] of this.voices) if (v.clip === id && v.loop && !v.node) this.begin(voice, v);
  }

  buffer(clip) {
    if (!clip.buffer) {
      clip.buffer = this.context.createBuffer(1, clip.samples.length, clip.rate);
      clip.buffer.copyToChannel(clip.samples, 0);
    }
    return clip.buffer;
  }

  play(id, clipId, volume, loop) {
    this.stop(id);
    const v = { clip: clipId, volume, loop, node: null, gain: null };
    // A click before the first gesture, or before its clip was made, is simply lost.
    if (!loop && (!this.started || !this.clips.has(clipId))) return;
    this.voices.set(id, v);
    if (this.started) this.begin(id, v);
  }

  begin(id, v) {
    const clip = this.clips.get(v.clip);
    if (!clip || !this.context) return;
    const node = this.context.createBufferSource();
    node.buffer = this.buffer(clip);
    node.loop = v.loop;
    const gain = this.context.createGain();
    gain.gain.value = v.volume;
    node.connect(gain).connect(this.context.destination);
    node.onended = () => {
      if (this.voices.get(id) === v) this.voices.delete(id);
    };
    node.start();
    v.node = node;
    v.gain = gain;
  }

  volume(id, volume) {
    const v = this.voices.get(id);
    if (!v) return;
    v.volume = volume;
    if (v.gain) v.gain.gain.value = volume;
  }

  stop(id) {
    const v = this.voices.get(id);
    if (!v) return;
    this.voices.delete(id);
    if (v.node) {
      v.node.onended = null;
      try { v.node.stop(); } catch { /* already ended */ }
      v.node.disconnect();
    }
  }

  // Hidden tab: no sound; back again: what loops goes on.
  suspend() { this.context?.suspend?.().catch(() => {}); }
  resume() { this.context?.resume?.().catch(() => {}); }
}
