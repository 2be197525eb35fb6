#pragma once
// A list taller than its window, moved by a vertical scroll bar: value 0 shows the top of the
// list, 1 its bottom. The window (a clip area the scene puts around the content) keeps what lies
// beyond it out of sight and out of reach; its entries stay shown, as the list's own logic sees
// them.
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Scrollbar;
}

namespace menus {

class ScrollContent : public engine::Component {
 public:
  std::string_view type_name() const override { return "ScrollContent"; }

  engine::Scrollbar* bar = nullptr;
  engine::Object* content = nullptr;        // its children are the entries
  float window_top = 0, window_bottom = 0;  // world y of the window's edges
  float content_height = 0;                 // from the top entry's top to the bottom one's bottom

  void start() override;
  void update(float dt) override;

 private:
  void place();
  engine::Vec3 home_;  // where the content stands at value 0
  float shown_value_ = -1;
};

}  // namespace menus
