#pragma once
// The demo player: drives the real game the way a player's fingers would, through taps on tap
// targets and presses of buttons, and waits simulated time at the fixed step for whatever the
// game does next. Every wait has a limit, so a game that stops answering fails the demo with a
// one-line reason instead of hanging.
#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/engine.h"

namespace app::demo {

// Why the demo could not go on; the message is one line, fit to print as it is.
class DemoFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The player stopped the demo (Ctrl+C, SIGTERM).
struct DemoStopped {};

// What the demo adds up while it plays.
struct Tally {
  int levels = 0;
  int skipped = 0;  // sorting levels skipped through the offer
  int matches = 0;
  int taps = 0;
  int presses = 0;
  int caps_cleared = 0;
  int slots_bought = 0;
  int power_ups_used = 0;
  int gifts_opened = 0;
  int matching_rounds = 0;  // matches in the endless mode
  int new_caps = 0;         // colours collected in the endless mode
  int endless_gifts = 0;    // gift wheels spun in the endless mode
  int endless_slots = 0;    // slots bought in the endless mode
  int deals = 0;
  int premium_caps = 0;    // new caps paid by their video
  int full_bars = 0;       // full bars paid in coins past the last colour
  int dead_ends = 0;       // sorting boards led into no move, told, and restarted
  int dead_end_slots = 0;  // slots bought on the way to those boards
};

class DemoPlayer {
 public:
  DemoPlayer(engine::Engine& engine, std::ostream& out);

  // The consent screen, the menu and the mode choice of a first launch, up to the first
  // sorting level.
  void start_up();
  // Sorting levels `first` to 29 in order, one line each; ends on the matching screen that the
  // last level's continue opens. The levels of `skip` (indices 0..29) are skipped through the
  // rewarded skip offer, its video watched to the end.
  void play_sorting(int first = 0, const std::set<int>& skip = {});
  // How the player's device goes on line and off (the skip's video needs a connection); the
  // demo plays off line otherwise.
  void set_online_switch(std::function<void(bool)> online) { online_ = std::move(online); }
  // In every level without a power-up, buy a slot for coins once affordable and lead the play
  // into a board with no move left before winning the level after its free restart.
  void set_dead_ends(bool on) { dead_ends_ = on; }
  // Asked before every frame: true ends the play at once with DemoStopped.
  void set_stop_check(std::function<bool()> stop) { stop_ = std::move(stop); }
  // `count` matches in the endless mode.
  void play_matching(int count);

  const Tally& tally() const { return tally_; }
  engine::Engine& engine() { return engine_; }

  // --- Fingers and patience (demo_player.cpp) ---
  engine::Object& object(const std::string& name) const;
  bool shown(const std::string& name) const;
  void tap(const std::string& name);    // a completed tap, then one frame
  void press(const std::string& name);  // a press the game must accept, then one frame
  // Frames of the fixed step until `done` holds; DemoFailure naming `what` after `limit` s.
  void wait_until(const std::function<bool()>& done, double limit, const std::string& what);
  void wait(double seconds);
  void frame();  // one fixed step, unless the demo was stopped
  std::string scene() const;
  int key(std::string_view k) const { return engine_.store().get(k); }

 private:
  void play_sorting_level(int level);
  std::string build_sorting_board(int level);
  std::string lead_into_dead_end(int level);
  void skip_sorting_level(int level);
  void print_level_line(int level, const std::string& what, const std::string& done);
  void wait_for_matching_screen();
  bool answer_matching_panels();
  bool buy_next_slot();
  // The endless mode's promises, each broken one a DemoFailure (endless_checks.cpp).
  struct Pay {
    int matches = 0, coins = 0, pref = 0;
    float fill = 0;
  };
  Pay pay_now() const;
  void check_match_paid(const Pay& before);
  void check_endless_board();
  void check_fresh_board();
  void check_one_panel();
  void take_way_out();
  void collect_new_cap();
  void open_gift();
  bool close_screen_ad();
  int power_up_target(int goal);

  engine::Engine& engine_;
  std::ostream& out_;
  Tally tally_;
  int coins_seen_ = 0;  // the balance the last level line ended on
  std::function<void(bool)> online_;
  std::function<bool()> stop_;
  bool dead_ends_ = false;
};

}  // namespace app::demo
