#pragma once
// What the page (page/game.js) gives capsort.wasm, module "capsort". Strings are UTF-8 bytes
// with a length; pictures are 32-bit ARGB words (straight alpha); a vertex is x, y (float),
// r, g, b, a (bytes), u, v (float), 20 bytes. Only the browser build includes this.
#include <cstdint>

#define CAPSORT_PAGE(name) __attribute__((import_module("capsort"), import_name(#name)))

extern "C" {

CAPSORT_PAGE(now_ms) double page_now_ms();  // Date.now()
// The game's random seed: the address's ?seed=N (a board that can be played again, as the
// browser tests do), else the clock.
CAPSORT_PAGE(seed) double page_seed();

// Drawing: textures by number (0 is one white pixel), a picture begun, triangles (blended over
// what is there, or with `blend` 0 replacing it), its end.
CAPSORT_PAGE(gl_texture) void page_gl_texture(int id, int w, int h);
CAPSORT_PAGE(gl_upload)
void page_gl_upload(int id, int x, int y, int w, int h, const std::uint32_t* pixels);
CAPSORT_PAGE(gl_forget) void page_gl_forget(int id);
CAPSORT_PAGE(gl_begin) void page_gl_begin(int w, int h, int r, int g, int b);
CAPSORT_PAGE(gl_draw)
void page_gl_draw(int texture, int blend, const void* vertices, int vertex_count,
                  const int* indices, int index_count);
CAPSORT_PAGE(gl_end) void page_gl_end();
// Targets: texture `id` made one of `w` x `h` that can be drawn into (0 when it cannot); what
// follows drawn into target `id`, or with 0 onto the picture.
CAPSORT_PAGE(gl_target) int page_gl_target(int id, int w, int h);
CAPSORT_PAGE(gl_draw_into) void page_gl_draw_into(int id);

// Text in the page's fonts: size as w | h << 16; pixels white with the coverage as alpha.
CAPSORT_PAGE(text_size) int page_text_size(const char* text, int len, int px, int bold);
CAPSORT_PAGE(text_ascent) int page_text_ascent(int px, int bold);
CAPSORT_PAGE(text_render)
void page_text_render(const char* text, int len, int px, int bold, std::uint32_t* out, int w,
                      int h);

// Sound: clips of mono samples, voices by number.
CAPSORT_PAGE(sound_clip) void page_sound_clip(int id, const float* samples, int count, int rate);
CAPSORT_PAGE(sound_play) void page_sound_play(int voice, int clip, float volume, int loop);
CAPSORT_PAGE(sound_volume) void page_sound_volume(int voice, float volume);
CAPSORT_PAGE(sound_stop) void page_sound_stop(int voice);

// Storage. Reads answer the value's length (copied when it fits `capacity`), -1 when nothing
// is stored, -2 when storage is denied; writes answer 0 stored, 1 denied, 2 full.
CAPSORT_PAGE(store_read) int page_store_read(char* out, int capacity);
CAPSORT_PAGE(store_write) int page_store_write(const char* value, int len);
CAPSORT_PAGE(store_set_aside) int page_store_set_aside(const char* value, int len);
CAPSORT_PAGE(settings_read) int page_settings_read(char* out, int capacity);
CAPSORT_PAGE(settings_write) int page_settings_write(const char* value, int len);
CAPSORT_PAGE(events_append) void page_events_append(const char* lines, int len);

// Network: the browser's own signal; a probe of the page's own origin, answered later through
// capsort_http_done(id, status).
CAPSORT_PAGE(net_online) int page_net_online();
CAPSORT_PAGE(net_probe) void page_net_probe(int id, int timeout_ms);

CAPSORT_PAGE(page_notice) void page_notice(const char* text, int len);
CAPSORT_PAGE(page_fullscreen) void page_fullscreen();
CAPSORT_PAGE(page_open) void page_open(const char* url, int len);
}

#undef CAPSORT_PAGE
