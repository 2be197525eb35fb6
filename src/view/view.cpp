#include "view/view.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/animation.h"
#include "engine/widgets.h"
#include "view/icons.h"
#include "view/markup.h"

namespace view {

namespace {

using engine::Colour;
using engine::VisualKind;

// Look tuning, in share of the object's size unless said otherwise.
constexpr float kPopSeconds = 0.18f;   // feedback, panels and effects grow into view
constexpr float kPulseSeconds = 0.5f;  // a played animation pulses the object once
constexpr float kPulseAmount = 0.12f;
constexpr float kBurstSeconds = 0.6f;  // an effect's burst of sparks
constexpr float kLabelMargin = 0.15f;  // world units kept free at the sides of the field
// Light text wears a dark rim, so it reads on whatever it is drawn over (the board, a light
// backdrop, a bright button); dark text only ever sits on light plates of its own.
constexpr float kLightText = 0.45f;  // luminance above which a text is light
constexpr float kRimShare = 0.07f;   // the rim's width, in share of the text's pixel size
constexpr float kDropShare = 0.06f;  // how far its shadow falls
constexpr Colour kRim{20, 10, 40, 255};
// Light text on a greyed-out button greys with it, and stays readable on its rim.
constexpr Colour kGreyedInk{190, 190, 200, 255};
constexpr Colour kShadow{10, 8, 30, 90};
constexpr Colour kTubeGlass{235, 240, 255, 60};
constexpr Colour kTubeRim{255, 255, 255, 170};
constexpr Colour kTubeInside{34, 30, 72, 235};
constexpr Colour kTrack{0, 0, 0, 70};
// A greyed-out button: light enough that its dark caption still reads.
constexpr Colour kDisabled{175, 175, 185, 255};
constexpr Colour kUntinted{255, 255, 255, 255};

// Kinds of composed picture.
enum : int {
  kBackdropPicture = 1,
  kSlotPicture,
  kCapPicture,
  kButtonPicture,
  kIconPicture,
  kPanelPicture
};

std::int64_t pack(Colour c) {
  return std::int64_t{c.r} << 24 | c.g << 16 | c.b << 8 | c.a;
}

PixelRect scaled(PixelRect r, float s) {
  if (s == 1) return r;
  float w = r.w * s, h = r.h * s;
  return {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
}

PixelRect inset(PixelRect r, float d) {
  return {r.x + d, r.y + d, r.w - 2 * d, r.h - 2 * d};
}

bool under_button(const engine::Object& o) {
  for (const engine::Object* p = &o; p; p = p->parent())
    if (p->get<engine::Button>()) return true;
  return false;
}

// The nearest button decides, as it takes the press: a live offer badge on a greyed-out
// button works, so it looks live. A count on a button says what the player holds, whether the
// button takes a press now or not: it keeps its full strength.
bool under_disabled_button(const engine::Object& o) {
  for (const engine::Object* p = &o; p; p = p->parent()) {
    if (p->visual.picture == "count_badge") return false;
    if (auto* b = p->get<engine::Button>()) return !b->interactable;
  }
  return false;
}

}  // namespace

View::View(Painter& painter, const Settings& settings, TextCache& text,
           const board::ColourTable* colours)
    : painter_(painter),
      settings_(settings),
      text_(text),
      colours_(colours),
      shapes_(painter, text),
      pictures_(painter, text) {}

int View::colour_named(const std::string& id) const {
  if (!colours_ || id.empty()) return -1;
  for (std::size_t i = 0; i < colours_->size(); ++i)
    if (colours_->at(i).picture == id) return static_cast<int>(i);
  return -1;
}

View::Look View::look_of(const DrawItem& item, double now, bool& animating) {
  Look look;
  const engine::Object* o = item.object;
  auto seen = first_seen_.find(o);
  double since = seen == first_seen_.end() ? now : seen->second;
  if (seen == first_seen_.end() && first_frame_) since = now - 10;  // a new screen does not pop
  // Nor does a row scrolled into a window that was already showing its list.
  if (const engine::Object* anchor = scroll_anchor(item)) {
    if (seen == first_seen_.end() &&
        std::find(anchors_seen_.begin(), anchors_seen_.end(), anchor) != anchors_seen_.end())
      since = now - 10;
    if (std::find(anchors_now_.begin(), anchors_now_.end(), anchor) == anchors_now_.end())
      anchors_now_.push_back(anchor);
  }
  seen_now_[o] = since;
  look.age = static_cast<float>(now - since);
  auto kind = o->visual.kind;
  bool pops = kind == VisualKind::Effect || kind == VisualKind::Panel ||
              kind == VisualKind::Label || kind == VisualKind::Picture;
  if (pops && look.age < kPopSeconds) {
    float t = look.age / kPopSeconds;
    look.pop = 0.7f + 0.3f * (1 - (1 - t) * (1 - t));
    animating = true;
  }
  if (auto* a = o->get<engine::Animator>(); a && !a->current().empty()) {
    float t = static_cast<float>(o->engine().time().time - a->started_at());
    if (t >= 0 && t < kPulseSeconds) {
      look.pop *= 1 + kPulseAmount * std::sin(3.14159265f * t / kPulseSeconds);
      animating = true;
    }
  }
  // A lock mark is what says that a greyed-out button is closed: it keeps its full strength.
  look.dim =
      under_disabled_button(*o) && !(kind == VisualKind::Picture && names_lock(o->visual.picture));
  return look;
}

std::uint64_t View::with_look(std::uint64_t key, const Look& look) {
  std::uint32_t pop;
  std::memcpy(&pop, &look.pop, sizeof pop);
  return (key ^ pop) * 0x9E3779B97F4A7C15ull + (look.dim ? 1 : 0);
}

View::~View() {
  if (layer_.texture) painter_.presenter().destroy_texture(layer_.texture);
  if (list_.texture) painter_.presenter().destroy_texture(list_.texture);
}

std::size_t View::still_prefix(const std::vector<std::uint64_t>& keys) const {
  std::size_t k = 0;
  while (k < keys_.size() && k < keys.size() && still_[k] && keys_[k] == keys[k]) ++k;
  return k;
}

bool View::layer_target(int w, int h) {
  Presenter& presenter = painter_.presenter();
  if (layer_.texture && (layer_.w != w || layer_.h != h)) {
    presenter.destroy_texture(layer_.texture);
    layer_.texture = 0;
  }
  if (layer_.texture) return true;
  layer_.keys.clear();
  layer_.members.clear();
  layer_.texture = presenter.create_target(w, h);
  layer_.unavailable = !layer_.texture;
  if (!layer_.texture) return false;
  layer_.w = w;
  layer_.h = h;
  return true;
}

bool View::compose_layer(const std::vector<DrawItem>& items, std::size_t count, bool& animating) {
  if (!layer_target(viewport_.pixel_width(), viewport_.pixel_height())) return false;
  Presenter& presenter = painter_.presenter();
  painter_.flush();
  presenter.draw_into(layer_.texture);
  const std::uint64_t generation = painter_.generation();
  layer_.members.clear();
  layer_.bounds.clear();
  background(count > 0 && field_hidden_by(items, count));
  for (std::size_t i = 0; i < count; ++i)
    if (items[i].drawn) draw_item(items[i], looks_[i], animating);
  painter_.flush();
  presenter.draw_into(0);
  // The atlas started over meanwhile: what was drawn from it before may be wrong, so the layer
  // is drawn again next time.
  if (painter_.generation() == generation) {
    layer_.keys.assign(keys_.begin(), keys_.begin() + static_cast<std::ptrdiff_t>(count));
    layer_.labels = labels_;
  } else {
    layer_.keys.clear();
  }
  copy_layer();
  return true;
}

PixelRect View::measured(const DrawItem& item, const Look& look) {
  const std::size_t labels = labels_.size();
  bool animating = false;
  painter_.track(true);
  draw_item(item, look, animating);
  PixelRect r = painter_.tracked();
  labels_.resize(labels);
  if (r.w <= 0 || r.h <= 0) return {};
  // Whatever a quad's edges touch, and a pixel more.
  const float x0 = std::floor(r.x) - 1, y0 = std::floor(r.y) - 1;
  return {x0, y0, std::ceil(r.x + r.w) + 1 - x0, std::ceil(r.y + r.h) + 1 - y0};
}

namespace {
bool overlap(const PixelRect& a, const PixelRect& b) {
  return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w &&
         a.y < b.y + b.h && b.y < a.y + a.h;
}
}  // namespace

bool View::draw_over_layer(const std::vector<DrawItem>& items, bool& animating) {
  const std::size_t n = items.size();
  if (n == 0 || n != last_keys_.size() || layer_.unavailable) return false;
  // A list seen through a window has a layer of its own.
  for (const DrawItem& item : items)
    if (item.clip.on) return false;
  const int w = viewport_.pixel_width(), h = viewport_.pixel_height();
  const bool sized = layer_.texture && layer_.w == w && layer_.h == h;

  // The layer as it is, when it holds every item that stands as it was composed and none of
  // them is drawn over what moves.
  bool holds = sized && !layer_.members.empty() && layer_.items == n;
  member_.assign(n, 0);
  for (std::size_t j = 0; holds && j < layer_.members.size(); ++j) {
    const std::size_t i = layer_.members[j];
    holds = i < n && items[i].drawn && still_[i] && keys_[i] == layer_.keys[j];
    if (holds) member_[i] = 1;
  }
  over_.clear();
  for (std::size_t i = 0, j = 0; holds && i < n; ++i) {
    if (!items[i].drawn) continue;
    if (!member_[i]) {
      over_.push_back(measured(items[i], looks_[i]));
      continue;
    }
    const PixelRect& b = layer_.bounds[j++];
    for (const PixelRect& o : over_)
      if (overlap(b, o)) holds = false;
  }

  std::vector<PixelRect> bounds;
  const bool composing = !holds;
  if (composing) {
    // Else a layer of the items that stood still since the last picture, but for those drawn
    // over something that moves (drawn over the layer after it, in their order), if that is
    // more than a layer of the first items would hold.
    bounds.assign(n, {});
    for (std::size_t i = 0; i < n; ++i) {
      member_[i] = items[i].drawn && still_[i] && keys_[i] == last_keys_[i];
      if (member_[i]) bounds[i] = measured(items[i], looks_[i]);
    }
    over_.clear();
    std::size_t count = 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (!items[i].drawn) continue;
      if (member_[i])
        for (const PixelRect& o : over_)
          if (overlap(bounds[i], o)) {
            member_[i] = 0;
            break;
          }
      const bool stood = still_[i] && keys_[i] == last_keys_[i];  // measured above
      if (member_[i])
        ++count;
      else
        over_.push_back(stood ? bounds[i] : measured(items[i], looks_[i]));
    }
    if (over_.empty() || count <= still_prefix(last_keys_)) return false;
  }

  if (composing) {
    if (!layer_target(w, h)) return false;
    Presenter& presenter = painter_.presenter();
    painter_.flush();
    presenter.draw_into(layer_.texture);
    const std::uint64_t generation = painter_.generation();
    std::size_t first = 0;
    while (first < n && !(items[first].drawn && member_[first])) ++first;
    background(first < n && hides_field(items[first], looks_[first]));
    layer_.keys.clear();
    layer_.members.clear();
    layer_.bounds.clear();
    for (std::size_t i = 0; i < n; ++i) {
      if (!member_[i]) continue;
      draw_item(items[i], looks_[i], animating);
      layer_.members.push_back(i);
      layer_.keys.push_back(keys_[i]);
      layer_.bounds.push_back(bounds[i]);
    }
    painter_.flush();
    presenter.draw_into(0);
    layer_.items = n;
    layer_.labels = labels_;
    // The atlas started over meanwhile: the layer is drawn again next time.
    if (painter_.generation() != generation) {
      layer_.keys.clear();
      layer_.members.clear();
    }
  }
  copy_layer();
  labels_ = layer_.labels;
  from_layer_ = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (member_[i]) {
      ++from_layer_;
      continue;
    }
    if (items[i].drawn) draw_item(items[i], looks_[i], animating);
  }
  return true;
}

bool View::field_hidden_by(const std::vector<DrawItem>& items, std::size_t count) const {
  for (std::size_t i = 0; i < count; ++i)
    if (items[i].drawn) return hides_field(items[i], looks_[i]);
  return false;
}

void View::copy_layer() {
  painter_.texture(layer_.texture,
                   {0, 0, static_cast<float>(layer_.w), static_cast<float>(layer_.h)}, kUntinted,
                   Blend::None);
}

bool View::draw(const std::vector<DrawItem>& items, double now) {
  bool animating = false;
  seen_now_.clear();
  labels_.clear();
  texts_.clear();
  const std::size_t n = items.size();
  looks_.assign(n, Look{});
  keys_.resize(n);
  still_.assign(n, 1);
  for (std::size_t i = 0; i < n; ++i) {
    std::uint64_t key = hash_item(items[i]);
    if (items[i].drawn) {
      bool moving = false;
      Look& look = looks_[i] = look_of(items[i], now, moving);
      if (items[i].object->visual.kind == VisualKind::Effect && look.age < kBurstSeconds)
        moving = true;
      still_[i] = !moving;
      key = with_look(key, look);
      animating |= moving;
    }
    keys_[i] = key;
  }

  // The still part under what moves comes from the layer while it stands as it was drawn there;
  // a part that stood still since the last picture is drawn into the layer for the next ones.
  // Only over an opaque background: the layer must cover the whole picture.
  from_layer_ = 0;
  std::size_t from = 0;
  const bool layers = layers_on_ && settings_.letterbox.a == 255 && !layer_.unavailable;
  const int w = viewport_.pixel_width(), h = viewport_.pixel_height();
  if (layers && draw_over_layer(items, animating)) {
    from = n;
  } else if (layers && layer_.texture && layer_.w == w && layer_.h == h && layer_.members.empty() &&
             !layer_.keys.empty() && still_prefix(layer_.keys) == layer_.keys.size()) {
    copy_layer();
    labels_ = layer_.labels;
    from = from_layer_ = layer_.keys.size();
  } else if (std::size_t still = layers ? still_prefix(last_keys_) : 0;
             still > 0 && compose_layer(items, still, animating)) {
    from = still;
  } else {
    background(field_hidden_by(items, n));
  }
  bool list_tried = !layers;
  for (std::size_t i = from; i < n; ++i) {
    if (!items[i].drawn) continue;
    if (!list_tried && items[i].clip.on && still_[i]) {
      list_tried = true;
      if (std::size_t next = draw_scrolled(items, i, animating); next > i) {
        i = next - 1;
        continue;
      }
    }
    draw_item(items[i], looks_[i], animating);
  }
  last_keys_.swap(keys_);

  first_seen_.swap(seen_now_);
  anchors_seen_.swap(anchors_now_);
  anchors_now_.clear();
  first_frame_ = false;
  text_.end_frame();
  // Layouts of labels not drawn for a while are forgotten.
  constexpr std::uint64_t kForgetLayoutAfter = 600;
  if (++pictures_drawn_ % 120 == 0)
    std::erase_if(layouts_, [&](const auto& e) {
      return e.second.used + kForgetLayoutAfter < pictures_drawn_;
    });
  return animating;
}

PixelRect View::clip_pixels(const Clip& c) const {
  float x0 = std::round(viewport_.to_px_x(c.left)), x1 = std::round(viewport_.to_px_x(c.right));
  float y0 = std::round(viewport_.to_px_y(c.top)), y1 = std::round(viewport_.to_px_y(c.bottom));
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void View::draw_item(const DrawItem& item, const Look& look, bool& animating) {
  // Into a scrolled list's layer rows are drawn whole: the layer is cut when it is copied.
  if (!item.clip.on || composing_list_) return draw_shown(item, look, animating);
  // Seen through a window: cut to it, and so is where its text went.
  const PixelRect window = clip_pixels(item.clip);
  const std::size_t labels = labels_.size();
  painter_.clip(window);
  draw_shown(item, look, animating);
  painter_.unclip();
  clip_labels(labels, window);
}

void View::clip_labels(std::size_t labels, PixelRect window) {
  for (std::size_t i = labels; i < labels_.size(); ++i) {
    PixelRect& b = labels_[i].box;
    float x0 = std::max(b.x, window.x), y0 = std::max(b.y, window.y);
    float x1 = std::min(b.x + b.w, window.x + window.w),
          y1 = std::min(b.y + b.h, window.y + window.h);
    b = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  auto first = labels_.begin() + static_cast<std::ptrdiff_t>(labels);
  labels_.erase(std::remove_if(first, labels_.end(),
                               [](const DrawnLabel& l) { return l.box.w <= 0 || l.box.h <= 0; }),
                labels_.end());
}

void View::draw_shown(const DrawItem& item, const Look& look, bool& animating) {
  const engine::Object& o = *item.object;
  PixelRect box = item_box(item);
  PixelRect r = scaled(box, look.pop);
  Colour c = o.visual.colour;
  const std::string* pic = &o.visual.picture;
  if (auto* img = o.get<engine::Image>()) {
    c = multiply(c, img->colour);
    if (!img->picture.empty()) pic = &img->picture;
  }
  if (look.dim) c = with_alpha(c, 0.6f);
  switch (o.visual.kind) {
    case VisualKind::Slot:
      slot(item, box, look.pop);
      break;
    case VisualKind::Cap:
      cap(box, look.pop, c, o.visual.colour_index, look.dim ? 0.6f : 1);
      break;
    case VisualKind::Panel:
      panel(box, look.pop, c);
      break;
    case VisualKind::Button: {
      auto* b = o.get<engine::Button>();
      button(box, look.pop, c, !b || b->interactable);
      break;
    }
    case VisualKind::Bar:
      bar(item, r, c);
      break;
    case VisualKind::Picture:
      picture(item, box, look.pop, c, *pic);
      break;
    case VisualKind::Effect:
      effect(r, c, look.age, animating);
      break;
    case VisualKind::Label:
    case VisualKind::None:
      break;
  }
  if (auto* l = o.get<engine::Label>()) label(*l, r, look.dim);
}

// The field's box in whole pixels, as a picture of it is copied.
void View::field_pixels(PixelRect f, int& x0, int& y0, int& x1, int& y1) {
  x0 = static_cast<int>(std::round(f.x));
  y0 = static_cast<int>(std::round(f.y));
  x1 = x0 + static_cast<int>(std::lround(f.w));
  y1 = y0 + static_cast<int>(std::lround(f.h));
}

bool View::hides_field(const DrawItem& item, const Look& look) const {
  const engine::Object& o = *item.object;
  if (!item.drawn || o.visual.kind != VisualKind::Picture || look.pop != 1) return false;
  if (item.clip.on) return false;  // cut to a window, it leaves the rest of the field showing
  const std::string* pic = &o.visual.picture;
  if (auto* img = o.get<engine::Image>(); img && !img->picture.empty()) pic = &img->picture;
  if (colour_named(*pic) >= 0) return false;
  // A backdrop (see `picture`) is opaque whatever its colour.
  PixelRect r = viewport_.box(item.position, item.width, item.height), f = viewport_.field();
  if (r.w < f.w * 0.95f || r.h < f.h * 0.95f) return false;
  int fx0, fy0, fx1, fy1, rx0, ry0, rx1, ry1;
  field_pixels(f, fx0, fy0, fx1, fy1);
  field_pixels(r, rx0, ry0, rx1, ry1);
  return rx0 <= fx0 && ry0 <= fy0 && rx1 >= fx1 && ry1 >= fy1;
}

void View::background(bool field_hidden) {
  const auto& s = settings_;
  // Clear colours leave the picture clear: the game's icon is drawn that way.
  if (s.letterbox.a == 0 && s.background_top.a == 0 && s.background_bottom.a == 0) return;
  const PixelRect f = viewport_.field();
  const float w = static_cast<float>(viewport_.pixel_width()),
              h = static_cast<float>(viewport_.pixel_height());
  // Where the field is drawn opaque, only the bands around it are the letterbox's: filling the
  // whole picture first would be a pass over every pixel for nothing.
  const bool opaque = s.background_top.a == 255 && s.background_bottom.a == 255;
  if (opaque || field_hidden) {
    int x0, y0, x1, y1;
    field_pixels(f, x0, y0, x1, y1);
    const float l = static_cast<float>(x0), t = static_cast<float>(y0), r = static_cast<float>(x1),
                b = static_cast<float>(y1);
    shapes_.fill({0, 0, w, t}, s.letterbox);
    shapes_.fill({0, b, w, h - b}, s.letterbox);
    shapes_.fill({0, t, l, b - t}, s.letterbox);
    shapes_.fill({r, t, w - r, b - t}, s.letterbox);
  } else {
    shapes_.fill({0, 0, w, h}, s.letterbox);
  }
  if (field_hidden) return;
  float u = viewport_.pixels_per_unit();
  PictureKey key{kBackdropPicture, 0, 0, pack(s.background_top), pack(s.background_bottom)};
  pictures_.draw(key, f, 0, 1, kUntinted, [&](Shapes& to, PixelRect b) {
    to.vertical_gradient(b, s.background_top, s.background_bottom);
    // A soft glow behind the middle of the board keeps the caps the brightest thing on screen.
    to.rounded({b.x + u * 0.5f, b.y + b.h * 0.3f, b.w - u, b.h * 0.4f}, u * 2.5f,
               {255, 255, 255, 22}, u * 1.5f);
  });
}

void View::slot(const DrawItem& item, PixelRect r, float scale) {
  float u = viewport_.pixels_per_unit();
  Colour tint = item.object->visual.colour;
  PictureKey key{kSlotPicture, 0, 0, pack(tint), std::lround(u * 100)};
  pictures_.draw(key, r, u * 0.35f, scale, kUntinted,
                 [&](Shapes& s, PixelRect box) { slot_layers(s, box, tint); });
}

void View::slot_layers(Shapes& s, PixelRect r, Colour tint) {
  float u = viewport_.pixels_per_unit();
  float radius = std::min(r.w, r.h) * 0.42f;
  s.rounded({r.x + u * 0.05f, r.y + u * 0.12f, r.w, r.h}, radius, kShadow, u * 0.18f);
  s.rounded(r, radius, kTubeRim);
  PixelRect in = inset(r, std::max(2.0f, u * 0.05f));
  Colour inside = kTubeInside;
  if (!(tint == Colour{})) inside = mix(kTubeInside, {tint.r, tint.g, tint.b, 235}, 0.18f);
  s.rounded(in, radius * 0.92f, inside);
  s.rounded(inset(in, u * 0.04f), radius * 0.88f, kTubeGlass);
  s.rounded(inset(in, u * 0.09f), radius * 0.84f, inside);
  // The glass's shine: a thin light stripe down the left side.
  s.rounded({in.x + in.w * 0.14f, in.y + in.h * 0.08f, in.w * 0.09f, in.h * 0.7f}, in.w * 0.05f,
            {255, 255, 255, 45});
}

// A cap faded by `alpha` fades as a whole: its layers do not show through one another.
void View::cap(PixelRect r, float scale, Colour c, int colour_index, float alpha) {
  if (colour_index >= 0 && colours_ && colours_->valid(colour_index)) {
    Colour table = colours_->at(colour_index).rgb;
    c = {table.r, table.g, table.b, c.a};
  }
  float d = std::min(r.w, r.h);
  PictureKey key{kCapPicture, 0, 0, pack(c), colour_index};
  pictures_.draw(key, r, d * 0.2f, scale, with_alpha(kUntinted, alpha),
                 [&](Shapes& s, PixelRect box) { cap_layers(s, box, c, colour_index); });
}

void View::cap_layers(Shapes& s, PixelRect r, Colour c, int colour_index) {
  float d = std::min(r.w, r.h);
  float cx = r.x + r.w / 2, cy = r.y + r.h / 2, rad = d / 2;
  s.disc(cx, cy + d * 0.07f, rad, with_alpha(kShadow, 1.3f), d * 0.08f);
  s.disc(cx, cy, rad, shade(c, 0.62f));                      // rim
  s.disc(cx, cy - d * 0.03f, rad * 0.88f, c);                // face
  s.disc(cx, cy - d * 0.03f, rad * 0.68f, shade(c, 1.12f));  // raised centre
  s.disc(cx - rad * 0.3f, cy - rad * 0.38f, rad * 0.22f, {255, 255, 255, 80}, rad * 0.12f);
  if (colour_index >= 0 && colours_ && colours_->valid(colour_index)) {
    const std::string& sym = colours_->at(colour_index).symbol;
    Colour ink = luminance(c) > 0.62f ? Colour{40, 30, 50, 210} : Colour{255, 255, 255, 235};
    s.text(sym, {cx - rad, cy - rad - d * 0.03f, d, d}, static_cast<int>(d * 0.42f), ink, true);
  }
}

void View::panel(PixelRect box, float scale, Colour c) {
  float u = viewport_.pixels_per_unit();
  PixelRect f = viewport_.field();
  PixelRect r = scaled(box, scale);
  bool full = r.w >= f.w * 0.98f && r.h >= f.h * 0.98f;
  if (full) return shapes_.fill(r, c);
  // Composed once per size and colour, with its shadow: a plain copy then, where its rounded
  // edges and shadow drawn piece by piece cost several blended passes over its pixels.
  PictureKey key{kPanelPicture, 0, 0, pack(c), std::lround(u * 100)};
  pictures_.draw(key, box, u * 0.35f, scale, kUntinted,
                 [&](Shapes& s, PixelRect b) { panel_layers(s, b, c); });
}

float View::panel_radius(float w, float h) const {
  return std::min(std::min(w, h) * 0.08f, viewport_.pixels_per_unit() * 0.4f);
}

void View::panel_layers(Shapes& s, PixelRect r, Colour c) {
  float u = viewport_.pixels_per_unit();
  float radius = panel_radius(r.w, r.h);
  if (c.a > 200) s.rounded({r.x, r.y + u * 0.1f, r.w, r.h}, radius, kShadow, u * 0.25f);
  s.rounded(r, radius, c);
}

void View::button(PixelRect r, float scale, Colour c, bool enabled) {
  float u = viewport_.pixels_per_unit();
  PictureKey key{kButtonPicture, 0, 0, pack(c), std::lround(u * 100) * 2 + (enabled ? 1 : 0)};
  pictures_.draw(key, r, u * 0.3f, scale, kUntinted,
                 [&](Shapes& s, PixelRect box) { button_layers(s, box, c, enabled); });
}

void View::button_layers(Shapes& s, PixelRect r, Colour c, bool enabled) {
  float u = viewport_.pixels_per_unit();
  if (!enabled) {
    Colour grey = mix(c, kDisabled, 0.75f);
    c = with_alpha(grey, 0.8f);
  }
  float radius = std::min(r.w, r.h) * 0.32f;
  float depth = std::min(r.h * 0.1f, u * 0.1f);
  if (enabled) s.rounded({r.x, r.y + depth * 1.5f, r.w, r.h}, radius, kShadow, u * 0.12f);
  s.rounded({r.x, r.y + depth, r.w, r.h}, radius, shade(c, 0.7f));
  s.rounded(r, radius, c);
  // A lighter upper half makes it read as something to press.
  s.rounded({r.x + 2, r.y + 2, r.w - 4, r.h * 0.5f}, radius * 0.9f,
            {255, 255, 255, static_cast<std::uint8_t>(enabled ? 26 : 10)});
}

void View::bar(const DrawItem& item, PixelRect r, Colour c) {
  const engine::Object& o = *item.object;
  float radius = std::min(r.w, r.h) / 2;
  shapes_.rounded(r, radius, kTrack);
  PixelRect in = inset(r, std::max(1.0f, std::min(r.w, r.h) * 0.12f));
  float in_radius = std::min(in.w, in.h) / 2;
  if (auto* s = o.get<engine::Scrollbar>()) {
    float share = std::clamp(s->size, 0.05f, 1.0f);
    if (s->vertical) {
      // Value 0 is the top of the list, as the wheel and a drag move it.
      float h = in.h * share, y = in.y + (in.h - h) * s->value();
      shapes_.rounded({in.x, y, in.w, h}, in_radius, c);
    } else {
      float w = in.w * share, x = in.x + (in.w - w) * s->value();
      shapes_.rounded({x, in.y, w, in.h}, in_radius, c);
    }
    return;
  }
  float fill = 0;
  if (auto* p = o.get<engine::ProgressBar>())
    fill = p->fill();
  else if (auto* sl = o.get<engine::Slider>(); sl && sl->max > sl->min)
    fill = (sl->value() - sl->min) / (sl->max - sl->min);
  if (fill <= 0) return;
  float w = std::max(in.w * fill, std::min(in.w, in.h));
  shapes_.rounded({in.x, in.y, w, in.h}, in_radius, c);
  shapes_.rounded({in.x + 2, in.y + in.h * 0.12f, std::max(w - 4, 0.0f), in.h * 0.3f},
                  in_radius * 0.5f, {255, 255, 255, 60});
}

// Pictures are drawn from their id: a colour's picture is drawn as its cap, the ids the icon
// table knows get their drawing, and anything else is a tinted card.
void View::picture(const DrawItem& item, PixelRect box, float scale, Colour c,
                   const std::string& id) {
  if (int k = colour_named(id); k >= 0) return cap(box, scale, c, k, c.a / 255.0f);
  PixelRect r = scaled(box, scale);
  PixelRect f = viewport_.field();
  if (r.w >= f.w * 0.95f && r.h >= f.h * 0.95f) {
    // A backdrop: a themed gradient when its id names a theme, else one made from its colour.
    Colour top = shade(c, 1.25f), bottom = shade(c, 0.8f);
    background_colours(id, top, bottom);
    top.a = bottom.a = 255;
    PictureKey key{kBackdropPicture, 0, 0, pack(top), pack(bottom)};
    pictures_.draw(key, r, 0, 1, kUntinted,
                   [&](Shapes& s, PixelRect b) { s.vertical_gradient(b, top, bottom); });
    return;
  }
  // A turning picture is new every frame: drawn as it is rather than composed.
  float turn = item.object->rotation.z;
  if (turn != 0) return picture_layers(shapes_, r, c, id, turn);
  PictureKey key{kIconPicture, 0, 0, pack(c),
                 static_cast<std::int64_t>(std::hash<std::string>{}(id))};
  pictures_.draw(key, box, std::min(box.w, box.h) * 0.2f, scale, kUntinted,
                 [&](Shapes& s, PixelRect b) { picture_layers(s, b, c, id, 0); });
}

void View::picture_layers(Shapes& s, PixelRect r, Colour c, const std::string& id, float turn) {
  float d = std::min(r.w, r.h);
  if (id.starts_with("cap_")) {
    bool locked = names_lock(id);
    Colour face = locked ? Colour{120, 120, 135, c.a} : Colour{230, 180, 40, c.a};
    cap_layers(s, r, face, -1);
    s.text(locked ? "?" : "★", r, static_cast<int>(d * 0.42f), {255, 255, 255, 230}, true);
    return;
  }
  if (draw_icon(s, id, r, c, turn)) return;
  if (c.a == 0) return;
  // Anything else is a tinted card.
  float radius = std::min(d * 0.2f, viewport_.pixels_per_unit() * 0.3f);
  s.rounded(r, radius, c);
}

void View::effect(PixelRect r, Colour c, float age, bool& animating) {
  if (c == Colour{}) c = {255, 220, 90, 255};
  float d = std::max(std::min(r.w, r.h), viewport_.pixels_per_unit() * 0.6f);
  float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
  float t = std::clamp(age / kBurstSeconds, 0.0f, 1.0f);
  if (t < 1) animating = true;
  float fade = 1 - t;
  shapes_.disc(cx, cy, d * (0.25f + 0.35f * t), with_alpha(c, 0.35f * fade + 0.1f), d * 0.2f);
  constexpr int kSparks = 10;
  for (int i = 0; i < kSparks; ++i) {
    float a = i * 2 * 3.14159265f / kSparks + 0.3f;
    float dist = d * (0.15f + 0.5f * (1 - (1 - t) * (1 - t)));
    float sr = d * 0.07f * (1 - 0.5f * t);
    shapes_.disc(cx + dist * std::cos(a), cy + dist * std::sin(a), sr,
                 with_alpha(i % 2 ? c : Colour{255, 255, 255, 255}, fade));
  }
}

void View::text(const std::string& s, PixelRect box, int size, Colour c, bool bold) {
  if (s.empty() || size <= 0) return;
  const int fitted = text_.fitting_size(s, size, bold, box.w);
  const TextCache::Text t = fetch_text(s, fitted, bold, luminance(c) > kLightText, c);
  if (!t.cell) return;
  const PixelRect dst{std::round(box.x + (box.w - t.w) / 2), std::round(box.y + (box.h - t.h) / 2),
                      static_cast<float>(t.w), static_cast<float>(t.h)};
  draw_text(t, dst, c);
  texts_.push_back({{s, fitted, bold, dst}, c});
}

TextCache::Text View::fetch_text(const std::string& s, int px, bool bold, bool outlined,
                                 Colour ink) {
  if (!outlined) return text_.get(s, px, bold);
  const int rim = std::max(2, static_cast<int>(std::lround(px * kRimShare)));
  const int drop = std::max(1, static_cast<int>(std::lround(px * kDropShare)));
  return text_.outlined(s, px, bold, rim, drop, ink, kRim);
}

// `dst` is where the text's own glyphs go; an outlined text's cell reaches beyond them.
void View::draw_text(const TextCache::Text& t, PixelRect dst, Colour c) {
  if (t.pad == 0 && t.drop == 0) return painter_.image(t.cell, dst, c);
  const float pad = static_cast<float>(t.pad);
  painter_.image(t.cell, {dst.x - pad, dst.y - pad, dst.w + 2 * pad, dst.h + 2 * pad + t.drop},
                 with_alpha(kUntinted, c.a / 255.0f));
}

const View::LabelLayout& View::layout(const engine::Label& l, PixelRect r, float px_per_unit,
                                      bool bold, bool outlined, Colour ink) {
  // A label without a box of its own still stays inside the field.
  float room = r.w > 0 ? r.w : viewport_.field().w - 2 * viewport_.pixels_per_unit() * kLabelMargin;
  LabelLayout& lay = layouts_[&l.object()];
  lay.used = pictures_drawn_;
  if (lay.text == l.text && lay.font_size == l.font_size && lay.px_per_unit == px_per_unit &&
      lay.room == room && lay.box_h == r.h && lay.bold == bold && lay.outlined == outlined &&
      (!outlined || lay.ink == ink) && lay.generation == painter_.generation())
    return lay;
  lay.text = l.text;
  lay.font_size = l.font_size;
  lay.px_per_unit = px_per_unit;
  lay.room = room;
  lay.box_h = r.h;
  lay.bold = bold;
  lay.outlined = outlined;
  lay.ink = ink;
  auto lines = parse_markup(l.text, l.font_size);

  // Lay out at full size; shrink the whole label once if it is wider or taller than its box.
  auto measure = [&](float f, float& width, float& height) {
    width = height = 0;
    for (const auto& line : lines) {
      float lw = 0, lh = 0;
      for (const auto& run : line) {
        int px = std::max(4, static_cast<int>(run.size * px_per_unit * f));
        int tw = 0, th = 0;
        text_.measure(run.text, px, bold, tw, th);
        lw += tw;
        lh = std::max(lh, static_cast<float>(th));
      }
      if (line.empty()) lh = l.font_size * px_per_unit * f * 1.15f;
      width = std::max(width, lw);
      height += lh;
    }
  };
  float f = 1, width, height;
  measure(f, width, height);
  float fit = 1;
  if (width > room) fit = std::min(fit, room / width);
  if (r.h > 0 && height > r.h * 1.05f) fit = std::min(fit, r.h * 1.05f / height);
  if (fit < 0.999f) {
    f = fit;
    measure(f, width, height);
  }
  lay.width = width;
  lay.height = height;
  const std::uint64_t generation = painter_.generation();
  lay.lines.resize(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    LaidLine& laid = lay.lines[i];
    laid = {};
    for (const auto& run : lines[i]) {
      int px = std::max(4, static_cast<int>(run.size * px_per_unit * f));
      TextCache::Text t = fetch_text(run.text, px, bold, outlined, ink);
      laid.width += t.w;
      laid.height = std::max(laid.height, static_cast<float>(t.h));
      laid.ascent = std::max(laid.ascent, t.ascent);
      laid.runs.push_back({t, px, run.text});
    }
    if (lines[i].empty()) laid.height = l.font_size * px_per_unit * f * 1.15f;
  }
  // Fetching may have started the atlas over, taking runs fetched before with it: then the next
  // picture lays it out again.
  lay.generation = painter_.generation() == generation ? generation : 0;
  return lay;
}

namespace {

// Where each run of a laid-out label goes, its lines centred in `box` (the label's text box):
// the one placement both the picture and glyph_runs() use.
template <class Layout, class F>
void for_each_run(const Layout& lay, PixelRect box, F&& f) {
  float y = box.y;
  for (const auto& line : lay.lines) {
    float x = box.x + (lay.width - line.width) / 2;
    for (const auto& run : line.runs) {
      const TextCache::Text& t = run.text;
      if (t.cell) {
        // Runs of different sizes share one baseline.
        PixelRect dst{std::round(x), std::round(y + line.ascent - t.ascent),
                      static_cast<float>(t.w), static_cast<float>(t.h)};
        f(run, dst);
      }
      x += t.w;
    }
    y += line.height;
  }
}

}  // namespace

std::vector<GlyphRun> View::glyph_runs(const DrawnLabel& label) const {
  std::vector<GlyphRun> out;
  auto it = layouts_.find(label.object);
  if (it == layouts_.end()) return out;
  const LabelLayout& lay = it->second;
  for_each_run(lay, label.box, [&](const LaidRun& run, PixelRect dst) {
    out.push_back({run.str, run.px, lay.bold, dst});
  });
  return out;
}

void View::label(const engine::Label& l, PixelRect r, bool dim) {
  if (l.text.empty()) return;
  float px_per_unit = viewport_.pixels_per_unit() / settings_.label_units_per_world;
  Colour c = l.colour;
  const bool light = luminance(c) > kLightText;
  // The button's grey says it is off; its text stays readable.
  if (dim && light) c = mix(c, with_alpha(kGreyedInk, c.a / 255.0f), 0.4f);
  // Captions of buttons and large text are bold; running text is not.
  bool bold = l.font_size * px_per_unit >= 20 || under_button(l.object());
  const LabelLayout& lay = layout(l, r, px_per_unit, bold, light, {c.r, c.g, c.b, 255});

  const PixelRect box{r.x + (r.w - lay.width) / 2, r.y + (r.h - lay.height) / 2, lay.width,
                      lay.height};
  labels_.push_back({&l.object(), box, c});
  for_each_run(lay, box, [&](const LaidRun& run, PixelRect dst) { draw_text(run.text, dst, c); });
}

}  // namespace view
