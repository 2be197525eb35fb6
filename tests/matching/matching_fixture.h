#pragma once
// A matching screen on in-memory services, with helpers that set a slot's stack and play taps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/keys.h"
#include "engine/engine.h"
#include "matching/manager.h"
#include "matching/slot_holder.h"
#include "play/cap_stack.h"
#include "support/test_game.h"

namespace k = core::keys;

class MatchingTest : public ::testing::Test {
 protected:
  explicit MatchingTest(std::uint64_t seed = 1) : game(seed) {}

  void SetUp() override {
    matching::Manager::ResetStatics();
    before_load();
    game.load("2_CapsGamePlayOpen");
    ASSERT_NE(matching::Manager::ins, nullptr);
  }
  void TearDown() override { matching::Manager::ResetStatics(); }
  // Keys to write before the screen is built.
  virtual void before_load() {}

  matching::Manager& m() { return *matching::Manager::ins; }
  engine::Object& slot(int i) { return game.obj("Slot[" + std::to_string(i) + "]"); }
  // The caps the slot object shows, top first (the board model's stack, mirrored).
  std::vector<int> stack(int i) {
    std::vector<int> out;
    for (int k = 0; k < board::cap_count(slot(i)); ++k)
      out.push_back(board::cap_colour(slot(i), k));
    return out;
  }
  // Replaces slot i's caps with `colours` (top first), stacked down from its start position.
  void set_stack(int i, std::vector<int> colours) {
    m().Play().arrange(i, {});
    game.eng.step();
    m().Play().arrange(i, colours);
  }
  void tap_slot(int i) { game.tap("Slot[" + std::to_string(i) + "]"); }
  bool shown(const std::string& name) { return game.obj(name).active(); }
  // A match of slot 0's lone cap onto slot 1's lone cap of the same colour, through taps.
  void make_match(int colour = 0) {
    set_stack(0, {colour});
    set_stack(1, {colour});
    tap_slot(0);
    tap_slot(1);
    game.eng.run_for(0.6);
  }

  TestGame game;
};
