#pragma once
// The one road from a tap to the payout, shared by both modes: a tap lifts a slot's top run,
// puts it back, or sends it flying to a target of its colour; after the mode's delay both runs
// vanish as one match and the mode pays. The board lives here, in the model, between taps; the
// model decides every step and one sync moves the slot objects to mirror it. A mode owns one
// `BoardPlay`, gives it its rules and hooks (`Host`) and changes its board only through it.
#include <array>
#include <span>
#include <vector>

#include "board/play_state.h"
#include "engine/board_report.h"
#include "engine/math.h"
#include "engine/sequence.h"
#include "play/play_host.h"

namespace engine {
class Component;
}

namespace play {

class BoardPlay {
 public:
  // `owner` runs the move sequences; it and `host` outlive this object (they are the mode's
  // controller that holds it).
  BoardPlay(engine::Component& owner, Host& host, ModeRules rules, int slots);

  // --- Read-outs of the model ---
  const board::PlayState& state() const { return state_; }
  const board::Board& board() const { return state_.board; }
  int selected() const { return state_.board.lifted; }  // -1 when nothing is lifted
  int lifted() const { return state_.board.lifted_count; }
  bool flying() const { return state_.flight.flying(); }
  int target() const { return state_.flight.target; }
  int cap_count(int i) const;
  int cap_colour(int i, int k) const;  // -1 when there is none
  bool empty(int i) const { return cap_count(i) == 0; }
  board::SameColour same() const;
  // Whether some open slot's run may land on another: false is a board without a move.
  bool has_move() const { return board::has_move(state_.board, same()); }

  // --- The road of a tap ---
  void tap(int i);
  // One frame of the flight of the run in the air.
  void fly(float dt);
  // The move sequence from the drop to the payout, for the flight from `source` to `target` (the
  // one `tap` started, or a new one for the run lifted from `source`).
  engine::Sequence MoveDone(int target, int source);

  // --- The board's other rules, each mirrored to the scene at once ---
  void open(int i, bool on = true);
  // `colours` (top first) below what slot `i` holds, as many as it takes (a level's builder).
  void stack_below(int i, std::span<const int> colours);
  // `colours` below what slot `i` holds, as many as fit under four; none on a closed slot.
  void refill(int i, std::span<const int> colours);
  // Every cap of slot `i` gone (a power-up).
  void clear(int i);
  // Every cap gone and nothing lifted (the sweep before a deal).
  void clear_all();
  // Slot `i` holds exactly `caps`, top first, open or not (a test or a tool arranging a board).
  void arrange(int i, std::span<const int> caps);

  // The board as the console and the front end see it.
  std::vector<engine::SlotReport> report_slots() const;

 private:
  void lift_caps(const board::TapResult& r);
  void put_back_caps(int source, int run);
  void move_off(const board::TapResult& r);
  void drop_on_empty(const board::TapResult& r);
  void show_match(const board::Match& m);
  void feedback(engine::Object* o) const;
  // Makes the slot objects hold what the model holds.
  void sync();
  void sync_slot(int i);

  engine::Component& owner_;
  Host& host_;
  ModeRules rules_;
  board::PlayState state_;
  std::array<engine::Vec3, 4> before_lift_{};  // where the lifted caps stood (temppos_0..3)
};

}  // namespace play
