#pragma once
// What the console and the front end need to know of a play board, without knowing the modes.
#include <vector>

namespace engine {

struct SlotReport {
  int index = 0;
  bool open = false;
  bool tappable = false;
  std::vector<int> caps;  // top to bottom, as indices into the full colour table
};

class BoardReporter {
 public:
  virtual ~BoardReporter() = default;
  virtual std::vector<SlotReport> report_slots() const = 0;
  virtual int report_selected() const = 0;  // -1 when nothing is lifted
};

}  // namespace engine
