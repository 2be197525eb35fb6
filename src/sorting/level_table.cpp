/*
 * Builds the fixed table of sorting levels on the first lookup and answers questions about its
 * rows. The helpers stack: at_once fills in a plain row, built_later swaps its start steps and
 * build trigger, and power_up adds the locked slots and the figure on top. make_table pushes the
 * rows in play order, so a row's position is its level index and an insertion renumbers all later
 * levels. start_arg reads one start step of a row, and level_selling uses it to search the whole
 * table.
 */
#include "sorting/level_table.h"

#include <cstdlib>

namespace sorting {

namespace {

using A = StartAction;
// Zero cannot mean "none" here, because figure 0 is a real value: level 8 passes it.
constexpr int kNone = -1;

// Builders of the power-up levels leave the filled slots untappable so that the power-up picks
// its target first; level 15 also fills slot 0.
const std::vector<int> kPowerUpLock = {3, 1, 2, 4};
const std::vector<int> kPowerUpLock15 = {3, 1, 2, 4, 0};

// The usual start of a level whose board is built at once.
const std::vector<StartAction> kAtOnce = {{A::MaterialAssign}, {A::Build}};

// What a level's builder does first besides building.
struct BuilderSteps {
  bool hides_gift1 = false;
  // Each row assigns colours through this flag, through a MaterialAssign start step, or both.
  // Level 1 has no such step, so it relies on the flag; level 2 passes {} and relies on kAtOnce.
  bool assigns_colours = false;
  // Levels 16, 17 and 18 set 4; the other rows keep 5.
  int slot5_gate = 5;
};

// What a power-up level does besides handing out its power-up.
struct PowerUpSteps {
  bool assigns_colours = false;
  // Set by levels 5, 10 and 15, but not by level 8.
  bool goal_hides_dino_particle = false;
};

// Base of every row except level 0, which is written out in full because it needs a locked slot
// and goal_hides_tutorial0. A row wanting another unusual field has to change it after this call,
// as level 14 does.
LevelRow at_once(int goal, std::vector<SlotFill> board, BuilderSteps steps) {
  // Designated initializers must follow the order in which LevelRow declares its fields, here and
  // in level 0, so reordering the struct means reordering both.
  return {.goal = goal,
          .board = std::move(board),
          .start = kAtOnce,
          .built_by = BuiltBy::AtOnce,
          .builder_hides_gift1 = steps.hides_gift1,
          .builder_assigns_colours = steps.assigns_colours,
          .slot5_gate = steps.slot5_gate,
          .disable_after_build = {},
          .goal_hides_figure = kNone,
          .goal_hides_dino_particle = false,
          .goal_hides_tutorial0 = false,
          .goal_colour_bound = kNone};
}

// For a board that waits for the player's action. The start steps given here hold no Build; `by`
// records which action the board waits for.
LevelRow built_later(int goal, std::vector<SlotFill> board, std::vector<StartAction> start,
                     BuiltBy by, BuilderSteps steps) {
  LevelRow row = at_once(goal, std::move(board), steps);
  // This replaces kAtOnce completely, MaterialAssign included, so a row that still wants that step
  // has to list it again.
  row.start = std::move(start);
  row.built_by = by;
  return row;
}

// The figure matches the argument of the row's PowerUpUsable and PowerUpStock steps: 1 in level 5,
// 0 in level 8, 2 in level 10 and 3 in level 15. Keep the three equal when editing a row.
LevelRow power_up(int goal, std::vector<SlotFill> board, std::vector<StartAction> start,
                  const std::vector<int>& lock, int figure, PowerUpSteps steps) {
  // Only the colour flag is passed on, so power-up rows keep the default gate of 5 and never hide
  // gift 1.
  LevelRow row = built_later(goal, std::move(board), std::move(start), BuiltBy::PowerUp,
                             {.assigns_colours = steps.assigns_colours});
  row.disable_after_build = lock;
  row.goal_hides_figure = figure;
  row.goal_hides_dino_particle = steps.goal_hides_dino_particle;
  return row;
}

// Each board entry is a slot number followed by its four colour indices. Goals are typed in, not
// derived from the board: level 9 has 16 caps and a goal of 4, while level 27 has 24 caps and a
// goal of 9.
std::vector<LevelRow> make_table() {
  std::vector<LevelRow> t;
  t.reserve(kLevelCount);
  // 0: the lift-and-drop tutorial.
  t.push_back({.goal = 2,
               .board = {{1, {1, 1, 0, 0}}, {2, {1, 1, 0, 0}}},
               .start = {{A::MaterialAssign},
                         {A::TutorialArrow, 0},
                         {A::FirstTutorial1},
                         {A::TutorialImage, 0},
                         {A::Build}},
               .built_by = BuiltBy::AtOnce,
               .builder_hides_gift1 = false,
               .builder_assigns_colours = false,
               .slot5_gate = 5,
               .disable_after_build = {1},  // the tutorial opens slot 1 only once a run is lifted
               .goal_hides_figure = kNone,
               .goal_hides_dino_particle = false,
               .goal_hides_tutorial0 = true,
               .goal_colour_bound = kNone});
  // 1: buy slot 4.
  t.push_back(
      built_later(3, {{1, {1, 1, 2, 2}}, {2, {0, 0, 1, 1}}, {4, {0, 0, 2, 2}}},
                  {{A::Tutorial, 1}, {A::UnlockButton, 4}, {A::AddCoins, 400}, {A::Scoring}},
                  BuiltBy::SlotUnlock, {.assigns_colours = true}));
  // Levels 2 and 3 fill slot 4, which level 1 sells, and leave out slot 3 until level 4 sells it.
  // Slots 0 and 5 likewise stay out of the boards before levels 13 and 16.
  t.push_back(at_once(3, {{1, {0, 0, 2, 2}}, {2, {1, 1, 2, 2}}, {4, {0, 0, 1, 1}}}, {}));
  t.push_back(at_once(3, {{1, {0, 0, 0, 2}}, {2, {1, 1, 1, 2}}, {4, {0, 0, 1, 1}}}, {}));
  // 4: buy slot 3.
  t.push_back(
      built_later(4, {{1, {0, 0, 0, 2}}, {2, {1, 1, 1, 2}}, {3, {3, 3, 3, 1}}, {4, {3, 3, 0, 0}}},
                  {{A::AddCoins, 1000}, {A::UnlockButton, 3}, {A::Scoring}, {A::Tutorial, 2}},
                  BuiltBy::SlotUnlock, {.assigns_colours = true}));
  // 5: the dino.
  t.push_back(power_up(
      2, {{1, {0, 0, 0, 3}}, {2, {1, 1, 2, 2}}, {3, {1, 1, 1, 2}}, {4, {0, 0, 3, 3}}},
      {{A::PowerUpUsable, 1}, {A::PowerUpStock, 1}, {A::Tutorial, 10}, {A::MaterialAssign}},
      kPowerUpLock, 1, {.assigns_colours = true, .goal_hides_dino_particle = true}));
  // 6: the first gift.
  t.push_back(
      built_later(5, {{1, {4, 4, 3, 3}}, {2, {2, 2, 0, 1}}, {3, {2, 2, 2, 1}}, {4, {0, 0, 4, 3}}},
                  {{A::ShowGift, 0}}, BuiltBy::Gift, {.assigns_colours = true}));
  // Level 7 can use colour 4 because level 6, with gift 0, comes first. Colours 5, 7 and 8 also
  // first appear in the gift levels 11, 18 and 23, so moving a gift level means checking the
  // boards around it.
  t.push_back(
      at_once(5, {{1, {3, 3, 4, 4}}, {2, {0, 0, 3, 1}}, {3, {2, 2, 1, 1}}, {4, {0, 0, 4, 2}}}, {}));
  // 8: the bomb.
  t.push_back(
      power_up(2, {{1, {4, 4, 3, 3}}, {2, {3, 3, 4, 4}}, {3, {3, 3, 4, 4}}, {4, {4, 4, 3, 3}}},
               {{A::PowerUpUsable, 0}, {A::PowerUpStock, 0}, {A::Tutorial, 8}, {A::MaterialAssign}},
               kPowerUpLock, 0, {}));
  t.push_back(
      at_once(4, {{1, {0, 0, 1, 1}}, {2, {1, 1, 4, 4}}, {3, {3, 3, 4, 4}}, {4, {0, 0, 3, 3}}}, {}));
  // 10: the panda.
  t.push_back(power_up(
      2, {{1, {0, 3, 3, 3}}, {2, {1, 4, 4, 4}}, {3, {1, 1, 1, 4}}, {4, {0, 0, 0, 3}}},
      {{A::PowerUpUsable, 2}, {A::PowerUpStock, 2}, {A::Tutorial, 11}, {A::MaterialAssign}},
      kPowerUpLock, 2, {.goal_hides_dino_particle = true}));
  // 11: the second gift.
  t.push_back(built_later(
      5, {{1, {5, 0, 0, 4}}, {2, {1, 4, 4, 4}}, {3, {5, 5, 1, 5}}, {4, {0, 0, 5, 5}}},
      {{A::ShowGift, 1}}, BuiltBy::Gift, {.hides_gift1 = true, .assigns_colours = true}));
  t.push_back(at_once(6,
                      {{1, {4, 5, 3, 0}}, {2, {4, 1, 3, 3}}, {3, {5, 5, 1, 5}}, {4, {0, 0, 5, 5}}},
                      {.hides_gift1 = true, .assigns_colours = true}));
  // 13: buy slot 0.
  t.push_back(
      built_later(7,
                  {{0, {4, 4, 2, 2}},
                   {1, {4, 5, 3, 0}},
                   {2, {2, 1, 3, 3}},
                   {3, {5, 5, 1, 5}},
                   {4, {0, 0, 5, 5}}},
                  {{A::Tutorial, 3}, {A::UnlockButton, 0}, {A::AddCoins, 3000}, {A::Scoring}},
                  BuiltBy::SlotUnlock, {.assigns_colours = true}));
  {
    // Kept in a local so that the colour bound can be set before the push; at_once has no
    // parameter for it.
    LevelRow r = at_once(5,
                         {{0, {2, 2, 5, 5}},
                          {1, {0, 0, 2, 2}},
                          {2, {5, 5, 5, 4}},
                          {3, {4, 4, 3, 3}},
                          {4, {0, 0, 0, 3}}},
                         {.assigns_colours = true});
    // No other row sets a bound. Colour 6 first appears on a board in level 17.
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
                       {{A::PowerUpStock, 3}, {A::PowerUpUsable, 3}, {A::Tutorial, 12}},
                       kPowerUpLock15, 3,
                       {.assigns_colours = true, .goal_hides_dino_particle = true}));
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
                  BuiltBy::SlotUnlock, {.assigns_colours = true, .slot5_gate = 4}));
  // Level 17 is the first board with colour 6.
  t.push_back(at_once(6,
                      {{0, {0, 1, 2, 3}},
                       {1, {2, 2, 4, 4}},
                       {2, {4, 4, 3, 3}},
                       {3, {6, 6, 1, 1}},
                       {4, {0, 0, 6, 6}},
                       {5, {3, 3, 0, 0}}},
                      {.assigns_colours = true, .slot5_gate = 4}));
  // 18: the third gift.
  t.push_back(built_later(7,
                          {{0, {7, 7, 7, 5}},
                           {1, {5, 5, 0, 0}},
                           {2, {7, 7, 4, 3}},
                           {3, {4, 4, 3, 3}},
                           {4, {0, 0, 1, 2}},
                           {5, {1, 1, 2, 2}}},
                          {{A::ShowGift, 2}}, BuiltBy::Gift,
                          {.hides_gift1 = true, .assigns_colours = true, .slot5_gate = 4}));
  t.push_back(at_once(7,
                      {{0, {6, 6, 7, 7}},
                       {1, {0, 0, 6, 6}},
                       {2, {4, 4, 7, 3}},
                       {3, {4, 4, 3, 3}},
                       {4, {0, 0, 1, 2}},
                       {5, {1, 1, 2, 2}}},
                      {.hides_gift1 = true, .assigns_colours = true}));
  // Slots 0 and 1 each start with four caps of a single colour, as slots 0 and 3 do in level 21,
  // so code reading a new board must not assume that every slot is mixed.
  t.push_back(at_once(5,
                      {{0, {6, 6, 6, 6}},
                       {1, {7, 7, 7, 7}},
                       {2, {4, 4, 4, 3}},
                       {3, {4, 3, 3, 3}},
                       {4, {7, 0, 0, 0}},
                       {5, {6, 6, 6, 0}}},
                      {.hides_gift1 = true, .assigns_colours = true}));
  // Level 21 uses colours 0, 1, 2, 5 and 6. Indices may have gaps, so the highest one does not
  // tell how many colours are in play.
  t.push_back(at_once(5,
                      {{0, {1, 1, 1, 1}},
                       {1, {2, 2, 2, 6}},
                       {2, {0, 0, 0, 1}},
                       {3, {5, 5, 5, 5}},
                       {4, {2, 5, 5, 5}},
                       {5, {6, 6, 6, 0}}},
                      {.hides_gift1 = true, .assigns_colours = true}));
  t.push_back(at_once(6,
                      {{0, {7, 7, 0, 0}},
                       {1, {6, 6, 2, 2}},
                       {2, {0, 0, 0, 1}},
                       {3, {5, 5, 2, 2}},
                       {4, {5, 7, 7, 7}},
                       {5, {1, 1, 1, 6}}},
                      {.hides_gift1 = true, .assigns_colours = true}));
  // 23: the fourth gift.
  t.push_back(built_later(7,
                          {{0, {8, 8, 7, 7}},
                           {1, {7, 7, 6, 0}},
                           {2, {1, 1, 1, 8}},
                           {3, {5, 5, 3, 3}},
                           {4, {6, 6, 5, 3}},
                           {5, {1, 1, 0, 0}}},
                          {{A::ShowGift, 3}}, BuiltBy::Gift,
                          {.hides_gift1 = true, .assigns_colours = true}));
  t.push_back(at_once(8,
                      {{0, {4, 4, 1, 7}},
                       {1, {7, 7, 6, 0}},
                       {2, {8, 8, 3, 3}},
                       {3, {4, 4, 5, 8}},
                       {4, {6, 6, 5, 3}},
                       {5, {1, 1, 0, 0}}},
                      {.hides_gift1 = true, .assigns_colours = true}));
  t.push_back(at_once(7,
                      {{0, {0, 0, 5, 7}},
                       {1, {3, 3, 2, 2}},
                       {2, {0, 0, 7, 7}},
                       {3, {5, 5, 4, 3}},
                       {4, {1, 1, 4, 4}},
                       {5, {1, 1, 2, 2}}},
                      {.hides_gift1 = true, .assigns_colours = true}));
  t.push_back(at_once(8,
                      {{0, {8, 8, 5, 0}},
                       {1, {7, 7, 6, 6}},
                       {2, {8, 8, 7, 7}},
                       {3, {6, 6, 5, 0}},
                       {4, {1, 1, 4, 2}},
                       {5, {1, 1, 4, 2}}},
                      {.hides_gift1 = true, .assigns_colours = true}));
  t.push_back(at_once(9,
                      {{0, {3, 3, 4, 5}},
                       {1, {5, 5, 6, 6}},
                       {2, {3, 8, 7, 7}},
                       {3, {6, 6, 7, 0}},
                       {4, {1, 1, 4, 2}},
                       {5, {1, 8, 0, 2}}},
                      {.hides_gift1 = true, .assigns_colours = true}));
  t.push_back(at_once(9,
                      {{0, {4, 4, 5, 3}},
                       {1, {4, 4, 3, 3}},
                       {2, {8, 5, 7, 7}},
                       {3, {6, 6, 7, 0}},
                       {4, {1, 1, 6, 2}},
                       {5, {1, 8, 0, 2}}},
                      {.hides_gift1 = true, .assigns_colours = true}));
  // Level 29, the last. Adding a row after it also means raising kLevelCount, which moves the
  // last-level index that continue and skip compare with before they leave for the matching scene.
  t.push_back(at_once(8,
                      {{0, {0, 0, 8, 7}},
                       {1, {8, 8, 7, 7}},
                       {2, {0, 4, 3, 3}},
                       {3, {5, 5, 6, 6}},
                       {4, {5, 5, 3, 1}},
                       {5, {4, 1, 6, 6}}},
                      {.hides_gift1 = true, .assigns_colours = true}));
  // Only the number of rows is checked; two swapped rows or a mistyped board would pass.
  if (t.size() != kLevelCount) std::abort();  // a table edited wrong: no level could be trusted
  return t;
}

}  // namespace

// The table is built once, on the first call, and lives until the program ends, so callers may
// keep the returned reference.
const LevelRow& level_row(int level) {
  static const std::vector<LevelRow> table = make_table();
  // A negative level turns into a huge index in the cast, so -1 throws std::out_of_range just as a
  // level past the end does. Callers that may hold such a level test valid_level first.
  return table.at(static_cast<std::size_t>(level));
}

// Returns the argument of the first step of this kind, so a second step of the same kind would go
// unseen. For level 4, UnlockButton gives 3 and ShowGift gives -1. Callers must test for >= 0,
// since slot 0, gift 0 and power-up 0 are real answers.
int start_arg(const LevelRow& row, StartAction::Kind kind) {
  for (const StartAction& a : row.start)
    if (a.kind == kind) return a.arg;
  return -1;
}

// Gives level 1 for slot 4, level 4 for slot 3, level 13 for slot 0 and level 16 for slot 5. The
// slot must not be negative: start_arg answers -1 for a row that sells nothing, so -1 would match
// level 0.
int level_selling(int slot) {
  for (int l = 0; l < kLevelCount; ++l)
    if (start_arg(level_row(l), StartAction::UnlockButton) == slot) return l;
  // Slots 1 and 2 end here, as no row sells them; GrantPassedTutorials skips a slot on this
  // answer.
  return -1;
}

}  // namespace sorting
