/*
 * Turns taps on slots into changes of the board state and carries them over to the scene's
 * objects. A tap goes through board::tap, and its outcome decides whether caps are lifted, put
 * back, dropped on an empty slot or sent off in a match. A match runs as the MoveDone sequence: it
 * waits, lands the flight, shows the removal, waits again, then pays and refills, while fly moves
 * the lifted caps. The methods that edit a slot's caps directly sync the scene from state_.board
 * afterwards.
 */
#include "play/board_play.h"

#include "board/run_lines.h"
#include "engine/component.h"
#include "engine/object.h"
#include "play/cap_moves.h"
#include "play/cap_stack.h"
#include "play/host_ops.h"
#include "play/slot_sync.h"

namespace play {

namespace {
constexpr float kRewardDelay = 0.01f;  // removal to payout
}  // namespace

BoardPlay::BoardPlay(engine::Component& owner, Host& host, ModeRules rules, int slots)
    : owner_(owner), host_(host), rules_(rules) {
  // The count must not be negative: the cast would turn it into a huge size.
  state_.board.slots.resize(static_cast<std::size_t>(slots));
}

int BoardPlay::cap_count(int i) const {
  const auto& slots = state_.board.slots;
  return i >= 0 && i < static_cast<int>(slots.size())
             ? static_cast<int>(slots[static_cast<std::size_t>(i)].caps.size())
             : 0;
}

int BoardPlay::cap_colour(int i, int k) const {
  // cap_count answers 0 for a slot index out of range, so this one test keeps both subscripts
  // below in bounds.
  if (k < 0 || k >= cap_count(i)) return -1;
  return state_.board.slots[static_cast<std::size_t>(i)].caps[static_cast<std::size_t>(k)];
}

board::SameColour BoardPlay::same() const {
  return host_.colour_table().matcher();
}

// --- The road of a tap ---------------------------------------------------------------------------

void BoardPlay::tap(int i) {
  // Both checks come before board::tap, so a tap the host does not take leaves the state alone and
  // is not reported to on_tap.
  if (!host_.slot_object(i) || !host_.takes_tap(i)) return;
  const board::TapResult r = board::tap(state_, i, rules_.taps, same());
  if (r.outcome == board::Outcome::Ignored) return;
  host_.on_tap(r);
  const PlayScene scene = host_.play_scene();
  switch (r.outcome) {
    // Ignored has already returned above; Refused was passed to on_tap and needs nothing more.
    case board::Outcome::Ignored:
    case board::Outcome::Refused:
      return;
    case board::Outcome::Lifted:
      lift_caps(r);
      host_.log(board::lift_line(r.stack, r.run));
      board::play_sound(scene.click);
      return;
    case board::Outcome::PutBack:
      host_.log("MatchSame");
      // With a run of 0 the tap is still logged and clicks, but no cap moves.
      if (r.run > 0) {
        put_back_caps(r.source, r.run);
        host_.log(board::put_back_line(r.run));
      }
      board::play_sound(scene.click);
      return;
    case board::Outcome::Wrong:
      feedback(scene.wrong_emoji);
      feedback(scene.wrong_text);
      return;
    case board::Outcome::DroppedOnEmpty:
      return drop_on_empty(r);
    case board::Outcome::MoveStarted:
      return move_off(r);
  }
}

void BoardPlay::lift_caps(const board::TapResult& r) {
  engine::Object* slot = host_.slot_object(r.source);
  for (int m = 0; m < r.run && m < static_cast<int>(before_lift_.size()); ++m)
    if (engine::Object* cap = board::cap_at(*slot, m)) {
      // Saved before raise_cap moves the cap: put_back_caps and drop_on_empty restore from these
      // places, index 0 being the top cap. Caps beyond the size of before_lift_ are neither saved
      // nor raised.
      before_lift_[static_cast<std::size_t>(m)] = cap->position();
      host_.raise_cap(*cap, r.source, m);
    }
}

// Relies on the places saved by the last lift_caps, so it has to run before another lift
// overwrites them.
void BoardPlay::put_back_caps(int source, int run) {
  play::put_back_caps(host_.slot_object(source), run, before_lift_);
}

void BoardPlay::move_off(const board::TapResult& r) {
  const PlayScene scene = host_.play_scene();
  host_.log(board::move_line(r.match.target_size, r.match.removed));
  if (engine::Object* source = host_.slot_object(r.source))
    board::play_animation(board::cap_at(*source, 0), "CapMoveAni");
  feedback(scene.good_emoji);
  feedback(scene.good_text);
  // No cap is removed here: MoveDone lands the flight once the delay is over.
  owner_.start_sequence(MoveDone(r.slot, r.source));
}

// Only the top cap moves over; what stays of the run has moved up one place in the source and
// goes back where it stood, so the next selection starts clean.
void BoardPlay::drop_on_empty(const board::TapResult& r) {
  engine::Object* source = host_.slot_object(r.source);
  engine::Object* target = host_.slot_object(r.slot);
  engine::Object* top = source ? board::cap_at(*source, 0) : nullptr;
  // With an object missing there is nothing to move by hand, so the scene is brought in line with
  // the board instead.
  if (!top || !target) return sync();
  top->set_parent(target, true);
  // The height comes from the target slot, the depth from where the cap stood before it was
  // lifted.
  top->set_position(target->position() +
                    engine::Vec3{0, host_.empty_drop_rise(), before_lift_[0].z});
  // For a run of 3 the top cap has left, so the caps once at places 1 and 2 are now found at 0 and
  // 1, and return to before_lift_[1] and before_lift_[2].
  for (int m = 1; m < r.run && m < static_cast<int>(before_lift_.size()); ++m)
    if (auto* cap = board::cap_at(*source, m - 1))
      cap->set_position(before_lift_[static_cast<std::size_t>(m)]);
  sync();
}

void BoardPlay::fly(float dt) {
  const board::Flight& f = state_.flight;
  // Does nothing between flights, so it may be called whatever the board is doing.
  if (!f.flying()) return;
  play::fly_lifted(host_.slot_object(f.source), host_.slot_object(f.target), f.lifted, dt);
}

// Steps after each co_await run later, when other taps or edits may have changed the board; state
// read before a wait cannot be relied on after it.
engine::Sequence BoardPlay::MoveDone(int target, int source) {
  // A sequence started for a run that `tap` did not send flying flies it now.
  if (!state_.flight.flying() || state_.flight.target != target)
    state_.flight = {source, target, source == state_.board.lifted ? state_.board.lifted_count : 0};
  co_await engine::wait_seconds(rules_.removal_delay);

  // Copied before board::land gets the state, because the steps below still need the source,
  // target and lifted count of this flight.
  const board::Flight f = state_.flight;
  // The match is worked out on the board as it is after the wait, not taken from the tap that
  // began the move.
  const board::Match m = board::land(state_, same());
  if (m.applies()) {
    show_match(m);
    sync();
    if (rules_.logs_run_leaving && f.lifted) host_.log(board::put_back_line(f.lifted));
    host_.log(board::removal_line(m.target_size, m.removed));
  } else if (f.lifted > 0) {
    // The target changed during the wait: nothing is removed, and the run goes back where it
    // stood with nothing left lifted for the next selection.
    put_back_caps(f.source, f.lifted);
    if (rules_.logs_run_leaving) host_.log(board::put_back_line(f.lifted));
  }

  // Reached with or without a match: pay is handed m either way, and refill follows.
  co_await engine::wait_seconds(kRewardDelay);

  const PlayScene scene = host_.play_scene();
  board::move_to_anchor(scene.coin_effect, host_.effect_anchor(f.target));
  board::show(scene.coin_effect);
  host_.pay(m);
  host_.refill();
}

void BoardPlay::show_match(const board::Match& m) {
  const PlayScene scene = host_.play_scene();
  feedback(scene.combo);
  board::set_text(scene.combo_text, board::combo_text(m.removed));
  engine::Object* row = host_.collected_row(m.target);
  play::show_collected_run(row, m.removed, m.colour, host_.colour_table());
  board::play_animation(scene.bucket, "Bucket");
  if (rules_.one_collected_row)
    for (int i = 0; i < static_cast<int>(state_.board.slots.size()); ++i)
      if (engine::Object* other = host_.collected_row(i); other != row) board::hide(other);
  board::show(row);
}

void BoardPlay::feedback(engine::Object* o) const {
  if (!o) return;
  // An object still active from earlier feedback is switched off first, so that switching it on is
  // a fresh activation.
  if (rules_.restart_feedback && o->active_self()) o->set_active(false);
  o->set_active(true);
}

// --- The board's other rules ---------------------------------------------------------------------

void BoardPlay::open(int i, bool on) {
  // The board is moved into the call and the result assigned back, as in the edits below; no sync
  // follows this one.
  state_.board = board::set_open(std::move(state_.board), i, on);
}

void BoardPlay::stack_below(int i, std::span<const int> colours) {
  state_.board = board::stack_below(std::move(state_.board), i, colours);
  sync_slot(i);
}

void BoardPlay::refill(int i, std::span<const int> colours) {
  state_.board = board::refill(std::move(state_.board), i, colours);
  sync_slot(i);
}

void BoardPlay::clear(int i) {
  state_.board = board::clear_slot(std::move(state_.board), i);
  sync_slot(i);
}

void BoardPlay::clear_all() {
  state_.board = board::clear_all(std::move(state_.board));
  sync();
}

// Replaces the slot's caps. The sync between the two edits lets the scene see the slot empty, so
// the second sync does not start from the old caps. The colours passed in must not be a view of
// this slot's own caps, which are cleared before they are read.
void BoardPlay::arrange(int i, std::span<const int> caps) {
  state_.board = board::clear_slot(std::move(state_.board), i);
  sync_slot(i);
  state_.board = board::stack_below(std::move(state_.board), i, caps);
  sync_slot(i);
}

void BoardPlay::sync() {
  for (int i = 0; i < static_cast<int>(state_.board.slots.size()); ++i) sync_slot(i);
}

void BoardPlay::sync_slot(int i) {
  engine::Object* slot = host_.slot_object(i);
  // A slot without an object or an index off the board is skipped, so the callers above need no
  // check of their own.
  if (!slot || i < 0 || i >= static_cast<int>(state_.board.slots.size())) return;
  const CapLayout layout{host_.cap_start(i), host_.cap_spacing(), rules_.new_caps_below_stack};
  play::sync_slot(*slot, state_.board.slots[static_cast<std::size_t>(i)].caps, layout,
                  host_.colour_table());
}

std::vector<engine::SlotReport> BoardPlay::report_slots() const {
  std::vector<engine::SlotReport> out;
  for (int i = 0; i < static_cast<int>(state_.board.slots.size()); ++i) {
    const board::Slot& s = state_.board.slots[static_cast<std::size_t>(i)];
    engine::SlotReport r;
    r.index = i;
    r.open = s.open;
    const engine::Object* o = host_.slot_object(i);
    // Openness and caps come from the board, but this comes from the scene object: it must be
    // tappable and active at once. A slot that is not tappable still gets its report.
    r.tappable = board::tappable(o) && o->active();
    r.caps = s.caps;
    out.push_back(std::move(r));
  }
  return out;
}

}  // namespace play
