// A small module on the page's real services (its storage through the browser store, its text,
// its drawing, its network probe) with one button, so the page's own tests can check what the
// page does apart from the game: a picture drawn from textures in the right colours, nothing
// drawn while it stands still, a tap saved across a reload, bad or refused storage told once.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/web/page_imports.h"
#include "app/web/page_services.h"
#include "app/web/page_storage.h"
#include "platform/browser_store.h"

namespace {

struct Vertex {
  float x, y;
  std::uint8_t r, g, b, a;
  float u, v;
};
static_assert(sizeof(Vertex) == 20);

struct Check {
  web::PageLog log;
  web::PageProgress storage;
  platform::BrowserStore store{storage, log};
  int w = 1, h = 1;
  float dpr = 1;
  bool dirty = true;
  bool pressed = false;
  int text_w = 0, text_h = 0;
  int probe_status = -1;
  float box[4] = {};
};
Check* check = nullptr;

constexpr int kRedTexture = 1, kTextTexture = 2;

void button_box(float out[4]) {
  out[2] = check->w * 0.5f;
  out[3] = check->h * 0.2f;
  out[0] = (check->w - out[2]) / 2;
  out[1] = (check->h - out[3]) / 2;
}

void quad(int texture, float x, float y, float w, float h, std::uint8_t r, std::uint8_t g,
          std::uint8_t b) {
  Vertex v[4] = {{x, y, r, g, b, 255, 0, 0},
                 {x + w, y, r, g, b, 255, 1, 0},
                 {x + w, y + h, r, g, b, 255, 1, 1},
                 {x, y + h, r, g, b, 255, 0, 1}};
  int i[6] = {0, 1, 2, 0, 2, 3};
  page_gl_draw(texture, 1, v, 4, i, 6);
}

void render_text() {
  std::string text = "Coins " + std::to_string(check->store.get("Coin"));
  int px = static_cast<int>(24 * check->dpr);
  int size = page_text_size(text.data(), static_cast<int>(text.size()), px, 1);
  check->text_w = size & 0xffff, check->text_h = size >> 16;
  if (check->text_w <= 0 || check->text_h <= 0) return;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(check->text_w) * check->text_h);
  page_text_render(text.data(), static_cast<int>(text.size()), px, 1, pixels.data(), check->text_w,
                   check->text_h);
  page_gl_texture(kTextTexture, check->text_w, check->text_h);
  page_gl_upload(kTextTexture, 0, 0, check->text_w, check->text_h, pixels.data());
}

void press() {
  check->store.set("Coin", check->store.get("Coin") + 200);
  check->store.set("Taps", check->store.get("Taps") + 1);
  check->dirty = true;
}

}  // namespace

extern "C" {

__attribute__((export_name("capsort_alloc"))) void* capsort_alloc(int n) {
  return std::malloc(static_cast<std::size_t>(n));
}
__attribute__((export_name("capsort_free"))) void capsort_free(void* p) {
  std::free(p);
}

__attribute__((export_name("capsort_start"))) int capsort_start(int w, int h, float dpr) {
  check = new Check;
  check->w = w, check->h = h, check->dpr = dpr;
  if (std::string notice = check->store.take_notice(); !notice.empty())
    page_notice(notice.data(), static_cast<int>(notice.size()));
  // ARGB words: opaque red must come out red.
  std::uint32_t red[4] = {0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u};
  page_gl_texture(kRedTexture, 2, 2);
  page_gl_upload(kRedTexture, 0, 0, 2, 2, red);
  render_text();
  page_net_probe(1, 2000);
  return 0;
}

// How long until the next turn: 0 the next display frame, -1 not until input.
__attribute__((export_name("capsort_frame"))) int capsort_frame(double) {
  check->store.commit();
  if (std::string notice = check->store.take_notice(); !notice.empty())
    page_notice(notice.data(), static_cast<int>(notice.size()));
  if (!check->dirty) return -1;
  check->dirty = false;
  render_text();
  page_gl_begin(check->w, check->h, 30, 40, 70);
  float b[4];
  button_box(b);
  quad(kRedTexture, b[0], b[1], b[2], b[3], 255, 255, 255);
  // Text is white coverage tinted to the colour wanted: yellow here.
  quad(kTextTexture, b[0], b[1] + b[3] + 10, static_cast<float>(check->text_w),
       static_cast<float>(check->text_h), 255, 214, 10);
  page_gl_end();
  return -1;
}

__attribute__((export_name("capsort_pointer"))) void capsort_pointer(int kind, float x, float y) {
  float b[4];
  button_box(b);
  bool inside = x >= b[0] && x < b[0] + b[2] && y >= b[1] && y < b[1] + b[3];
  if (kind == 0) check->pressed = inside;
  if (kind == 2 && check->pressed && inside) press();
  if (kind >= 2) check->pressed = false;
}
__attribute__((export_name("capsort_wheel"))) void capsort_wheel(float, float, float) {}
__attribute__((export_name("capsort_key"))) void capsort_key(int code) {
  if (code == 6) press();
}
__attribute__((export_name("capsort_resize"))) void capsort_resize(int w, int h, float dpr) {
  check->w = w, check->h = h, check->dpr = dpr;
  check->dirty = true;
}
__attribute__((export_name("capsort_hidden"))) void capsort_hidden() {
  check->store.commit();
}
__attribute__((export_name("capsort_http_done"))) void capsort_http_done(int, int status) {
  check->probe_status = status;
}
__attribute__((export_name("capsort_locate"))) int capsort_locate(const char* name, int len) {
  if (std::string_view(name, static_cast<std::size_t>(len)) != "button") return 0;
  button_box(check->box);
  return 1;
}
__attribute__((export_name("capsort_located"))) float* capsort_located() {
  return check->box;
}
__attribute__((export_name("check_coins"))) int check_coins() {
  return check->store.get("Coin");
}
__attribute__((export_name("check_probe"))) int check_probe() {
  return check->probe_status;
}
}
