#include "desktop/text_contrast.h"

#include <algorithm>
#include <cmath>

#include "desktop/scene_tour.h"
#include "engine/widgets.h"

namespace {

double channel(std::uint8_t v) {
  double c = v / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(engine::Colour c) {
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double ratio_of(double la, double lb) {
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A copy of the picture, to compare with a second one drawn without text.
struct Shot {
  int w = 0, h = 0;
  std::vector<engine::Colour> px;
  Shot(const DesktopRig& rig, int w_, int h_) : w(w_), h(h_), px(static_cast<std::size_t>(w * h)) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) px[static_cast<std::size_t>(y * w + x)] = rig.at_pixel(x, y);
  }
  engine::Colour at(int x, int y) const { return px[static_cast<std::size_t>(y * w + x)]; }
};

// Where the glyphs of a text cover the picture: their coverage (0..255) over a box around them.
struct Coverage {
  int x0 = 0, y0 = 0, w = 0, h = 0;
  std::vector<std::uint8_t> a;
  std::uint8_t at(int x, int y) const {
    x -= x0, y -= y0;
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    return a[static_cast<std::size_t>(y * w + x)];
  }
};

constexpr int kMargin = 3;

Coverage coverage_of(DesktopRig& rig, const std::vector<view::GlyphRun>& runs) {
  Coverage c;
  if (runs.empty()) return c;
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const auto& r : runs) {
    x0 = std::min(x0, r.dst.x), y0 = std::min(y0, r.dst.y);
    x1 = std::max(x1, r.dst.x + r.dst.w), y1 = std::max(y1, r.dst.y + r.dst.h);
  }
  c.x0 = static_cast<int>(x0) - kMargin, c.y0 = static_cast<int>(y0) - kMargin;
  c.w = static_cast<int>(x1 - x0) + 2 * kMargin + 1,
  c.h = static_cast<int>(y1 - y0) + 2 * kMargin + 1;
  c.a.assign(static_cast<std::size_t>(c.w * c.h), 0);
  view::TextBitmap bmp;
  for (const auto& r : runs) {
    if (!rig.screen->text().render(r.text, r.px, r.bold, bmp)) continue;
    const int ox = static_cast<int>(r.dst.x) - c.x0, oy = static_cast<int>(r.dst.y) - c.y0;
    for (int y = 0; y < bmp.h; ++y)
      for (int x = 0; x < bmp.w; ++x) {
        const int cx = ox + x, cy = oy + y;
        if (cx < 0 || cy < 0 || cx >= c.w || cy >= c.h) continue;
        auto alpha =
            static_cast<std::uint8_t>(bmp.pixels[static_cast<std::size_t>(y * bmp.w + x)] >> 24);
        auto& dst = c.a[static_cast<std::size_t>(cy * c.w + cx)];
        dst = std::max(dst, alpha);
      }
  }
  return c;
}

// The glyphs' solid pixels against the ring just outside their edges: the text against its
// rim, or against what is behind it. A text drawn over a mixed backdrop counts by the worst
// tenth of its ring, so a few pale caps behind a pale word are not averaged away.
// `on_top`: drawn over the whole picture (an overlay's text), so it shows where the picture has
// its own colour; else where it differs from the picture drawn without it.
TextContrast measure(DesktopRig& rig, const Shot& with, const Shot& without,
                     const std::vector<view::GlyphRun>& runs, bool on_top, engine::Colour colour) {
  TextContrast m;
  const Coverage cov = coverage_of(rig, runs);
  std::vector<double> glyph, ring;
  int solid = 0, shown = 0;
  for (int y = cov.y0; y < cov.y0 + cov.h; ++y)
    for (int x = cov.x0; x < cov.x0 + cov.w; ++x) {
      if (x < 0 || y < 0 || x >= with.w || y >= with.h) continue;
      const std::uint8_t a = cov.at(x, y);
      if (a >= 192) {
        ++solid;
        const engine::Colour p = with.at(x, y);
        auto near = [](engine::Colour a, engine::Colour b) {
          return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= 96;
        };
        if (on_top ? near(p, colour) : !(p == without.at(x, y))) {
          ++shown;
          glyph.push_back(luminance(p));
        }
        continue;
      }
      if (a != 0) continue;  // the glyphs' soft edge
      bool next_to_glyph = false;
      for (int dy = -1; dy <= 1 && !next_to_glyph; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (cov.at(x + dx, y + dy) >= 128) next_to_glyph = true;
      if (next_to_glyph) ring.push_back(luminance(with.at(x, y)));
    }
  // Most of the text not on the picture: covered by a panel or scrolled under the list's edge.
  if (solid == 0 || shown * 2 < solid || ring.empty()) return m;
  m.visible = true;
  std::nth_element(glyph.begin(), glyph.begin() + glyph.size() / 2, glyph.end());
  const double text = glyph[glyph.size() / 2];
  std::vector<double> ratios;
  for (double l : ring) ratios.push_back(ratio_of(text, l));
  std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 10, ratios.end());
  m.ratio = ratios[ratios.size() / 10];
  return m;
}

}  // namespace

double contrast_ratio(engine::Colour a, engine::Colour b) {
  return ratio_of(luminance(a), luminance(b));
}

bool covered(const std::vector<view::DrawItem>& items, const engine::Object& label, Hiders hiders) {
  std::size_t i = 0;
  while (i < items.size() && items[i].object != &label) ++i;
  if (i == items.size()) return false;
  const engine::Vec3 p = items[i].position;
  for (std::size_t j = i + 1; j < items.size(); ++j) {
    const auto& over = items[j];
    const auto kind = over.object->visual.kind;
    const bool hides =
        kind == engine::VisualKind::Panel || kind == engine::VisualKind::Button ||
        (kind == engine::VisualKind::Picture && hiders == Hiders::PanelsButtonsAndPictures);
    if (!over.drawn || !hides) continue;
    if (descends_from(label, *over.object)) continue;
    if (std::abs(p.x - over.position.x) <= over.width / 2 &&
        std::abs(p.y - over.position.y) <= over.height / 2)
      return true;
  }
  return false;
}

std::vector<TextContrast> measure_texts(DesktopRig& rig) {
  rig.render();
  const int w = rig.screen->viewport().pixel_width(), h = rig.screen->viewport().pixel_height();
  view::View& view = rig.screen->view();
  struct Drawn {
    std::string name, text;
    std::vector<view::GlyphRun> runs;
    bool on_top;
    engine::Colour colour;
  };
  std::vector<Drawn> drawn;
  std::vector<std::pair<engine::Label*, std::string>> cleared;
  // Under an overlay (an ad, the consent form) the game is not there to be read.
  for (const auto& d : rig.screen->covered() ? std::vector<view::DrawnLabel>{} : view.labels()) {
    if (d.colour.a < 128) continue;  // faded out on purpose
    auto* l = const_cast<engine::Object*>(d.object)->get<engine::Label>();
    if (!l || covered(rig.screen->items(), *d.object, Hiders::PanelsButtonsAndPictures)) continue;
    drawn.push_back({path_of(*d.object), l->text, view.glyph_runs(d), false, d.colour});
    cleared.emplace_back(l, l->text);
  }
  // The overlays (an ad, the consent form) are drawn over everything: nothing hides their text.
  for (const auto& t : view.texts())
    if (t.colour.a >= 128) drawn.push_back({"overlay", t.run.text, {t.run}, true, t.colour});
  const Shot with(rig, w, h);

  // The same picture without the labels' text: what is behind them, to tell a text that shows
  // from one that is drawn under a panel.
  for (auto& [l, t] : cleared) l->text.clear();
  view.use_layers(false);
  rig.screen->draw();
  view.use_layers(true);
  for (auto& [l, t] : cleared) l->text = t;
  const Shot without(rig, w, h);

  std::vector<TextContrast> out;
  for (const auto& d : drawn) {
    TextContrast m = measure(rig, with, without, d.runs, d.on_top, d.colour);
    m.name = d.name;
    m.text = d.text;
    out.push_back(std::move(m));
  }
  return out;
}
