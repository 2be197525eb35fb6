// capsort.wasm's entry points: the page starts the game, hands it each display frame, the
// player's input and the page's answers, and reads back how soon the game wants its next turn.
// Everything runs on the page's one thread: the SDK stand-ins' jobs run from the frame loop.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/web/page_imports.h"
#include "app/web/page_presenter.h"
#include "app/web/page_sound.h"
#include "app/web/page_text.h"
#include "app/web/web_host.h"
#include "view/draw_list.h"
#include "view/frame_loop.h"
#include "view/network_ads.h"
#include "view/screen.h"
#include "view/settings.h"

namespace {

// What the screen draws through, made before it.
struct PageParts {
  web::PagePresenter presenter;
  web::PageText text;
};

struct Front : PageParts {
  Front(web::WebHost& host, view::Settings settings)
      : host(host),
        settings(std::move(settings)),
        screen(host.engine(), this->settings, &host.colours(), presenter, text),
        ads(view::network_ads(host.engine())),
        sound(this->settings) {
    screen.ads().attach(ads.get());
    host.engine().on_render = [this] { sound.update(this->host.engine()); };
  }
  ~Front() { host.engine().on_render = nullptr; }

  web::WebHost& host;
  view::Settings settings;
  view::Screen screen;
  std::unique_ptr<view::AdsScreen> ads;
  web::PageSound sound;
  std::unique_ptr<view::FrameLoop> loop;
  bool input = false;
  float box[4] = {};
  std::vector<float> labels;
};

web::WebHost* host = nullptr;
Front* front = nullptr;

}  // namespace

extern "C" {

__attribute__((export_name("capsort_alloc"))) void* capsort_alloc(int n) {
  return std::malloc(static_cast<std::size_t>(n));
}

__attribute__((export_name("capsort_free"))) void capsort_free(void* p) {
  std::free(p);
}

// `w` x `h` drawable pixels. 0 when the game runs; else the page was told why (bad data).
__attribute__((export_name("capsort_start"))) int capsort_start(int w, int h, float) {
  if (front) return 0;
  // Kept for the page's lifetime: a closed tab ends everything at once, and each frame has
  // committed its writes by then.
  host = new web::WebHost(static_cast<std::uint64_t>(page_seed()));
  std::string bad = host->set_up();
  auto settings = view::Settings::load("/data");
  if (bad.empty() && !settings) bad = settings.error().message;
  if (!bad.empty()) {
    host->engine().log(bad);
    page_notice(bad.data(), static_cast<int>(bad.size()));
    return 1;
  }
  front = new Front(*host, std::move(*settings));
  front->presenter.resize(w, h);
  front->host.start();
  front->loop = std::make_unique<view::FrameLoop>(front->host.engine(), front->screen,
                                                  front->ads.get(), page_now_ms() / 1000);
  return 0;
}

// One turn at the page's clock `now_ms`. Answers how soon the next one is wanted: 0 at the next
// display frame, else a wait in milliseconds (the game's next timed step, an ad on its way).
__attribute__((export_name("capsort_frame"))) int capsort_frame(double now_ms) {
  if (!front) return -1;
  bool input = front->input;
  front->input = false;
  front->host.run_jobs();
  front->loop->frame(now_ms / 1000, input);
  if (front->presenter.end()) front->sound.picture_shown();
  front->host.after_frame();
  if (front->loop->busy()) return 0;
  return std::max(1, static_cast<int>(std::ceil(front->loop->idle_wait() * 1000)));
}

__attribute__((export_name("capsort_pointer"))) void capsort_pointer(int kind, float x, float y) {
  if (!front) return;
  front->input = true;
  switch (kind) {
    case 0:
      front->screen.pointer_down(x, y);
      break;
    case 1:
      front->screen.pointer_move(x, y);
      break;
    case 2:
      front->screen.pointer_up(x, y);
      break;
    default:  // cancelled: the press ends where it began, on nothing
      front->screen.pointer_up(-1e6f, -1e6f);
      break;
  }
}

__attribute__((export_name("capsort_wheel"))) void capsort_wheel(float x, float y, float n) {
  if (!front) return;
  if (front->screen.wheel(x, y, n)) front->input = true;
}

// The page's key numbers (page/game.js KEY).
__attribute__((export_name("capsort_key"))) void capsort_key(int code) {
  static constexpr view::Key kKeys[] = {view::Key::Back,     view::Key::Back, view::Key::Left,
                                        view::Key::Right,    view::Key::Up,   view::Key::Down,
                                        view::Key::Activate, view::Key::Next, view::Key::Previous};
  if (!front || code < 1 || code > 8) return;
  front->input = true;
  front->screen.key(kKeys[code]);
}

__attribute__((export_name("capsort_resize"))) void capsort_resize(int w, int h, float) {
  if (!front) return;
  front->presenter.resize(w, h);
  front->input = true;
}

// The tab is going out of sight (or closing): what the frame left unsaved is saved now.
__attribute__((export_name("capsort_hidden"))) void capsort_hidden() {
  if (front) front->host.store().commit();
}

__attribute__((export_name("capsort_http_done"))) void capsort_http_done(int id, int status) {
  if (front) front->host.http().answered(id, status);
}

// Where the shown object `name` is drawn (a bare name: the one the player can see; a path as
// written; "AdClose": a full-screen ad's close control; "AdPlayed": the same once the ad has
// played to its end, so a rewarded one pays when closed), in drawable pixels, through
// capsort_located(): the page's tests press it there.
__attribute__((export_name("capsort_locate"))) int capsort_locate(const char* text, int len) {
  if (!front) return 0;
  std::string name(text, static_cast<std::size_t>(len));
  auto found = [](view::PixelRect r) {
    front->box[0] = r.x, front->box[1] = r.y, front->box[2] = r.w, front->box[3] = r.h;
    return 1;
  };
  // The close control of a full-screen ad of the stand-in network, while one is up.
  if (name == "AdClose" || name == "AdPlayed") {
    const view::AdsOverlay& ads = front->screen.ads();
    bool up = name == "AdClose" ? ads.covering() : ads.played_out();
    return up ? found(ads.close_box(front->screen.viewport())) : 0;
  }
  engine::Engine& engine = front->host.engine();
  engine::Object* o = nullptr;
  if (name.find('/') == std::string::npos)
    engine.for_each_object([&](engine::Object& c) {
      if (!o && c.active() && c.name() == name) o = &c;
    });
  if (!o) o = engine.find(name);
  for (const view::DrawItem& item : front->screen.items())
    if (item.object == o && o) {
      float w = 0, h = 0;
      view::hit_size(item, w, h);
      return found(front->screen.viewport().box(item.position, w, h));
    }
  return 0;
}

__attribute__((export_name("capsort_located"))) float* capsort_located() {
  return front ? front->box : nullptr;
}
// The boxes where the last picture's text went, x, y, w, h in drawable pixels each, through
// capsort_label_boxes(): the same-picture test gives text regions their tolerance there.
__attribute__((export_name("capsort_labels"))) int capsort_labels() {
  if (!front) return 0;
  front->labels.clear();
  for (const view::DrawnLabel& l : front->screen.view().labels())
    front->labels.insert(front->labels.end(), {l.box.x, l.box.y, l.box.w, l.box.h});
  return static_cast<int>(front->labels.size() / 4);
}

__attribute__((export_name("capsort_label_boxes"))) float* capsort_label_boxes() {
  return front ? front->labels.data() : nullptr;
}

// The view's layers on (the default) or off, every piece drawn afresh each picture: the layers
// test and the page's benchmark compare the two.
__attribute__((export_name("capsort_layers"))) void capsort_layers(int on) {
  if (front) front->screen.view().use_layers(on != 0);
}

// The last picture drawn again as it stands, the game not stepped. Answers how many of its
// items came from the still layer.
__attribute__((export_name("capsort_redraw"))) int capsort_redraw() {
  if (!front) return 0;
  front->screen.draw();
  front->presenter.end();
  return static_cast<int>(front->screen.view().items_from_layer());
}
}
