#pragma once
// Gameplay ad breaks: a panel covers the board and counts to 100 % while an interstitial loads;
// then the interstitial is shown and play resumes. A break that finds one ready shows it at once.
// The three panels share one design and differ only in how they close.
#include "placements/waiting_panel.h"

namespace placements {

enum class BreakPlace { Matching, Sorting, Unlocking };

class AdBreakPanel : public WaitingPanel {
 public:
  explicit AdBreakPanel(BreakPlace place);
  void on_enable() override;
  void late_update(float dt) override;
  void showad();

 protected:
  virtual void publish_self() = 0;

 private:
  void close();  // how this place ends a break
  BreakPlace place_;
};

class InterstitialMatching : public AdBreakPanel, public engine::Published<InterstitialMatching> {
 public:
  InterstitialMatching() : AdBreakPanel(BreakPlace::Matching) {}
  std::string_view type_name() const override { return "InterstitialMatching"; }

 protected:
  void publish_self() override { publish(); }
};

class InterstitialSorting : public AdBreakPanel, public engine::Published<InterstitialSorting> {
 public:
  InterstitialSorting() : AdBreakPanel(BreakPlace::Sorting) {}
  std::string_view type_name() const override { return "InterstitialSorting"; }

 protected:
  void publish_self() override { publish(); }
};

// Opened and closed by its screen's own controls; it never closes itself.
class InterstitialUnlocking : public AdBreakPanel, public engine::Published<InterstitialUnlocking> {
 public:
  InterstitialUnlocking() : AdBreakPanel(BreakPlace::Unlocking) {}
  std::string_view type_name() const override { return "InterstitialUnlocking"; }

 protected:
  void publish_self() override { publish(); }
};

}  // namespace placements
