// One picture of each scene drawn again, as the window does while something moves (a flight, a
// scrolled list), and the first picture of a screen (nothing cached yet), each counting the draw
// calls it makes into SDL. "software" draws off-screen with SDL's software renderer (what the
// window uses where the only GL is a software one); "gl" draws into a window with SDL's OpenGL
// renderer and presents it, and needs a display (bench/whole_process.sh gives it one).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>

#include "app/desktop/fonts.h"
#include "app/desktop/offscreen.h"
#include "app/desktop/sdl_screen.h"
#include "bench_game.h"
#include "board/solver.h"
#include "draw_calls.h"
#include "engine/widgets.h"
#include "scenes/scene_list.h"
#include "sorting/sorting_manager.h"
#include "view/draw_list.h"
#include "view/settings.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

enum class Scene { Consent, Menu, LevelList, Sorting, Matching };

void set_up(bench::BenchGame& g, Scene scene) {
  switch (scene) {
    case Scene::Consent:
      break;  // a fresh store: the start-up scene asks for consent
    case Scene::Menu:
      g.load(core::scenes::kMainMenu);
      break;
    case Scene::LevelList:
      g.load(core::scenes::kMainMenu);
      for (const char* button : {"PlayBtn", "Mission"}) {
        if (auto* o = g.eng.find(button)) g.eng.press(*o);
        g.eng.run_for(1.0);
      }
      break;
    case Scene::Sorting:
      bench::start_sorting_level(g, 27);
      g.eng.run_for(6.0);  // the level banner is gone
      break;
    case Scene::Matching:
      bench::start_matching(g);
      g.eng.run_for(6.0);
      break;
  }
}

// Where the pictures go: an off-screen surface, or a window of the game's size.
class Target {
 public:
  explicit Target(bool gl) {
    if (!gl) {
      offscreen_ = std::make_unique<desktop::Offscreen>(kWidth, kHeight);
      if (!offscreen_->ok()) error_ = offscreen_->error();
      renderer_ = offscreen_->renderer();
      return;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error_ = std::string("no display: ") + SDL_GetError();
      return;
    }
    video_ = true;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    window_ = SDL_CreateWindow("frame bench", 0, 0, kWidth, kHeight, 0);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) error_ = std::string("no OpenGL renderer: ") + SDL_GetError();
  }
  ~Target() {
    offscreen_.reset();
    if (window_) {
      if (renderer_) SDL_DestroyRenderer(renderer_);
      SDL_DestroyWindow(window_);
    }
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  Target(const Target&) = delete;
  Target& operator=(const Target&) = delete;

  const std::string& error() const { return error_; }
  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Surface* surface() const { return offscreen_ ? offscreen_->surface() : nullptr; }
  // Makes the renderer carry out what was drawn, as presenting a window does.
  void finish() {
    if (window_)
      SDL_RenderPresent(renderer_);
    else
      SDL_RenderFlush(renderer_);
  }

 private:
  std::unique_ptr<desktop::Offscreen> offscreen_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool video_ = false;
  std::string error_;
};

struct Look {
  view::Settings settings = *view::Settings::load(scenes::default_data_dir());
  board::ColourTable colours = *board::ColourTable::load(scenes::default_data_dir());
  std::filesystem::path font = desktop::find_font(settings.font_family);
};

void report_calls(benchmark::State& state, std::uint64_t calls) {
  state.counters["draws/frame"] =
      benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kAvgIterations);
}

// The game's screen on `target` with its first picture drawn, every cache warm: with or without
// the still layer, and with `through_sdl` every copy drawn by SDL.
std::unique_ptr<desktop::SdlScreen> first_picture(bench::BenchGame& g, Look& look, Target& target,
                                                  bool layers, bool through_sdl = false) {
  auto screen = std::make_unique<desktop::SdlScreen>(
      g.eng, look.settings, &look.colours, target.renderer(), look.font, target.surface());
  screen->view().use_layers(layers);
  if (through_sdl) screen->presenter().copy_directly(false);
  screen->refresh();
  screen->draw();
  return screen;
}

// The same picture drawn again and again, whole: every cache warm but the still layer (with it,
// an unchanged picture would be a single copy). `through_sdl`: every copy drawn by SDL, as
// before the software presenter blended copies itself (to compare with).
void redrawn_frame(benchmark::State& state, Scene scene, bool gl, bool through_sdl) {
  Look look;
  bench::BenchGame g;
  set_up(g, scene);
  Target target(gl);
  if (!target.error().empty()) return state.SkipWithError(target.error().c_str());
  auto drawn_screen = first_picture(g, look, target, false, through_sdl);
  desktop::SdlScreen& screen = *drawn_screen;
  target.finish();
  std::uint64_t calls = 0;
  for (auto _ : state) {
    std::uint64_t before = bench::draw_calls();
    screen.refresh();
    screen.draw();
    calls += bench::draw_calls() - before;
    target.finish();
  }
  report_calls(state, calls);
}

double thread_cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// Lifts a run and drops it where it may go, so that its caps fly; false when no move is left.
bool start_flight(bench::BenchGame& g) {
  board::Stacks stacks;
  for (auto& r : sorting::SortingManager::ins->report_slots()) stacks.push_back(r.caps);
  auto moves = board::legal_moves(stacks);
  if (moves.empty()) return false;
  for (int slot : {moves.front().from, moves.front().to})
    if (auto* o = g.eng.find("Slot[" + std::to_string(slot) + "]")) g.eng.tap(*o);
  return true;
}

// The sorting screen as the game plays it: a run flown from slot to slot as soon as the last
// has landed, a frame every 1/60 s, a picture drawn only when it changed, with the still layer
// as the window draws it (`whole`: every picture drawn whole). An iteration is one frame,
// drawn or not; `ms/drawn` is the CPU of a drawn frame alone (its step, the check for change and
// the picture), `drawn` the share of frames drawn. When the board has no move left the level
// starts again, untimed.
void BM_PlayedFrame(benchmark::State& state, bool layers) {
  Look look;
  bench::BenchGame g;
  set_up(g, Scene::Sorting);
  Target target(false);
  if (!target.error().empty()) return state.SkipWithError(target.error().c_str());
  auto drawn_screen = first_picture(g, look, target, layers);
  desktop::SdlScreen& screen = *drawn_screen;
  std::uint64_t calls = 0, frames = 0, drawn = 0, from_layer = 0;
  double drawn_cpu = 0;
  for (auto _ : state) {
    const double start = thread_cpu_seconds();
    if (!sorting::SortingManager::ins->movecap() && !start_flight(g)) {
      state.PauseTiming();
      set_up(g, Scene::Sorting);
      screen.refresh();
      screen.draw();
      state.ResumeTiming();
      continue;
    }
    ++frames;
    g.eng.step(engine::kFixedStep);
    if (!screen.refresh()) continue;
    std::uint64_t before = bench::draw_calls();
    screen.draw();
    target.finish();
    calls += bench::draw_calls() - before;
    from_layer += screen.view().items_from_layer();
    ++drawn;
    drawn_cpu += thread_cpu_seconds() - start;
  }
  if (drawn == 0) return state.SkipWithError("nothing moved");
  const double per_drawn = static_cast<double>(drawn);
  state.counters["drawn"] = per_drawn / static_cast<double>(frames);
  state.counters["ms/drawn"] = drawn_cpu * 1e3 / per_drawn;
  state.counters["draws/frame"] = static_cast<double>(calls) / per_drawn;
  state.counters["from_layer/frame"] = static_cast<double>(from_layer) / per_drawn;
}

void BM_RedrawnFrame(benchmark::State& state, Scene scene, bool gl) {
  redrawn_frame(state, scene, gl, false);
}
void BM_RedrawnFrameThroughSdl(benchmark::State& state) {
  redrawn_frame(state, Scene::Sorting, false, true);
}
BENCHMARK(BM_RedrawnFrameThroughSdl)->Name("BM_RedrawnFrameThroughSdl/sorting/software");

// A screen's first picture: the view made anew, so every text, shape and sprite is made again.
void BM_FirstFrame(benchmark::State& state, Scene scene, bool gl) {
  Look look;
  bench::BenchGame g;
  set_up(g, scene);
  Target target(gl);
  if (!target.error().empty()) return state.SkipWithError(target.error().c_str());
  std::uint64_t calls = 0;
  for (auto _ : state) {
    std::uint64_t before = bench::draw_calls();
    desktop::SdlScreen screen(g.eng, look.settings, &look.colours, target.renderer(), look.font,
                              target.surface());
    screen.refresh();
    screen.draw();
    calls += bench::draw_calls() - before;
    target.finish();
  }
  report_calls(state, calls);
}

// The level list moved a wheel notch every frame, down to its end and back, each picture drawn
// as the window draws it: what stands still under the list from the still layer (`layers`), or
// every picture whole (`whole`, as before the layer).
void BM_ScrolledFrame(benchmark::State& state, bool layers) {
  Look look;
  bench::BenchGame g;
  set_up(g, Scene::LevelList);
  Target target(false);
  if (!target.error().empty()) return state.SkipWithError(target.error().c_str());
  auto drawn_screen = first_picture(g, look, target, layers);
  desktop::SdlScreen& screen = *drawn_screen;
  engine::Scrollbar* bar = view::scrollbar_at(screen.items(), {0, 0, 0});
  if (!bar) return state.SkipWithError("the level list has no scroll bar");
  std::uint64_t calls = 0;
  float step = 0.08f;
  for (auto _ : state) {
    if (bar->value() + step > 1 || bar->value() + step < 0) step = -step;
    bar->set_value(bar->value() + step);
    g.eng.step(engine::kFixedStep);
    std::uint64_t before = bench::draw_calls();
    screen.refresh();
    screen.draw();
    calls += bench::draw_calls() - before;
    target.finish();
  }
  report_calls(state, calls);
}
BENCHMARK_CAPTURE(BM_ScrolledFrame, level_list / software / layers, true);
BENCHMARK_CAPTURE(BM_ScrolledFrame, level_list / software / whole, false);

// Registered by hand for names of the form BM_RedrawnFrame/sorting/software.
const bool registered = [] {
  const std::pair<const char*, Scene> kScenes[] = {{"consent", Scene::Consent},
                                                   {"menu", Scene::Menu},
                                                   {"level_list", Scene::LevelList},
                                                   {"sorting", Scene::Sorting},
                                                   {"matching", Scene::Matching}};
  using Run = void (*)(benchmark::State&, Scene, bool);
  const std::pair<Run, const char*> kRuns[] = {{BM_RedrawnFrame, "BM_RedrawnFrame"},
                                               {BM_FirstFrame, "BM_FirstFrame"}};
  for (auto [run, name] : kRuns)
    for (bool gl : {false, true})
      for (auto [scene_name, scene] : kScenes) {
        std::string full = std::string(name) + "/" + scene_name + (gl ? "/gl" : "/software");
        auto* b = benchmark::RegisterBenchmark(full.c_str(), run, scene, gl);
        // The OpenGL driver may draw on threads of its own: their time is the frame's too.
        if (gl) b->MeasureProcessCPUTime();
      }
  for (bool layers : {true, false})
    benchmark::RegisterBenchmark(
        layers ? "BM_PlayedFrame/sorting/software/layers" : "BM_PlayedFrame/sorting/software/whole",
        BM_PlayedFrame, layers);
  return true;
}();

}  // namespace
