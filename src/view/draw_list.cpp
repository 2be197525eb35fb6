/*
 * Flattens the scene hierarchy into a list sorted for drawing, then answers from that list what a
 * click or a scroll reaches and whether the picture has changed. One walk hands layer, scale and
 * clip window down from parent to child; picking reads the result backwards, topmost first. Boxes
 * here are upright and centred on the item's position, with rotation left out. Items hold plain
 * object pointers, so a list must not be used after its objects are destroyed.
 */
#include "view/draw_list.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/animation.h"
#include "engine/widgets.h"

namespace view {

namespace {

bool wants_listing(const engine::Object& o) {
  return o.visual.kind != engine::VisualKind::None || o.get<engine::TapTarget>() ||
         o.get<engine::Button>() || o.get<engine::Scrollbar>();
}

// Intersects the inherited window with the object's own: 0 to 10 and 5 to 11 leave 5 to 10.
// Windows that do not overlap give left > right, which contains no point.
Clip narrowed(Clip clip, const engine::Object& o, float sx, float sy) {
  auto* area = o.get<engine::ClipArea>();
  if (!area) return clip;
  engine::Vec3 at = o.position();
  float hw = area->width * std::abs(sx) / 2, hh = area->height * std::abs(sy) / 2;
  Clip own{true, at.x - hw, at.y - hh, at.x + hw, at.y + hh};
  if (!clip.on) return own;
  return {true, std::max(clip.left, own.left), std::max(clip.bottom, own.bottom),
          std::min(clip.right, own.right), std::min(clip.top, own.top)};
}

// Nothing of the item (its visual or its hit box) reaches into its window.
bool out_of_sight(const DrawItem& item) {
  if (!item.clip.on) return false;
  float w, h;
  // The larger of hit box and visual counts, so an item stays listed while either still reaches
  // the window.
  hit_size(item, w, h);
  w = std::max(w, item.width) / 2;
  h = std::max(h, item.height) / 2;
  const Clip& c = item.clip;
  return item.position.x + w < c.left || item.position.x - w > c.right ||
         item.position.y + h < c.bottom || item.position.y - h > c.top;
}

void visit(engine::Object& o, int parent_layer, float sx, float sy, Clip clip,
           std::vector<DrawItem>& out) {
  // Skipping an object skips its whole subtree.
  if (!o.active() || o.destroying()) return;
  // Under a parent on layer 5, a child on layer 2 is listed at 5 and a child on layer 7 at 7.
  int layer = std::max(parent_layer, o.visual.layer);
  sx *= o.scale.x;
  sy *= o.scale.y;
  clip = narrowed(clip, o, sx, sy);
  if (wants_listing(o)) {
    DrawItem item;
    item.object = &o;
    item.position = o.position();
    item.scale_x = sx;
    item.scale_y = sy;
    item.width = o.visual.width * std::abs(sx);
    item.height = o.visual.height * std::abs(sy);
    item.layer = layer;
    item.drawn = o.visual.kind != engine::VisualKind::None;
    item.clip = clip;
    // Children are visited even when their parent is out of sight, since they may lie elsewhere.
    if (!out_of_sight(item)) out.push_back(item);
  }
  for (auto* c : o.children()) visit(*c, layer, sx, sy, clip, out);
}

bool inside(const DrawItem& item, float w, float h, engine::Vec3 p) {
  return w > 0 && h > 0 && std::abs(p.x - item.position.x) <= w / 2 &&
         std::abs(p.y - item.position.y) <= h / 2;
}

bool opaque(const DrawItem& item) {
  auto k = item.object->visual.kind;
  return item.drawn && (k == engine::VisualKind::Panel || k == engine::VisualKind::Button);
}

}  // namespace

void collect_draw_items(engine::Engine& engine, std::vector<DrawItem>& out) {
  out.clear();
  auto& scenes = engine.scenes();
  if (auto* active = scenes.active())
    for (auto* r : active->roots()) visit(*r, INT32_MIN, 1, 1, Clip{}, out);
  for (auto* r : scenes.persistent().roots()) visit(*r, INT32_MIN, 1, 1, Clip{}, out);
  // The sort must be stable: items on equal layers keep the order of the walk, which puts children
  // over their parents.
  std::stable_sort(out.begin(), out.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.layer < b.layer; });
}

// Width and height are chosen separately. A tap target 2 wide and 0 high, at scale 1.5, is hit 3
// wide and as high as its visual.
void hit_size(const DrawItem& item, float& w, float& h) {
  w = item.width;
  h = item.height;
  if (auto* t = item.object->get<engine::TapTarget>()) {
    if (t->width > 0) w = t->width * std::abs(item.scale_x);
    if (t->height > 0) h = t->height * std::abs(item.scale_y);
  }
}

namespace {

Pick takes_input(engine::Object* o) {
  // A disabled button does not end the test: an enabled tap target on the same object still takes
  // the click.
  if (auto* b = o->get<engine::Button>(); b && b->interactable) return {o, PickAction::Press};
  if (auto* t = o->get<engine::TapTarget>(); t && t->enabled) return {o, PickAction::Tap};
  return {};
}

// A panel drawn as part of something that takes input (a closed slot's lock cover, a button's
// face) is that thing to the player: a click on it reaches its owner.
Pick owner_of(const std::vector<DrawItem>& items, const engine::Object& part, engine::Vec3 world) {
  // Climbs from the nearest parent upwards. An ancestor counts only if it is listed itself and its
  // own window and hit box contain the point; otherwise the climb goes on.
  for (engine::Object* p = part.parent(); p; p = p->parent()) {
    Pick owner = takes_input(p);
    if (!owner.object) continue;
    for (const auto& item : items) {
      if (item.object != p) continue;
      float w, h;
      hit_size(item, w, h);
      if (item.clip.contains(world) && inside(item, w, h, world)) return owner;
    }
  }
  return {};
}

}  // namespace

Pick pick(const std::vector<DrawItem>& items, engine::Vec3 world) {
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (!it->clip.contains(world)) continue;
    float w, h;
    hit_size(*it, w, h);
    if (!inside(*it, w, h, world)) continue;
    if (Pick p = takes_input(it->object); p.object) return p;
    // An opaque item ends the search even when no owner is found. Labels and images that take no
    // input let the click through to what lies below.
    if (opaque(*it)) return owner_of(items, *it->object, world);
  }
  return {};
}

// Walks from the top down and stops at the first bar hit, directly or through its parent. The
// count matters only when none is hit: a lone listed bar then answers for the whole screen, while
// two or more give null.
engine::Scrollbar* scrollbar_at(const std::vector<DrawItem>& items, engine::Vec3 world) {
  engine::Scrollbar* only = nullptr;
  int count = 0;
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    auto* bar = it->object->get<engine::Scrollbar>();
    if (!bar) continue;
    ++count;
    only = bar;
    if (inside(*it, it->width, it->height, world)) return bar;
    if (auto* view = it->object->parent()) {
      float w = view->visual.width, h = view->visual.height;
      DrawItem parent_item;
      parent_item.object = view;
      parent_item.position = view->position();
      if (inside(parent_item, w, h, world)) return bar;
    }
  }
  return count == 1 ? only : nullptr;
}

namespace {

// Mixes in one byte at a time by xor and multiply, so the order in which values are fed changes
// the result.
struct Hasher {
  std::uint64_t h = 1469598103934665603ull;
  void bytes(const void* p, std::size_t n) {
    auto* c = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) {
      h ^= c[i];
      h *= 1099511628211ull;
    }
  }
  template <class T>
  void value(const T& v) {
    // Hashes the raw bytes, so pass plain numbers or pointers: padding in a struct could differ
    // between equal values.
    bytes(&v, sizeof v);
  }
  void text(std::string_view s) {
    // The length goes first so that "ab", "c" and "a", "bc" do not feed the same bytes.
    value(s.size());
    bytes(s.data(), s.size());
  }
  void colour(engine::Colour c) { value(std::uint32_t(c.r) << 24 | c.g << 16 | c.b << 8 | c.a); }
};

}  // namespace

// Anything new that alters how an item looks must be fed in here, or a change to it goes
// unnoticed. The object's address is part of the digest, so digests can be compared only within
// one run.
std::uint64_t hash_item(const DrawItem& item) {
  Hasher h;
  const engine::Object& o = *item.object;
  h.value(item.object);
  h.value(item.position.x);
  h.value(item.position.y);
  h.value(item.width);
  h.value(item.height);
  h.value(item.layer);
  if (item.clip.on)
    for (float edge : {item.clip.left, item.clip.bottom, item.clip.right, item.clip.top})
      h.value(edge);
  h.value(o.rotation.z);
  h.value(static_cast<int>(o.visual.kind));
  h.colour(o.visual.colour);
  h.value(o.visual.colour_index);
  h.text(o.visual.picture);
  for (auto& c : o.components()) {
    if (auto* l = dynamic_cast<const engine::Label*>(c.get())) {
      h.text(l->text);
      h.value(l->font_size);
      h.colour(l->colour);
    } else if (auto* i = dynamic_cast<const engine::Image*>(c.get())) {
      h.text(i->picture);
      h.colour(i->colour);
    } else if (auto* p = dynamic_cast<const engine::ProgressBar*>(c.get())) {
      h.value(p->fill());
    } else if (auto* s = dynamic_cast<const engine::Slider*>(c.get())) {
      h.value(s->value());
    } else if (auto* b = dynamic_cast<const engine::Scrollbar*>(c.get())) {
      h.value(b->value());
      h.value(b->size);
    } else if (auto* bt = dynamic_cast<const engine::Button*>(c.get())) {
      h.value(bt->interactable);
    } else if (auto* a = dynamic_cast<const engine::Animator*>(c.get())) {
      // The animator adds what it plays and since when, not how far it has got, so the passing of
      // time alone does not change this part.
      h.text(a->current());
      h.value(a->started_at());
    }
  }
  return h.h;
}

std::uint64_t hash_items(const std::vector<DrawItem>& items) {
  Hasher h;
  h.value(items.size());
  for (const auto& item : items) h.value(hash_item(item));
  return h.h;
}

}  // namespace view
