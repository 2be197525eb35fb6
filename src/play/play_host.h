#pragma once
// What the shared play path asks of a mode: the few rules that differ between the two modes, as
// data, and the scene side of the mode, as hooks. Everything else of the road from a tap to the
// payout is the same for both and lives in `BoardPlay`.
#include <string>

#include "board/play_state.h"
#include "engine/math.h"
#include "play/colour_table.h"

namespace engine {
class Object;
}

namespace play {

// How one mode plays, beyond what both share.
struct ModeRules {
  board::TapRules taps;
  float removal_delay = 0.2f;  // seconds from the drop to the removal of both runs
  // The self-hiding feedback starts its time again when it is shown while already up (the
  // endless mode); otherwise showing it again leaves it as it is.
  bool restart_feedback = false;
  // The collection display shows one row at a time: a match hides the other slots' rows.
  bool one_collected_row = false;
  // The "Bool_k_false" line is written whenever a lifted run leaves its flag, by a match or going
  // back when it lands on a changed target, not only when the player puts it back.
  bool logs_run_leaving = false;
  // New caps continue below the caps a slot holds; otherwise they are laid out from the slot's
  // start position whatever it holds.
  bool new_caps_below_stack = false;
};

// The scene objects the play path shows. Any may be missing: a scene without a decoration plays
// on.
struct PlayScene {
  engine::Object* click = nullptr;  // the tap sound
  engine::Object *wrong_emoji = nullptr, *wrong_text = nullptr;
  engine::Object *good_emoji = nullptr, *good_text = nullptr;
  engine::Object *combo = nullptr, *combo_text = nullptr;
  engine::Object* bucket = nullptr;       // the collection display, with its "Bucket" animation
  engine::Object* coin_effect = nullptr;  // shown at the matched slot's effect anchor
};

class Host {
 public:
  virtual ~Host() = default;

  // --- The slots ---
  virtual engine::Object* slot_object(int i) const = 0;
  virtual engine::Vec3 cap_start(int i) const = 0;  // where the top cap of a filled slot stands
  virtual float cap_spacing() const = 0;            // vertical distance between stacked caps
  virtual const board::ColourTable& colour_table() const = 0;
  // Entry `i` of the collection display and of the effect anchors.
  virtual engine::Object* collected_row(int i) const = 0;
  virtual engine::Object* effect_anchor(int i) const = 0;
  virtual PlayScene play_scene() const = 0;

  // --- The road of a tap ---
  // Whether slot `i` takes a tap now (a panel over the board, a reshuffle under way, ...).
  virtual bool takes_tap(int i) const = 0;
  // Sends lifted cap `m` of slot `i` to its up-position.
  virtual void raise_cap(engine::Object& cap, int i, int m) = 0;
  // Called once the model has decided a tap, before the scene shows it.
  virtual void on_tap(const board::TapResult& /*r*/) {}
  // How high over an empty slot the cap dropped there stands.
  virtual float empty_drop_rise() const { return 0; }
  // What a match pays, 0.01 s after the removal; the move counts even when nothing was removed.
  // The mode that pays also tells the player what was paid (its coin flash).
  virtual void pay(const board::Match& m) = 0;
  // Right after the payout: the endless mode refills the slots the match emptied.
  virtual void refill() {}
  virtual void log(const std::string& line) = 0;
};

}  // namespace play
