/*
 * Runs the frame loop that ties scenes, services, input and contacts together. step() gathers the
 * components of the active and persistent scenes into one reused list, and that list is passed
 * through start, update, timers, contacts and late update. tap() and press() only queue objects,
 * which deliver_input() hands to components in a later step. Queued input and contact pairs are
 * raw pointers, so they are dropped before a scene switch.
 */
#include "engine/engine.h"

#include <algorithm>
#include <limits>

#include "engine/physics.h"
#include "engine/widgets.h"

namespace engine {

namespace {
// Enough for the console to show what happened since its last look, bounded for long runs.
constexpr std::size_t kMaxKeptClips = 2000;
}  // namespace

Engine::Engine(Services services, std::uint64_t seed)
    : services_(services), random_(seed), scenes_(*this) {
  // The accessors dereference these pointers without a check, so each gap is filled before the
  // persistent scene goes live. The fallback HTTP service posts its answers to this engine's own
  // queue.
  fallback_ = std::make_unique<FakeServices>(queue_);
  if (!services_.store) services_.store = &fallback_->store;
  if (!services_.log) services_.log = &fallback_->log;
  if (!services_.network) services_.network = &fallback_->network;
  if (!services_.clock) services_.clock = &fallback_->clock;
  if (!services_.memory) services_.memory = &fallback_->memory;
  if (!services_.urls) services_.urls = &fallback_->urls;
  if (!services_.http) services_.http = &fallback_->http;
  scenes_.persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
  scenes_.persistent_->go_live();
  frame_components_.reserve(512);
}

Engine::~Engine() {
  shut_down();
}

// Scenes go first, so that anything their components store while being unloaded is still part of
// the commit. The destructor calls this as well, so it runs a second time after an explicit call.
void Engine::shut_down() {
  scenes_.unload_all();
  services_.store->commit();
}

void Engine::log(std::string_view line) {
  services_.log->write(line);
  log_lines_.push(line);
}

std::vector<std::string> Engine::take_log_lines() {
  return log_lines_.take();
}

void Engine::tap(Object& o) {
  taps_.push_back(&o);
}

// An empty string means the press was accepted. The object's state can change before the next
// frame, so deliver_input() checks it again.
std::string Engine::press(Object& o) {
  auto* b = o.get<Button>();
  if (!b) return "not a button: " + o.name();
  if (!o.active()) return "hidden: " + o.name();
  if (!b->interactable) return "not interactable: " + o.name();
  presses_.push_back(&o);
  return {};
}

void Engine::deliver_input() {
  if (taps_.empty() && presses_.empty()) return;
  // The lists are moved out first, so input queued by a callback below waits for the next frame.
  // The clear() calls matter because a moved-from vector has no guaranteed contents.
  auto taps = std::move(taps_);
  auto presses = std::move(presses_);
  taps_.clear();
  presses_.clear();
  for (Object* o : taps) {
    if (o->destroying() || !o->active()) continue;
    auto* target = o->get<TapTarget>();
    if (!target || !target->enabled) continue;
    std::vector<Component*> comps;
    // Plain pointers are copied because on_tap() may add a component, which can reallocate the
    // object's own vector during the walk.
    for (auto& c : o->components()) comps.push_back(c.get());
    for (auto* c : comps)
      if (c->active()) c->on_tap();
  }
  for (Object* o : presses) {
    auto* b = o->get<Button>();
    if (!b || !o->active() || !b->interactable || !b->on_click) continue;
    auto click = b->on_click;  // the click may rebuild the button
    click();
  }
}

// A scene switched in at the end of the last frame, or an object shown between frames, is set
// up before this frame's queued actions and input: a tap in the first frame after a switch
// must find the level built, not the bare board that start() fills.
void Engine::start_pending() {
  if (!starts_pending_) return;
  auto& comps = frame_components_;
  comps.clear();
  if (scenes_.active_) scenes_.active_->collect_components(comps);
  scenes_.persistent_->collect_components(comps);
  start_unstarted(comps);
}

void Engine::start_unstarted(const std::vector<Component*>& comps) {
  // Cleared before the loop, so that a request raised by a start() call below survives until the
  // next frame.
  starts_pending_ = false;
  for (auto* c : comps)
    if (!c->started_ && c->active()) {
      // Set before the call, so start() cannot run twice even if it leads back here.
      c->started_ = true;
      c->start();
    }
}

void Engine::step(float dt) {
  // Written as a negated comparison so that NaN also becomes 0, along with negative values.
  if (!(dt >= 0)) dt = 0;
  time_.unscaled_delta = dt;
  // With dt 0.02 and a scale of 0.5, scaled time gains 0.01 while unscaled time gains 0.02. At
  // scale 0 frames still run, but update() receives 0.
  time_.delta = dt * time_.scale;
  time_.unscaled_time += dt;
  time_.time += time_.delta;
  ++time_.frame;

  start_pending();
  queue_.run_pending();
  scenes_.advance_async();
  deliver_input();

  auto& comps = frame_components_;
  // Collected afresh, because the queued actions, async loading and input above may have added or
  // shown components since start_pending() filled the same list.
  comps.clear();
  if (scenes_.active_) scenes_.active_->collect_components(comps);
  scenes_.persistent_->collect_components(comps);

  start_unstarted(comps);
  // A component that becomes active after start_unstarted() has passed it is still unstarted here,
  // so it gets no update until a later frame has started it.
  for (auto* c : comps)
    if (c->started_ && c->active()) c->update(time_.delta);
  for (auto* c : comps)
    if (c->active()) {
      c->run_sequences();
      c->run_invokes();
    }
  update_contacts(comps);
  for (auto* c : comps)
    if (c->started_ && c->active()) c->late_update(time_.delta);

  if (scenes_.active_) scenes_.active_->remove_destroyed();
  scenes_.persistent_->remove_destroyed();
  std::erase_if(contacts_, [](auto& p) { return p.first->destroyed_ || p.second->destroyed_; });
  services_.store->commit();
  // Taps, presses and contacts point into the scene being left, so they are emptied before the
  // switch. Its contacts therefore end without exit callbacks from update_contacts().
  if (scenes_.switching()) {
    taps_.clear();
    presses_.clear();
    contacts_.clear();
    scenes_.switch_if_requested();
  }
  if (on_render) on_render();
  audio_.events.clear();  // the front end has had its look
  if (audio_.played.size() > kMaxKeptClips) audio_.played.erase(audio_.played.begin());
}

void Engine::run_for(double seconds, float dt) {
  // The small tolerance absorbs rounding in the summed time, which could otherwise add a frame: 1
  // second at dt 0.25 gives four. dt must be positive, as it alone moves the loop towards its end.
  double end = time_.unscaled_time + seconds - 1e-9;
  while (time_.unscaled_time < end) step(dt);
}

// Contacts between the frame's active colliders. Pairs are kept in a stable order so that enter
// and exit are each reported once.
void Engine::update_contacts(const std::vector<Component*>& comps) {
  contacts_now_.clear();
  for (std::size_t i = 0; i < comps.size(); ++i) {
    if (!comps[i]->is_collider_) continue;
    // The cast relies on is_collider_, which the Collider2D constructor sets, and so avoids a
    // dynamic_cast for each component.
    auto* a = static_cast<Collider2D*>(comps[i]);
    if (!a->enabled) continue;
    // Starting at i + 1 tests each pair once and never a collider with itself. Colliders on the
    // same object are not paired either.
    for (std::size_t j = i + 1; j < comps.size(); ++j) {
      if (!comps[j]->is_collider_) continue;
      auto* b = static_cast<Collider2D*>(comps[j]);
      if (b->enabled && &a->object() != &b->object() && a->overlaps(*b))
        contacts_now_.emplace_back(a, b);
    }
  }
  if (contacts_now_.empty() && contacts_.empty()) return;
  auto notify = [](Component* self, Component* other, bool enter) {
    Object& so = self->object();
    Object& oo = other->object();
    // Indexed, with the size read on each pass, because a callback may add components to this
    // object.
    for (std::size_t k = 0; k < so.components().size(); ++k) {
      Component* c = so.components()[k].get();
      if (!c->active()) continue;
      if (enter)
        c->on_contact_enter(oo);
      else
        c->on_contact_exit(oo);
    }
  };
  for (auto& p : contacts_now_)
    if (std::find(contacts_.begin(), contacts_.end(), p) == contacts_.end()) {
      notify(p.first, p.second, true);
      notify(p.second, p.first, true);
    }
  for (auto& p : contacts_)
    if (std::find(contacts_now_.begin(), contacts_now_.end(), p) == contacts_now_.end()) {
      notify(p.first, p.second, false);
      notify(p.second, p.first, false);
    }
  // This frame's pairs become the ones to compare with next time, and the old vector's storage is
  // reused.
  contacts_.swap(contacts_now_);
}

Object* Engine::find(std::string_view name_or_path) const {
  if (scenes_.active_)
    if (auto* o = scenes_.active_->find(name_or_path)) return o;
  return scenes_.persistent_->find(name_or_path);
}

void Engine::for_each_component(const std::function<void(Component&)>& f) const {
  for_each_object([&](Object& o) {
    for (auto& c : o.components()) f(*c);
  });
}

Component* Engine::find_component(std::string_view type_name) const {
  Component* found = nullptr;
  for_each_component([&](Component& c) {
    // The walk cannot stop early, so the test on found keeps the first match, with the active
    // scene ahead of the persistent one.
    if (!found && c.active() && c.type_name() == type_name) found = &c;
  });
  return found;
}

double Engine::next_timer() const {
  double due = std::numeric_limits<double>::infinity();
  for_each_component([&](Component& c) {
    if (c.active()) due = std::min(due, c.next_due());
  });
  // A due time of 12.5 at time 12 gives 0.5, an overdue one gives 0, and infinity stays infinity.
  return std::max(0.0, due - time_.time);
}

}  // namespace engine
