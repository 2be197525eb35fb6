/*
 * Owns the objects, drives their components through waking, enabling and destruction, and switches
 * between scenes. A scene is first built while not live, so nothing wakes until go_live() walks
 * the tree; after that, added components wake at once or when the outermost instantiate() ends.
 * Removed objects are collected by mark, and each is either put among the spares for reuse() or
 * finished and freed. The manager records a requested load in pending_ and acts on it in
 * switch_if_requested(), which tears down the old scene before building the next.
 */
#include "engine/scene.h"

#include <algorithm>

#include "engine/component.h"
#include "engine/engine.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, int build_index)
    : engine_(&engine), name_(std::move(name)), build_index_(build_index) {}

Scene::~Scene() {
  teardown();
}

Object& Scene::create(std::string name, Object* parent) {
  auto o = std::make_unique<Object>(*this, std::move(name));
  Object& ref = *o;
  objects_.push_back(std::move(o));
  roots_.push_back(&ref);
  // The object starts as a root and set_parent() moves it; with the world position not kept, it
  // sits at its parent's position.
  if (parent) ref.set_parent(parent, false);
  return ref;
}

Object& Scene::instantiate(const Prefab& prefab, Object* parent) {
  ++batch_;
  Object& o = prefab(*this, parent);
  --batch_;
  // Only the outermost call wakes anything, so templates may instantiate others. The list is moved
  // out first because awake() may instantiate again and refill it.
  if (batch_ == 0) {
    auto pending = std::move(pending_wake_);
    pending_wake_.clear();
    for (auto* c : pending)
      if (!c->destroyed_ && c->object().active()) awaken(c->object());
  }
  return o;
}

Object* Scene::find(std::string_view name_or_path) const {
  auto slash = name_or_path.find('/');
  std::string_view head = name_or_path.substr(0, slash);
  Object* found = nullptr;
  for_each_object([&](Object& o) {
    if (!found && o.name() == head) found = &o;
  });
  // Only the first object matching the head is followed; the rest of the path is not tried on
  // later ones of the same name.
  if (!found || slash == std::string_view::npos) return found;
  return found->find(name_or_path.substr(slash + 1));
}

void Scene::go_live() {
  // Set before the walk, so components added by an awake() wake too. The order is copied because
  // callbacks may change the tree, and active() is asked again per object since an earlier one may
  // have hidden it.
  live_ = true;
  std::vector<Object*> order;
  for_each_object([&](Object& o) { order.push_back(&o); });
  for (auto* o : order)
    if (o->active()) awaken(*o);
}

// Wakes and enables the components of one object that is active in the hierarchy.
void Scene::awaken(Object& o) {
  // Adding a component from awake() can re-enter this function for the same object, hence the
  // index loop and the flags set before each callback, which keep awake() and on_enable() from
  // being repeated.
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component* c = o.components_[i].get();
    if (c->destroyed_) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      c->awake();
    }
    if (!o.active()) return;  // awake hid its own object
    if (!c->enabled_) {
      c->enabled_ = true;
      if (!c->started_) engine_->starts_pending_ = true;
      c->on_enable();
    }
    if (!o.active()) return;
  }
}

void Scene::component_added(Component& c) {
  if (!live_ || !c.object().active()) return;
  if (batch_ > 0)
    pending_wake_.push_back(&c);
  else
    awaken(c.object());
}

std::unique_ptr<Object> Scene::release(Object& o) {
  auto it = std::find_if(objects_.begin(), objects_.end(),
                         [&](const std::unique_ptr<Object>& p) { return p.get() == &o; });
  if (it == objects_.end()) return nullptr;
  auto owned = std::move(*it);
  objects_.erase(it);
  std::erase(roots_, &o);
  return owned;
}

void Scene::finish(Component& c) {
  if (c.destroyed_) return;
  if (c.enabled_) {
    c.enabled_ = false;
    c.halt();
    c.on_disable();
  }
  c.halt();
  // Marked before on_destroy(), so a nested call returns at the top.
  c.destroyed_ = true;
  c.on_destroy();
}

// Whether a removed object can wait for reuse rather than go: recycled, childless, its parent
// staying, every component willing, and room among the spares.
bool Scene::can_spare(const Object& o) const {
  if (!o.recycling_ || !o.children_.empty() || spares_.size() >= kMaxSpares) return false;
  if (o.parent_ && o.parent_->destroying_) return false;
  for (auto& c : o.components_)
    if (!c->reusable()) return false;
  return true;
}

void Scene::remove_destroyed() {
  if (!has_destroyed_) return;
  has_destroyed_ = false;
  doomed_.clear();
  for_each_object([&](Object& o) {
    if (o.destroying_) doomed_.push_back(&o);
  });
  for (auto* o : doomed_) {
    if (!can_spare(*o)) continue;
    if (spares_.empty()) spares_.reserve(kMaxSpares);
    // Detached first, so on_disable finds no parent. The marks are cleared only after that
    // callback, so a destroy() or recycle() it makes on this object does nothing.
    o->detach_from_parent();
    o->set_active(false);  // its components hear on_disable, as any hidden object's
    o->destroying_ = o->recycling_ = false;
    spares_.push_back(o);
  }
  std::erase_if(doomed_, [](Object* o) { return !o->destroying_; });
  // All doomed components are finished before any link is cut or object freed, so their callbacks
  // still find the doomed tree whole.
  for (auto* o : doomed_)
    for (auto& c : o->components_) finish(*c);
  for (auto* o : doomed_)
    if (!o->parent_ || !o->parent_->destroying_) o->detach_from_parent();
  // Children of a doomed object go with it; their parent link is dropped before deletion.
  std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return o->destroying_; });
}

Object* Scene::reuse(std::string_view name, Object* parent) {
  auto it = std::find_if(spares_.rbegin(), spares_.rend(),
                         [&](const Object* o) { return o->name() == name; });
  if (it == spares_.rend()) return nullptr;
  Object* o = *it;
  // A reverse iterator's base() lies one past its element, so the next one's base() is the element
  // itself: for b in a, b, c it points at b, not c.
  spares_.erase(std::next(it).base());
  o->local_position = {};
  o->rotation = {};
  o->scale = {1, 1, 1};
  o->tag.clear();
  o->visual = Visual{};
  // The spare is still hidden by its own flag, so linking it enables nothing, and reused() runs
  // before on_enable. A root is added directly because set_parent() ignores an unchanged null
  // parent.
  if (parent)
    o->set_parent(parent, false);
  else
    roots_.push_back(o);
  for (auto& c : o->components_) c->reused();
  o->set_active(true);
  return o;
}

void Scene::teardown() {
  std::vector<Object*> order;
  for_each_object([&](Object& o) { order.push_back(&o); });
  // Spares are outside the tree, so the walk misses them, yet their components still await
  // on_destroy.
  order.insert(order.end(), spares_.begin(), spares_.end());
  for (auto* o : order)
    for (auto& c : o->components_) finish(*c);
  live_ = false;
  spares_.clear();
  roots_.clear();
  objects_.clear();
}

void Scene::collect_components(std::vector<Component*>& out) const {
  auto visit_active = [&](auto& self, Object& o) -> void {
    // A hidden object hides everything below it, so the whole branch is skipped.
    if (!o.active()) return;
    for (auto& c : o.components_) out.push_back(c.get());
    for (auto* ch : o.children_) self(self, *ch);
  };
  for (auto* r : roots_) visit_active(visit_active, *r);
}

// --- SceneManager ---

void SceneManager::add(std::string name, int build_index, SceneBuilder build) {
  entries_.push_back({std::move(name), build_index, std::move(build)});
}

const SceneManager::Entry* SceneManager::find(std::string_view name) const {
  for (auto& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

bool SceneManager::exists(std::string_view name) const {
  return find(name) != nullptr;
}

std::optional<std::string> SceneManager::name_at(int build_index) const {
  for (auto& e : entries_)
    if (e.build_index == build_index) return e.name;
  return std::nullopt;
}

std::vector<std::pair<int, std::string>> SceneManager::list() const {
  std::vector<std::pair<int, std::string>> out;
  for (auto& e : entries_) out.emplace_back(e.build_index, e.name);
  std::sort(out.begin(), out.end());
  return out;
}

bool SceneManager::load(std::string_view name) {
  if (!find(name)) return false;
  pending_ = std::string(name);
  // A direct load abandons one in progress; a handle the caller kept stays as it was, with done
  // false.
  async_.reset();
  return true;
}

bool SceneManager::load(int build_index) {
  auto name = name_at(build_index);
  return name && load(*name);
}

std::shared_ptr<AsyncLoad> SceneManager::load_async(std::string_view name) {
  if (!find(name)) return nullptr;
  async_ = std::make_shared<AsyncLoad>();
  async_->scene = std::string(name);
  return async_;
}

void SceneManager::keep_alive(Object& o) {
  if (&o.scene() == persistent_.get()) return;
  // Only a root can move, as a parent left behind would keep pointing at it. Its world position is
  // kept.
  if (o.parent()) o.set_parent(nullptr);
  // The whole subtree changes owner, or the old scene would free the children with it.
  Scene& from = o.scene();
  std::vector<Object*> tree;
  auto collect = [&](auto& self, Object& x) -> void {
    tree.push_back(&x);
    for (auto* c : x.children()) self(self, *c);
  };
  collect(collect, o);
  for (auto* x : tree) {
    auto owned = from.release(*x);
    if (!owned) continue;
    x->scene_ = persistent_.get();
    persistent_->objects_.push_back(std::move(owned));
  }
  persistent_->roots_.push_back(&o);
}

void SceneManager::advance_async() {
  if (!async_ || async_->hold || pending_) return;
  // With the default step, progress goes 0.3, 0.6, 0.9, and the third call requests the switch.
  async_->progress = std::min(0.9f, async_->progress + async_step);
  if (async_->progress >= 0.9f) pending_ = async_->scene;
}

void SceneManager::switch_if_requested() {
  if (!pending_) return;
  const Entry* e = find(*pending_);
  // Cleared before any callback or builder runs, so a load they request is kept for the next call.
  pending_.reset();
  if (!e) return;
  engine_->store().commit();  // nothing written by the old scene may wait on the new one
  if (active_) active_->teardown();
  active_.reset();
  if (async_) async_->done = true;
  async_.reset();
  // Made active before it is built, so active() already gives the new scene to the builder and to
  // waking components.
  active_ = std::make_unique<Scene>(*engine_, e->name, e->build_index);
  e->build(*active_);
  active_->go_live();
}

void SceneManager::unload_all() {
  if (active_) active_->teardown();
  active_.reset();
  if (persistent_) persistent_->teardown();
}

}  // namespace engine
