#pragma once
// The host of the game's components. One frame, in this order:
//
//   1. start() of components that became live since the last frame (a new scene, objects shown
//      between frames), so that nothing below reaches a component before it is set up
//   2. run actions queued for the main thread (SDK callbacks, HTTP results)
//   3. deliver taps and button presses
//   4. start() of components those made live, then update(dt)
//   5. resume due sequences and delayed calls
//   6. 2D contacts
//   7. late_update(dt)
//   8. remove destroyed objects
//   9. commit the frame's store writes
//  10. switch scene if one was requested (the store is flushed first)
//  11. the render hook
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/fakes.h"
#include "engine/main_queue.h"
#include "engine/random.h"
#include "engine/ring_buffer.h"
#include "engine/scene.h"
#include "engine/services.h"
#include "engine/time.h"

namespace engine {

class Engine {
 public:
  // Services left null are replaced by in-memory stand-ins.
  explicit Engine(Services services = {}, std::uint64_t seed = 1);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Destroys every scene's components now and commits the store, as the destructor does; lets a
  // host stop the SDKs those components used while the main queue still exists. No frame may
  // run after it.
  void shut_down();

  // One frame of `dt` unscaled seconds.
  void step(float dt = kFixedStep);
  // Runs frames of the fixed step until `seconds` of unscaled time have passed.
  void run_for(double seconds, float dt = kFixedStep);

  const Time& time() const { return time_; }
  void set_time_scale(float s) { time_.scale = s < 0 ? 0 : s; }
  Random& random() { return random_; }
  SceneManager& scenes() { return scenes_; }
  MainQueue& main_queue() { return queue_; }
  AudioMixer& audio() { return audio_; }

  Store& store() const { return *services_.store; }
  Network& network() const { return *services_.network; }
  Clock& clock() const { return *services_.clock; }
  Memory& memory() const { return *services_.memory; }
  UrlOpener& urls() const { return *services_.urls; }
  Http& http() const { return *services_.http; }
  const Services& services() const { return services_; }

  // SDK stand-ins and other host-owned objects that components reach through the engine rather
  // than through globals: the host provides them, components look them up by type (null when
  // the host has none, as in a test that does not need it).
  template <class T>
  void provide(T* service) {
    if (service)
      extensions_[std::type_index(typeid(T))] = service;
    else
      extensions_.erase(std::type_index(typeid(T)));
  }
  template <class T>
  T* service() const {
    auto it = extensions_.find(std::type_index(typeid(T)));
    return it == extensions_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // The platform log. The newest lines are also kept until take_log_lines() for the console.
  static constexpr std::size_t kKeptLogLines = 2000;
  void log(std::string_view line);
  std::vector<std::string> take_log_lines();

  // Input. Both are delivered during the next frame.
  void tap(Object& o);
  // Refuses (with the reason) a button that is hidden, missing or not interactable.
  std::string press(Object& o);

  // Look-ups over the active and the persistent scene.
  Object* find(std::string_view name_or_path) const;
  Component* find_component(std::string_view type_name) const;  // active ones only
  template <class T>
  T* find_component() const {
    T* found = nullptr;
    for_each_component([&](Component& c) {
      if (!found && c.active())
        if (auto* t = dynamic_cast<T*>(&c)) found = t;
    });
    return found;
  }
  template <class F>
  void for_each_object(F&& f) const {
    if (scenes_.active_) scenes_.active_->for_each_object(f);
    scenes_.persistent_->for_each_object(f);
  }
  void for_each_component(const std::function<void(Component&)>& f) const;

  std::function<void()> on_render;  // the front end's hook, called at the end of each frame
  bool quit_requested = false;
  // Scaled seconds until the earliest pending sequence or delayed call (infinity when none), so
  // that a front end may sleep until then.
  double next_timer() const;

 private:
  friend class Scene;
  void start_pending();
  void start_unstarted(const std::vector<Component*>& comps);
  void deliver_input();
  void update_contacts(const std::vector<Component*>& comps);

  Services services_;
  std::unique_ptr<FakeServices> fallback_;
  Time time_;
  Random random_;
  MainQueue queue_;
  AudioMixer audio_;
  SceneManager scenes_;
  std::unordered_map<std::type_index, void*> extensions_;
  RingBuffer<std::string> log_lines_{kKeptLogLines};
  std::vector<Object*> taps_;
  std::vector<Object*> presses_;
  std::vector<Component*> frame_components_;  // reused each frame to avoid allocation
  bool starts_pending_ = false;               // a component was enabled that has not started yet
  std::vector<std::pair<Component*, Component*>> contacts_;
  std::vector<std::pair<Component*, Component*>> contacts_now_;
};

}  // namespace engine
