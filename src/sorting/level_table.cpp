#include "sorting/level_table.h"

#include <stdexcept>

namespace sorting {

namespace {

using A = StartAction;
constexpr int kNone = -1;

// Builders of the power-up levels leave the filled slots untappable so that the power-up picks
// its target first; level 15 also fills slot 0.
const std::vector<int> kPowerUpLock = {3, 1, 2, 4};
const std::vector<int> kPowerUpLock15 = {3, 1, 2, 4, 0};

// The usual start of a level whose board is built at once.
const std::vector<StartAction> kAtOnce = {{A::MaterialAssign}, {A::Build}};

LevelRow at_once(int goal, std::vector<SlotFill> board, bool hides_gift1, bool assigns,
                 int slot5_gate = 5) {
  return {goal,        std::move(board),
          kAtOnce,     BuiltBy::AtOnce,
          hides_gift1, assigns,
          slot5_gate,  {},
          kNone,       false,
          false,       kNone};
}

LevelRow built_later(int goal, std::vector<SlotFill> board, std::vector<StartAction> start,
                     BuiltBy by, bool hides_gift1, bool assigns, int slot5_gate = 5) {
  return {goal,
          std::move(board),
          std::move(start),
          by,
          hides_gift1,
          assigns,
          slot5_gate,
          {},
          kNone,
          false,
          false,
          kNone};
}

LevelRow power_up(int goal, std::vector<SlotFill> board, std::vector<StartAction> start,
                  bool assigns, const std::vector<int>& lock, int figure, bool dino_particle) {
  return {goal,
          std::move(board),
          std::move(start),
          BuiltBy::PowerUp,
          false,
          assigns,
          5,
          lock,
          figure,
          dino_particle,
          false,
          kNone};
}

std::vector<LevelRow> make_table() {
  std::vector<LevelRow> t;
  t.reserve(kLevelCount);
  // 0: the lift-and-drop tutorial.
  t.push_back({2,
               {{1, {1, 1, 0, 0}}, {2, {1, 1, 0, 0}}},
               {{A::MaterialAssign},
                {A::TutorialArrow, 0},
                {A::FirstTutorial1},
                {A::TutorialImage, 0},
                {A::Build}},
               BuiltBy::AtOnce,
               false,
               false,
               5,
               {1},  // the tutorial opens slot 1 only once a run is lifted
               kNone,
               false,
               true,
               kNone});
  // 1: buy slot 4.
  t.push_back(
      built_later(3, {{1, {1, 1, 2, 2}}, {2, {0, 0, 1, 1}}, {4, {0, 0, 2, 2}}},
                  {{A::Tutorial, 1}, {A::UnlockButton, 4}, {A::AddCoins, 400}, {A::Scoring}},
                  BuiltBy::SlotUnlock, false, true));
  t.push_back(at_once(3, {{1, {0, 0, 2, 2}}, {2, {1, 1, 2, 2}}, {4, {0, 0, 1, 1}}}, false, false));
  t.push_back(at_once(3, {{1, {0, 0, 0, 2}}, {2, {1, 1, 1, 2}}, {4, {0, 0, 1, 1}}}, false, false));
  // 4: buy slot 3.
  t.push_back(
      built_later(4, {{1, {0, 0, 0, 2}}, {2, {1, 1, 1, 2}}, {3, {3, 3, 3, 1}}, {4, {3, 3, 0, 0}}},
                  {{A::AddCoins, 1000}, {A::UnlockButton, 3}, {A::Scoring}, {A::Tutorial, 2}},
                  BuiltBy::SlotUnlock, false, true));
  // 5: the dino.
  t.push_back(power_up(
      2, {{1, {0, 0, 0, 3}}, {2, {1, 1, 2, 2}}, {3, {1, 1, 1, 2}}, {4, {0, 0, 3, 3}}},
      {{A::PowerUpUsable, 1}, {A::PowerUpStock, 1}, {A::Tutorial, 10}, {A::MaterialAssign}}, true,
      kPowerUpLock, 1, true));
  // 6: the first gift.
  t.push_back(
      built_later(5, {{1, {4, 4, 3, 3}}, {2, {2, 2, 0, 1}}, {3, {2, 2, 2, 1}}, {4, {0, 0, 4, 3}}},
                  {{A::ShowGift, 0}}, BuiltBy::Gift, false, true));
  t.push_back(at_once(5,
                      {{1, {3, 3, 4, 4}}, {2, {0, 0, 3, 1}}, {3, {2, 2, 1, 1}}, {4, {0, 0, 4, 2}}},
                      false, false));
  // 8: the bomb.
  t.push_back(
      power_up(2, {{1, {4, 4, 3, 3}}, {2, {3, 3, 4, 4}}, {3, {3, 3, 4, 4}}, {4, {4, 4, 3, 3}}},
               {{A::PowerUpUsable, 0}, {A::PowerUpStock, 0}, {A::Tutorial, 8}, {A::MaterialAssign}},
               false, kPowerUpLock, 0, false));
  t.push_back(at_once(4,
                      {{1, {0, 0, 1, 1}}, {2, {1, 1, 4, 4}}, {3, {3, 3, 4, 4}}, {4, {0, 0, 3, 3}}},
                      false, false));
  // 10: the panda.
  t.push_back(power_up(
      2, {{1, {0, 3, 3, 3}}, {2, {1, 4, 4, 4}}, {3, {1, 1, 1, 4}}, {4, {0, 0, 0, 3}}},
      {{A::PowerUpUsable, 2}, {A::PowerUpStock, 2}, {A::Tutorial, 11}, {A::MaterialAssign}}, false,
      kPowerUpLock, 2, true));
  // 11: the second gift.
  t.push_back(
      built_later(5, {{1, {5, 0, 0, 4}}, {2, {1, 4, 4, 4}}, {3, {5, 5, 1, 5}}, {4, {0, 0, 5, 5}}},
                  {{A::ShowGift, 1}}, BuiltBy::Gift, true, true));
  t.push_back(at_once(
      6, {{1, {4, 5, 3, 0}}, {2, {4, 1, 3, 3}}, {3, {5, 5, 1, 5}}, {4, {0, 0, 5, 5}}}, true, true));
  // 13: buy slot 0.
  t.push_back(
      built_later(7,
                  {{0, {4, 4, 2, 2}},
                   {1, {4, 5, 3, 0}},
                   {2, {2, 1, 3, 3}},
                   {3, {5, 5, 1, 5}},
                   {4, {0, 0, 5, 5}}},
                  {{A::Tutorial, 3}, {A::UnlockButton, 0}, {A::AddCoins, 3000}, {A::Scoring}},
                  BuiltBy::SlotUnlock, false, true));
  {
    LevelRow r = at_once(5,
                         {{0, {2, 2, 5, 5}},
                          {1, {0, 0, 2, 2}},
                          {2, {5, 5, 5, 4}},
                          {3, {4, 4, 3, 3}},
                          {4, {0, 0, 0, 3}}},
                         false, true);
    r.goal_colour_bound = 5;  // finishing the band's last level gives one more colour
    t.push_back(std::move(r));
  }
  // 15: the penguin.
  t.push_back(power_up(2,
                       {{0, {4, 4, 4, 3}},
                        {1, {0, 0, 1, 1}},
                        {2, {4, 4, 4, 3}},
                        {3, {4, 4, 3, 3}},
                        {4, {0, 0, 1, 1}}},
                       {{A::PowerUpStock, 3}, {A::PowerUpUsable, 3}, {A::Tutorial, 12}}, true,
                       kPowerUpLock15, 3, true));
  // 16: buy slot 5.
  t.push_back(
      built_later(6,
                  {{0, {1, 1, 5, 5}},
                   {1, {5, 5, 0, 0}},
                   {2, {2, 2, 3, 3}},
                   {3, {4, 4, 3, 3}},
                   {4, {0, 0, 4, 4}},
                   {5, {1, 1, 2, 2}}},
                  {{A::Tutorial, 4}, {A::UnlockButton, 5}, {A::AddCoins, 3000}, {A::Scoring}},
                  BuiltBy::SlotUnlock, false, true, 4));
  t.push_back(at_once(6,
                      {{0, {0, 1, 2, 3}},
                       {1, {2, 2, 4, 4}},
                       {2, {4, 4, 3, 3}},
                       {3, {6, 6, 1, 1}},
                       {4, {0, 0, 6, 6}},
                       {5, {3, 3, 0, 0}}},
                      false, true, 4));
  // 18: the third gift.
  t.push_back(built_later(7,
                          {{0, {7, 7, 7, 5}},
                           {1, {5, 5, 0, 0}},
                           {2, {7, 7, 4, 3}},
                           {3, {4, 4, 3, 3}},
                           {4, {0, 0, 1, 2}},
                           {5, {1, 1, 2, 2}}},
                          {{A::ShowGift, 2}}, BuiltBy::Gift, true, true, 4));
  t.push_back(at_once(7,
                      {{0, {6, 6, 7, 7}},
                       {1, {0, 0, 6, 6}},
                       {2, {4, 4, 7, 3}},
                       {3, {4, 4, 3, 3}},
                       {4, {0, 0, 1, 2}},
                       {5, {1, 1, 2, 2}}},
                      true, true));
  t.push_back(at_once(5,
                      {{0, {6, 6, 6, 6}},
                       {1, {7, 7, 7, 7}},
                       {2, {4, 4, 4, 3}},
                       {3, {4, 3, 3, 3}},
                       {4, {7, 0, 0, 0}},
                       {5, {6, 6, 6, 0}}},
                      true, true));
  t.push_back(at_once(5,
                      {{0, {1, 1, 1, 1}},
                       {1, {2, 2, 2, 6}},
                       {2, {0, 0, 0, 1}},
                       {3, {5, 5, 5, 5}},
                       {4, {2, 5, 5, 5}},
                       {5, {6, 6, 6, 0}}},
                      true, true));
  t.push_back(at_once(6,
                      {{0, {7, 7, 0, 0}},
                       {1, {6, 6, 2, 2}},
                       {2, {0, 0, 0, 1}},
                       {3, {5, 5, 2, 2}},
                       {4, {5, 7, 7, 7}},
                       {5, {1, 1, 1, 6}}},
                      true, true));
  // 23: the fourth gift.
  t.push_back(built_later(7,
                          {{0, {8, 8, 7, 7}},
                           {1, {7, 7, 6, 0}},
                           {2, {1, 1, 1, 8}},
                           {3, {5, 5, 3, 3}},
                           {4, {6, 6, 5, 3}},
                           {5, {1, 1, 0, 0}}},
                          {{A::ShowGift, 3}}, BuiltBy::Gift, true, true));
  t.push_back(at_once(8,
                      {{0, {4, 4, 1, 7}},
                       {1, {7, 7, 6, 0}},
                       {2, {8, 8, 3, 3}},
                       {3, {4, 4, 5, 8}},
                       {4, {6, 6, 5, 3}},
                       {5, {1, 1, 0, 0}}},
                      true, true));
  t.push_back(at_once(7,
                      {{0, {0, 0, 5, 7}},
                       {1, {3, 3, 2, 2}},
                       {2, {0, 0, 7, 7}},
                       {3, {5, 5, 4, 3}},
                       {4, {1, 1, 4, 4}},
                       {5, {1, 1, 2, 2}}},
                      true, true));
  t.push_back(at_once(8,
                      {{0, {8, 8, 5, 0}},
                       {1, {7, 7, 6, 6}},
                       {2, {8, 8, 7, 7}},
                       {3, {6, 6, 5, 0}},
                       {4, {1, 1, 4, 2}},
                       {5, {1, 1, 4, 2}}},
                      true, true));
  t.push_back(at_once(9,
                      {{0, {3, 3, 4, 5}},
                       {1, {5, 5, 6, 6}},
                       {2, {3, 8, 7, 7}},
                       {3, {6, 6, 7, 0}},
                       {4, {1, 1, 4, 2}},
                       {5, {1, 8, 0, 2}}},
                      true, true));
  t.push_back(at_once(9,
                      {{0, {4, 4, 5, 3}},
                       {1, {4, 4, 3, 3}},
                       {2, {8, 5, 7, 7}},
                       {3, {6, 6, 7, 0}},
                       {4, {1, 1, 6, 2}},
                       {5, {1, 8, 0, 2}}},
                      true, true));
  t.push_back(at_once(8,
                      {{0, {0, 0, 8, 7}},
                       {1, {8, 8, 7, 7}},
                       {2, {0, 4, 3, 3}},
                       {3, {5, 5, 6, 6}},
                       {4, {5, 5, 3, 1}},
                       {5, {4, 1, 6, 6}}},
                      true, true));
  if (t.size() != kLevelCount) throw std::logic_error("level table must have 30 rows");
  return t;
}

}  // namespace

const LevelRow& level_row(int level) {
  static const std::vector<LevelRow> table = make_table();
  return table.at(static_cast<std::size_t>(level));
}

int start_arg(const LevelRow& row, StartAction::Kind kind) {
  for (const StartAction& a : row.start)
    if (a.kind == kind) return a.arg;
  return -1;
}

int level_selling(int slot) {
  for (int l = 0; l < kLevelCount; ++l)
    if (start_arg(level_row(l), StartAction::UnlockButton) == slot) return l;
  return -1;
}

}  // namespace sorting
