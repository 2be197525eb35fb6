// A list scrolled through a window: while it moves, its rows are copied from a layer drawn once
// at the list's offset instead of being drawn again, row by row, every picture.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "view/view.h"

namespace view {

namespace {

using engine::Colour;
using engine::VisualKind;

// Rows drawn above and below the window into the layer: how far the list may move before the
// layer is drawn again (rows coming into the window are drawn into it as they come). A window's
// height each way: a list a few screens long scrolls end to end on one layer; no taller than
// some renderers' textures go.
int room_for(float window_height) {
  const int h = static_cast<int>(window_height);
  return std::max(32, std::min(h, (4096 - h) / 2));
}

bool meets(PixelRect a, PixelRect b) {
  return a.w > 0 && b.w > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h &&
         b.y < a.y + a.h;
}

// The whole pixels a box touches.
PixelRect whole_pixels(PixelRect b) {
  const float x0 = std::floor(b.x), y0 = std::floor(b.y);
  return {x0, y0, std::ceil(b.x + b.w) - x0, std::ceil(b.y + b.h) - y0};
}

// Where an object stands from the list's origin, summed as the engine sums its positions, but
// without the origin's own: the same every picture however far the list has moved.
engine::Vec3 offset_in(const engine::Object& o, const engine::Object* anchor) {
  engine::Vec3 at{};
  for (const engine::Object* p = &o; p && p != anchor; p = p->parent()) at = at + p->local_position;
  return at;
}

bool same(const Clip& a, const Clip& b) {
  return a.on == b.on && a.left == b.left && a.right == b.right && a.top == b.top &&
         a.bottom == b.bottom;
}

bool same(const PixelRect& a, const PixelRect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace

const engine::Object* View::scroll_anchor(const DrawItem& item) const {
  if (!item.clip.on) return nullptr;
  for (const engine::Object* p = item.object; p->parent(); p = p->parent())
    if (p->parent()->get<engine::ClipArea>()) return p;
  return nullptr;
}

PixelRect View::item_box(const DrawItem& item) const {
  const engine::Object* anchor = scroll_anchor(item);
  if (!anchor) return viewport_.box(item.position, item.width, item.height);
  const engine::Vec3 origin = anchor->position(), at = offset_in(*item.object, anchor);
  const float u = viewport_.pixels_per_unit();
  const float w = viewport_.to_px(item.width), h = viewport_.to_px(item.height);
  return {std::round(viewport_.to_px_x(origin.x)) + (at.x * u - w / 2),
          std::round(viewport_.to_px_y(origin.y)) + (-at.y * u - h / 2), w, h};
}

PixelRect View::solid_under(const std::vector<DrawItem>& items, std::size_t under, PixelRect window,
                            Colour& colour) const {
  const DrawItem& item = items[under];
  const engine::Object& o = *item.object;
  const Look& look = looks_[under];
  if (o.visual.kind != VisualKind::Panel || item.clip.on || look.pop != 1 || look.dim) return {};
  Colour c = o.visual.colour;
  if (auto* img = o.get<engine::Image>()) c = multiply(c, img->colour);
  if (c.a != 255) return {};
  const PixelRect box = item_box(item), f = viewport_.field();
  PixelRect solid;
  if (box.w >= f.w * 0.98f && box.h >= f.h * 0.98f) {  // drawn as a plain fill
    float x0 = std::ceil(box.x), y0 = std::ceil(box.y);
    solid = {x0, y0, std::floor(box.x + box.w) - x0, std::floor(box.y + box.h) - y0};
  } else {
    // As `panel` composes it, in whole pixels: inside its outermost pixels (half covered) and
    // between its corners, every pixel is its colour.
    const float w = static_cast<float>(std::lround(box.w)),
                h = static_cast<float>(std::lround(box.h));
    RoundedBox b;
    if (!rounded_box({std::round(box.x), std::round(box.y), w, h}, panel_radius(w, h), 0, b) ||
        b.extent() == 0)
      return {};
    const int e = b.extent();
    solid = {static_cast<float>(b.left + 1), static_cast<float>(b.top + e),
             static_cast<float>(b.right - b.left - 2),
             static_cast<float>(b.bottom - b.top - 2 * e)};
  }
  const float x0 = std::max(solid.x, window.x), y0 = std::max(solid.y, window.y);
  const float x1 = std::min(solid.x + solid.w, window.x + window.w),
              y1 = std::min(solid.y + solid.h, window.y + window.h);
  if (x1 <= x0 || y1 <= y0) return {};
  colour = c;
  return {x0, y0, x1 - x0, y1 - y0};
}

std::size_t View::draw_scrolled(const std::vector<DrawItem>& items, std::size_t first,
                                bool& animating) {
  const engine::Object* anchor = scroll_anchor(items[first]);
  if (!anchor) return first;
  const Clip& clip = items[first].clip;
  // The still rows of this list that follow one another, keyed by how they look from its origin.
  std::size_t end = first;
  list_rows_.clear();
  for (; end < items.size(); ++end) {
    const DrawItem& it = items[end];
    if (!it.drawn) continue;
    if (!still_[end] || !same(it.clip, clip) || scroll_anchor(it) != anchor) break;
    DrawItem placed = it;
    placed.position = offset_in(*it.object, anchor);
    ListRow row;
    row.object = it.object;
    row.key = with_look(hash_item(placed), looks_[end]);
    row.item = end;
    list_rows_.push_back(row);
  }
  if (list_rows_.empty()) return first;

  // Only over ground of one colour across the whole window's height: the layer carries its
  // ground along as the list moves. What lies between the ground and the rows (a scroll bar
  // beside them, drawn inside its box) narrows the part copied.
  const PixelRect window = clip_pixels(clip);
  float left = window.x, right = window.x + window.w;
  std::size_t under = first;
  Colour ground;
  PixelRect part;
  while (under > 0) {
    const DrawItem& below = items[--under];
    if (!below.drawn) continue;
    part = solid_under(items, under, window, ground);
    if (part.w > 0) break;
    const engine::Object& o = *below.object;
    if (o.visual.kind != VisualKind::Bar || o.get<engine::Label>() || looks_[under].pop != 1)
      return first;
    const PixelRect b = item_box(below);
    if (b.y >= window.y + window.h || b.y + b.h <= window.y) continue;
    if (b.x + b.w / 2 > window.x + window.w / 2)
      right = std::min(right, std::floor(b.x));
    else
      left = std::max(left, std::ceil(b.x + b.w));
  }
  if (part.w <= 0 || part.h != window.h) return first;
  const float x0 = std::max(part.x, left), x1 = std::min(part.x + part.w, right);
  if (x1 <= x0) return first;
  part = {x0, part.y, x1 - x0, part.h};

  const float x = std::round(viewport_.to_px_x(anchor->position().x)),
              y = std::round(viewport_.to_px_y(anchor->position().y));
  const bool placed = list_.texture && same(list_.part, part) && list_.ground == ground &&
                      list_.generation == painter_.generation() && x == list_.anchor_x;
  if (!placed || !grow_list_layer(items, part, y - list_.anchor_y, animating))
    compose_list(items, part, ground, x, y, animating);
  if (list_.refused || list_.generation != painter_.generation()) return first;

  const int moved = static_cast<int>(y - list_.anchor_y);
  // Opaque: a plain copy.
  const TexelRect shown{0, list_.room - moved, list_.w, static_cast<int>(part.h)};
  painter_.texture_part(list_.texture, list_.w, list_.h, shown, part, Blend::None);
  const std::size_t labels = labels_.size();
  for (const ListRow& row : list_.rows) {
    if (!row.shown || !row.labelled) continue;
    DrawnLabel l = row.label;
    l.box.x += part.x;
    l.box.y += part.y - static_cast<float>(list_.room - moved);
    labels_.push_back(l);
  }
  clip_labels(labels, window);
  from_layer_ += list_rows_.size();
  return end;
}

bool View::grow_list_layer(const std::vector<DrawItem>& items, PixelRect part, float moved,
                           bool& animating) {
  if (std::abs(moved) > static_cast<float>(list_.room)) return false;
  if (list_.refused) return true;  // judged on the same rows: they still draw beyond the part
  // The layer's pixels on the picture: rows move with the list.
  const float dy = part.y - static_cast<float>(list_.room) + moved;
  auto on_picture = [&](PixelRect b) { return PixelRect{b.x + part.x, b.y + dy, b.w, b.h}; };

  // The layer's rows in drawing order as they will be: those still shown keep their place; a row
  // come since goes after the last one kept before it. A row that looks other than it was drawn,
  // or stands elsewhere in the order (come back after it left the window), is wiped and drawn
  // again in its place.
  const std::vector<ListRow>& old = list_.rows;
  list_grown_.clear();
  list_fresh_.clear();
  list_redo_.clear();
  list_placed_.assign(old.size(), 0);
  std::size_t k = 0;
  auto keep = [&](std::size_t j, bool shown) {
    list_placed_[j] = list_grown_.size();
    list_grown_.push_back(old[j]);
    list_grown_.back().shown = shown;
    list_fresh_.push_back(0);
    list_redo_.push_back(0);
  };
  auto add = [&](const ListRow& row) {
    list_grown_.push_back(row);
    list_grown_.back().shown = true;
    list_fresh_.push_back(1);
    list_redo_.push_back(0);
  };
  for (const ListRow& row : list_rows_) {
    std::size_t at = k;
    while (at < old.size() && old[at].object != row.object) ++at;
    if (at == old.size()) {
      for (std::size_t j = 0; j < k; ++j)
        if (old[j].object == row.object) list_redo_[list_placed_[j]] = 1;
      add(row);
      continue;
    }
    for (std::size_t j = k; j < at; ++j) keep(j, false);
    k = at + 1;
    if (old[at].key != row.key) {
      keep(at, false);
      list_redo_.back() = 1;
      add(row);
      continue;
    }
    keep(at, true);
    list_grown_.back().item = row.item;
  }
  for (std::size_t j = k; j < old.size(); ++j) keep(j, false);
  const std::size_t n = list_grown_.size();

  // Where the rows come since go in the layer.
  const Viewport screen = viewport_;
  const std::uint64_t generation = painter_.generation();
  const std::size_t labels = labels_.size();
  viewport_ = screen.shifted(-part.x, -dy);
  composing_list_ = true;
  bool inside = true;
  for (std::size_t r = 0; r < n && inside; ++r) {
    if (!list_fresh_[r]) continue;
    ListRow& row = list_grown_[r];
    painter_.track(true);
    bool ignored = false;
    draw_item(items[row.item], looks_[row.item], ignored);
    row.bounds = painter_.tracked();
    const PixelRect& b = row.bounds;
    inside = b.w <= 0 || (b.x >= 0 && b.y >= 0 && b.x + b.w <= static_cast<float>(list_.w) &&
                          b.y + b.h <= static_cast<float>(list_.h));
  }
  composing_list_ = false;
  labels_.resize(labels);
  if (!inside || painter_.generation() != generation) {
    viewport_ = screen;
    return false;
  }

  // What is drawn again: a row gone from the window (its items no longer listed) that would still
  // show is wiped back to the ground, and so is every row that meets what is wiped; the rows
  // shown among them are drawn again, with those come since, in order. Whatever such a row meets
  // after it in order is drawn again too, so that each pixel ends as drawn in order.
  for (std::size_t g = 0; g < n; ++g)
    if (!list_grown_[g].shown && meets(on_picture(list_grown_[g].bounds), part)) list_redo_[g] = 1;
  std::size_t redone = 0;
  for (bool changed = true; changed;) {
    changed = false;
    for (std::size_t r = 0; r < n; ++r) {
      const bool wiped = list_redo_[r] && !list_fresh_[r];
      if (!wiped && !list_fresh_[r]) continue;
      const PixelRect area = wiped ? whole_pixels(list_grown_[r].bounds) : list_grown_[r].bounds;
      for (std::size_t o = wiped ? 0 : r + 1; o < n; ++o) {
        if (o == r || list_fresh_[o] || list_redo_[o] || !meets(area, list_grown_[o].bounds))
          continue;
        list_redo_[o] = 1;
        changed = true;
        ++redone;
      }
    }
  }
  // Most of the list again: drawing it anew costs no more.
  if (redone > n / 2) {
    viewport_ = screen;
    return false;
  }

  bool any = false;
  for (std::size_t r = 0; r < n; ++r) any = any || list_fresh_[r] || list_redo_[r];
  if (any) {
    Presenter& presenter = painter_.presenter();
    painter_.flush();
    presenter.draw_into(list_.texture);
    for (std::size_t r = 0; r < n; ++r)
      if (list_redo_[r] && !list_fresh_[r])
        presenter.fill(whole_pixels(list_grown_[r].bounds), list_.ground);
    composing_list_ = true;
    for (std::size_t r = 0; r < n; ++r) {
      ListRow& row = list_grown_[r];
      if (list_fresh_[r] || (list_redo_[r] && row.shown))
        draw_row(items, row, animating);
      else if (list_redo_[r])
        row.object = nullptr;  // wiped: no longer in the layer
    }
    composing_list_ = false;
    painter_.flush();
    presenter.draw_into(0);
    // The atlas started over meanwhile: the layer may hold what took the place of its pictures.
    if (painter_.generation() != generation) list_.generation = ~std::uint64_t{0};
  }
  viewport_ = screen;
  std::erase_if(list_grown_, [](const ListRow& r) { return !r.object; });
  list_.rows.swap(list_grown_);
  return true;
}

void View::draw_row(const std::vector<DrawItem>& items, ListRow& row, bool& animating) {
  const std::size_t labels = labels_.size();
  painter_.track();
  draw_item(items[row.item], looks_[row.item], animating);
  row.bounds = painter_.tracked();
  row.labelled = labels_.size() > labels;
  if (row.labelled) row.label = labels_.back();
  labels_.resize(labels);
}

void View::compose_list(const std::vector<DrawItem>& items, PixelRect part, Colour ground, float x,
                        float y, bool& animating) {
  ++list_layers_drawn_;
  const int room = room_for(part.h);
  const int w = static_cast<int>(part.w), h = static_cast<int>(part.h) + 2 * room;
  Presenter& presenter = painter_.presenter();
  if (list_.texture && (list_.w != w || list_.h != h)) {
    presenter.destroy_texture(list_.texture);
    list_.texture = 0;
  }
  if (!list_.texture) list_.texture = presenter.create_target(w, h);
  list_.generation = ~std::uint64_t{0};
  if (!list_.texture) return;
  list_.w = w;
  list_.h = h;
  painter_.flush();
  presenter.draw_into(list_.texture);
  // Drawn whole, from `room` pixels above the window, over the ground.
  const Viewport screen = viewport_;
  viewport_ = screen.shifted(-part.x, -(part.y - static_cast<float>(room)));
  const std::uint64_t generation = painter_.generation();
  painter_.fill({0, 0, static_cast<float>(w), static_cast<float>(h)}, ground);
  composing_list_ = true;
  bool beyond = false;
  for (ListRow& row : list_rows_) {
    draw_row(items, row, animating);
    row.shown = true;
    // Rows that draw beyond the solid part (into the window's edge) cannot come from the layer.
    const PixelRect& b = row.bounds;
    if (b.w > 0 && (b.x < 0 || b.x + b.w > static_cast<float>(w))) beyond = true;
  }
  composing_list_ = false;
  painter_.flush();
  presenter.draw_into(0);
  viewport_ = screen;
  list_.rows = list_rows_;
  list_.part = part;
  list_.ground = ground;
  list_.room = room;
  list_.anchor_x = x;
  list_.anchor_y = y;
  list_.refused = beyond;
  // The atlas started over meanwhile: the layer may hold what took the place of its pictures.
  list_.generation = painter_.generation() == generation ? generation : ~std::uint64_t{0};
}

}  // namespace view
