#pragma once
// The cap collection panel: entry i is colour i of the open world's table, and shows its unlocked
// look while that colour is in play there (entries past the table, once every colour is).
#include <vector>

#include "engine/component.h"

namespace menus {

class CapCollection : public engine::Component {
 public:
  static constexpr int kLockedLook = 0;
  static constexpr int kUnlockedLook = 1;
  static constexpr int kMaxCapUnlock = 23;

  CapCollection();
  std::string_view type_name() const override { return "CapCollection"; }

  std::vector<engine::Object*> CapCollect;  // collection order; parts 0 (locked), 1 (unlocked)

  void CapUnlockCheck();
  void CollectionBack();

  void on_enable() override;
};

}  // namespace menus
