#pragma once
// A mode controller's four class-wide lift flags (`slotbool1` ... `slotbool4`): flag k set means
// the top k caps of the selected slot are lifted. Normally at most one is set; when several are,
// the highest one counts.
#include <array>

namespace board {

class LiftFlags {
 public:
  LiftFlags(bool& one, bool& two, bool& three, bool& four) : flags_{&one, &two, &three, &four} {}
  // The number of the first set flag in the order 4, 3, 2, 1; 0 when none is set.
  int count() const {
    for (int k = 4; k >= 1; --k)
      if (*flags_[k - 1]) return k;
    return 0;
  }
  void set(int k) {
    if (k >= 1 && k <= 4) *flags_[k - 1] = true;
  }
  void clear(int k) {
    if (k >= 1 && k <= 4) *flags_[k - 1] = false;
  }
  void clear_all() {
    for (bool* f : flags_) *f = false;
  }

 private:
  std::array<bool*, 4> flags_;
};

}  // namespace board
