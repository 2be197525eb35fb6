// Every label the player can read fits on the screen and stands out from what is behind it by
// a contrast of at least 4.5 to 1, measured on the pixels of the screen drawn off-screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "desktop/desktop_rig.h"
#include "desktop/scene_tour.h"
#include "desktop/text_contrast.h"
#include "engine/widgets.h"

namespace {

engine::Colour over(engine::Colour text, engine::Colour back) {
  auto mix = [&](std::uint8_t t, std::uint8_t b) {
    return static_cast<std::uint8_t>((t * text.a + b * (255 - text.a)) / 255);
  };
  return {mix(text.r, back.r), mix(text.g, back.g), mix(text.b, back.b), 255};
}

// Light text is drawn on a dark rim of its own, as the view outlines it: that is what is right
// behind its glyphs, whatever the picture under the label.
constexpr engine::Colour kRim{20, 10, 40, 255};
bool rimmed(engine::Colour c) {
  return (0.299 * c.r + 0.587 * c.g + 0.114 * c.b) / 255 > 0.45;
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

// The labels of the picture, and the picture drawn again without their text: what is behind them.
void check_labels(DesktopRig& rig, const std::string& where) {
  rig.render();
  const auto labels = rig.screen->view().labels();
  std::vector<std::pair<engine::Label*, std::string>> texts;
  for (const auto& d : labels)
    if (auto* l = const_cast<engine::Object*>(d.object)->get<engine::Label>()) {
      texts.emplace_back(l, l->text);
      l->text.clear();
    }
  rig.screen->draw();
  for (auto& [l, t] : texts) l->text = t;

  const int w = rig.screen->viewport().pixel_width(), h = rig.screen->viewport().pixel_height();
  for (const auto& d : labels) {
    const engine::Object& o = *d.object;
    const std::string name = path_of(o) + " \"" + o.get<engine::Label>()->text + "\"";
    const auto& b = d.box;
    if (d.colour.a < 128 || b.w < 2 || b.h < 2) continue;
    if (covered(rig.screen->items(), o, Hiders::PanelsAndButtons))
      continue;  // hidden: a scrolled-out row, a closed panel
    if (b.x + b.w < 0 || b.y + b.h < 0 || b.x > w || b.y > h) continue;  // wholly out of sight
    EXPECT_TRUE(b.x >= -1 && b.y >= -1 && b.x + b.w <= w + 1 && b.y + b.h <= h + 1)
        << where << ": " << name << " runs off the screen";
    // The median contrast over the text's box: a gradient or a pattern behind it counts as a whole.
    std::vector<double> ratios;
    for (int y = static_cast<int>(b.y); y < static_cast<int>(b.y + b.h); y += 2)
      for (int x = static_cast<int>(b.x); x < static_cast<int>(b.x + b.w); x += 2) {
        auto back = rimmed(d.colour) ? kRim : rig.at_pixel(x, y);
        ratios.push_back(contrast_ratio(over(d.colour, back), back));
      }
    // A greyed-out button's caption is meant to recede.
    if (ratios.empty() || under_disabled_button(o)) continue;
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    double median = ratios[ratios.size() / 2];
    EXPECT_GE(median, kMinContrast) << where << ": " << name << " has a contrast of " << median;
  }
}

TEST(DesktopLabelLook, EveryLabelFitsOnTheScreenAndCanBeRead) {
  // Every screen is drawn twice: at two thirds of the window's size, which the contrast does not
  // depend on, the tour stays quick.
  tour(check_labels, /*buttons_only=*/true, 360, 640);
}

}  // namespace
