#pragma once
// A scene owns its objects. Builders fill a scene from data; the scene manager makes it live
// (awake and enable in hierarchy order), swaps scenes at the end of a frame, loads
// asynchronously with a progress value, and keeps chosen objects alive across loads.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"

namespace engine {

class Engine;
class Scene;

// A template for runtime creation: builds an object (and its children) under `parent`.
using Prefab = std::function<Object&(Scene&, Object* parent)>;

class Scene {
 public:
  Scene(Engine& engine, std::string name, int build_index);
  ~Scene();

  const std::string& name() const { return name_; }
  int build_index() const { return build_index_; }
  Engine& engine() const { return *engine_; }
  bool live() const { return live_; }

  Object& create(std::string name, Object* parent = nullptr);
  // Creates from a template; its components wake once the whole template is built.
  Object& instantiate(const Prefab& prefab, Object* parent = nullptr);
  // An object that Object::recycle put aside under `name`, back under `parent` and shown, with
  // its components enabled again and told so (Component::reused); its transform, tag and visual
  // start over. Null when none waits.
  Object* reuse(std::string_view name, Object* parent);

  const std::vector<Object*>& roots() const { return roots_; }
  // First object (depth first, in child order) whose name or path matches, active or not.
  Object* find(std::string_view name_or_path) const;
  template <class F>
  void for_each_object(F&& f) const {
    for (auto* r : roots_) visit(*r, f);
  }
  std::size_t object_count() const { return objects_.size(); }

 private:
  friend class Object;
  friend class Engine;
  friend class SceneManager;

  template <class F>
  static void visit(Object& o, F& f) {
    f(o);
    for (auto* c : o.children()) visit(*c, f);
  }
  void go_live();
  void awaken(Object& o);
  void component_added(Component& c);
  std::unique_ptr<Object> release(Object& o);
  void remove_destroyed();
  bool can_spare(const Object& o) const;
  void teardown();
  static void finish(Component& c);
  void collect_components(std::vector<Component*>& out) const;

  Engine* engine_;
  std::string name_;
  int build_index_;
  bool live_ = false;
  int batch_ = 0;
  std::vector<std::unique_ptr<Object>> objects_;
  std::vector<Object*> roots_;
  std::vector<Component*> pending_wake_;
  bool has_destroyed_ = false;
  // Objects recycled and waiting for reuse: out of the tree, hidden, owned by objects_. Bounded,
  // so that a burst of removals does not keep memory for good.
  static constexpr std::size_t kMaxSpares = 64;
  std::vector<Object*> spares_;
  std::vector<Object*> doomed_;  // the frame's removals, kept to spare an allocation a frame
};

using SceneBuilder = std::function<void(Scene&)>;

struct AsyncLoad {
  std::string scene;
  float progress = 0;  // the platform reports at most 0.9 while loading
  bool done = false;
  bool hold = false;  // tests keep the load at its progress while set
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine) : engine_(&engine) {}

  void add(std::string name, int build_index, SceneBuilder build);
  bool exists(std::string_view name) const;
  std::optional<std::string> name_at(int build_index) const;
  std::vector<std::pair<int, std::string>> list() const;

  // Replaces the active scene at the end of the frame. False for an unknown scene.
  bool load(std::string_view name);
  bool load(int build_index);
  // Loads over several frames; progress rises to 0.9, then the scene switches at a frame's end.
  std::shared_ptr<AsyncLoad> load_async(std::string_view name);
  float async_step = 0.3f;  // progress gained per frame while loading

  Scene* active() const { return active_.get(); }
  Scene& persistent() { return *persistent_; }
  // Moves a root object into the scene that survives loads.
  void keep_alive(Object& o);
  bool switching() const { return pending_.has_value(); }

 private:
  friend class Engine;
  struct Entry {
    std::string name;
    int build_index;
    SceneBuilder build;
  };
  const Entry* find(std::string_view name) const;
  void advance_async();
  void switch_if_requested();
  void unload_all();

  Engine* engine_;
  std::vector<Entry> entries_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::optional<std::string> pending_;
  std::shared_ptr<AsyncLoad> async_;
};

}  // namespace engine
