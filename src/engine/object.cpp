/*
 * Keeps the object tree consistent and spreads activation and removal through it. An object is
 * linked either in its parent's children or in its scene's roots, and reparenting moves it between
 * those lists. Visibility is the object's own flag combined with its ancestors', and a change
 * reaches components only once the scene is live. Removal only sets marks here, which the scene
 * acts on later.
 */
#include "engine/object.h"

#include <algorithm>
#include <charconv>

#include "engine/component.h"
#include "engine/scene.h"

namespace engine {

Object::Object(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

Object::~Object() = default;

Engine& Object::engine() const {
  return scene_->engine();
}

std::string Object::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

void Object::set_parent(Object* parent, bool keep_world_position) {
  if (parent == parent_ || parent == this) return;
  // Read before detaching, since position() sums the parent chain. An object at world x 7 moved
  // under a parent at x 10 ends with local x -3.
  Vec3 world = position();
  detach_from_parent();
  parent_ = parent;
  if (parent)
    parent->children_.push_back(this);
  else
    scene_->roots_.push_back(this);
  if (keep_world_position) set_position(world);
  refresh_active(parent ? parent->active() : true);
}

void Object::detach_from_parent() {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  std::erase(list, this);
  parent_ = nullptr;
}

std::size_t Object::sibling_index() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  return std::find(list.begin(), list.end(), this) - list.begin();
}

Object* Object::find(std::string_view path) const {
  const Object* at = this;
  while (!path.empty() && at) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const Object* next = nullptr;
    for (auto* c : at->children_)
      if (c->name_ == part) {
        next = c;
        break;
      }
    // A name wins over an index: "2" means the third child only if no child is called "2". The
    // whole part must be digits, and an index past the end gives null.
    if (!next) {
      std::size_t index = 0;
      auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), index);
      if (ec == std::errc() && end == part.data() + part.size()) next = at->child(index);
    }
    at = next;
  }
  return const_cast<Object*>(at);
}

Vec3 Object::position() const {
  return parent_ ? parent_->position() + local_position : local_position;
}

void Object::set_position(Vec3 world) {
  local_position = parent_ ? world - parent_->position() : world;
}

void Object::set_active(bool on) {
  if (active_self_ == on) return;
  active_self_ = on;
  refresh_active(parent_ ? parent_->active() : true);
}

// Flags change over the whole subtree first, then components hear of it, parents before
// children, so that a component reacting to its activation sees its children already active.
void Object::refresh_active(bool parent_active) {
  bool now = parent_active && active_self_;
  if (now == active_in_hierarchy_) return;
  std::vector<Object*> changed;
  auto mark = [&](auto& self, Object& o, bool state) -> void {
    bool s = state && o.active_self_;
    // A branch whose effective state stays the same is left alone, such as a child hidden by its
    // own flag under a parent being shown.
    if (s == o.active_in_hierarchy_) return;
    o.active_in_hierarchy_ = s;
    changed.push_back(&o);
    for (auto* c : o.children_) self(self, *c, s);
  };
  mark(mark, *this, parent_active);
  if (!scene_->live()) return;
  for (auto* o : changed) {
    if (o->active_in_hierarchy_ != now) continue;  // changed again by a callback meanwhile
    if (now)
      scene_->awaken(*o);
    else
      for (std::size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (!c->enabled_) continue;
        c->enabled_ = false;
        c->halt();
        c->on_disable();
      }
  }
}

void Object::attach(std::unique_ptr<Component> c) {
  c->object_ = this;
  Component& ref = *c;
  components_.push_back(std::move(c));
  // In a live scene this may call awake() at once, so the owner is set and the component stored
  // before it.
  scene_->component_added(ref);
}

void Object::reserve_components(std::size_t n) {
  components_.reserve(n);
}

void Object::destroy() {
  if (destroying_) return;
  destroying_ = true;
  scene_->has_destroyed_ = true;
  for (auto* c : children_) c->destroy();
}

void Object::recycle() {
  if (destroying_) return;
  destroy();
  // Set after destroy(), so an object already marked for plain removal is not turned into a spare.
  recycling_ = true;
}

}  // namespace engine
