#pragma once
// Scene objects: a name, a parent, ordered children, an active flag, a transform, an optional
// visual and the components that give it behaviour.
//
// Positions are kept relative to the parent; position() and set_position() speak in world
// coordinates. Rotation is Euler degrees and is not composed with the parent's.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math.h"
#include "engine/visual.h"

namespace engine {

class Component;
class Engine;
class Scene;

class Object {
 public:
  Object(Scene& scene, std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }
  std::string path() const;  // names from the root, joined by '/'
  std::string tag;

  // Hierarchy
  Object* parent() const { return parent_; }
  void set_parent(Object* parent, bool keep_world_position = true);
  const std::vector<Object*>& children() const { return children_; }
  std::size_t child_count() const { return children_.size(); }
  Object* child(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  // A child by name, or a path of names and child indices: "Panel/Title", "SlotLayout[4]/2".
  Object* find(std::string_view path) const;
  std::size_t sibling_index() const;

  // Activation. Showing or hiding calls on_enable/on_disable on every component below whose
  // effective state changes.
  bool active_self() const { return active_self_; }
  bool active() const { return active_in_hierarchy_; }
  void set_active(bool on);

  // Transform
  Vec3 local_position;
  Vec3 rotation;
  Vec3 scale{1, 1, 1};
  Vec3 position() const;
  void set_position(Vec3 world);

  Visual visual;

  // Components
  template <class T, class... Args>
  T& add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach(std::move(owned));
    return ref;
  }
  template <class T>
  T* get() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* get_in_children() const {
    if (auto* t = get<T>()) return t;
    for (auto* ch : children_)
      if (auto* t = ch->get_in_children<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Room for n components, for objects made often whose components are known in advance.
  void reserve_components(std::size_t n);

  // Removal takes effect at the end of the frame; until then the object is still a child.
  void destroy();
  bool destroying() const { return destroying_; }
  // Removal as destroy(), except that an object with no children, all of whose components are
  // reusable, is kept for Scene::reuse under its name: at the end of the frame it leaves its
  // parent hidden, its components disabled but not destroyed. Objects made and removed by the
  // dozen (a board's caps) then cost no allocation once the first few are made.
  void recycle();

  Scene& scene() const { return *scene_; }
  Engine& engine() const;

 private:
  friend class Scene;
  friend class SceneManager;
  void attach(std::unique_ptr<Component> c);
  void refresh_active(bool parent_active);
  void detach_from_parent();

  Scene* scene_;
  std::string name_;
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  bool destroying_ = false;
  bool recycling_ = false;
};

}  // namespace engine
