#pragma once
// The cap a gift reveals wears the colour the gift adds: the newest colour of the screen's
// colour list, read from the stored colour count while the cap is on show.
#include "engine/component.h"

namespace sorting {

class GiftReveal : public engine::Component {
 public:
  std::string_view type_name() const override { return "GiftReveal"; }
  int colours = 0;  // entries of the colour table (the newest index is one less)
  void update(float dt) override;
};

}  // namespace sorting
