#pragma once
// The 30 sorting levels as one table: each level's goal, its starting board, the start actions
// run when its screen is set up, what its builder does first, and what reaching its goal adds.
// `Level0` ... `Level29` and the level start are thin readers of this table.
#include <array>
#include <string_view>
#include <vector>

namespace sorting {

inline constexpr int kLevelCount = 30;
inline constexpr int kCapsPerSlot = 4;

// One slot of a starting board: colours of stack positions 0 (top) to 3, as entries of the
// screen's colour list.
struct SlotFill {
  int slot;
  std::array<int, kCapsPerSlot> colours;
};

// Start actions of a level, run in the order listed.
struct StartAction {
  enum Kind {
    MaterialAssign,  // one more run of colours into the colour list
    Tutorial,        // show tutorial pointer and picture `arg`
    TutorialArrow,   // show only the pointer `arg`
    TutorialImage,   // show only the picture `arg`
    FirstTutorial1,  // the level-0 hook that points at the slot to lift from
    UnlockButton,    // enable the unlock tap target of slot `arg`
    AddCoins,        // the coins the tutorial gives, paid with the sale of its slot
    Scoring,         // refresh the amount labels
    PowerUpUsable,   // use button `arg` (0 bomb, 1 dino, 2 panda, 3 penguin) accepts presses
    PowerUpStock,    // the use count of power-up `arg` := 1
    ShowGift,        // show gift `arg` of the gift list
    Build,           // run this level's builder now
  };
  Kind kind;
  int arg = 0;
};

// What builds the board when it is not built at once.
enum class BuiltBy { AtOnce, SlotUnlock, PowerUp, Gift };

struct LevelRow {
  int goal;
  std::vector<SlotFill> board;
  std::vector<StartAction> start;
  BuiltBy built_by;
  // Builder-first steps: hide the level-11 gift, then one more colour run.
  bool builder_hides_gift1;
  bool builder_assigns_colours;
  // The key that opens the sixth slot (slot 5) for this level's builder: levels 16 to 18 look
  // at slot 4's key.
  int slot5_gate;
  // Tap targets the builder disables when it is done (the power-up levels, and slot 1 of the
  // first tutorial).
  std::vector<int> disable_after_build;
  // Reaching the goal: power-up figure to hide (-1 none), whether the animal effect and the
  // level-0 tutorial go, and the colour bound under which one more colour is given (-1 none).
  int goal_hides_figure;
  bool goal_hides_dino_particle;
  bool goal_hides_tutorial0;
  int goal_colour_bound;
};

// Row `level` of the table; the caller checks the range with `valid_level`.
const LevelRow& level_row(int level);
constexpr bool valid_level(int level) {
  return level >= 0 && level < kLevelCount;
}

// The argument of the row's first start action of `kind`, or -1 when it has none: the slot a
// tutorial level sells (UnlockButton), the power-up it hands out (PowerUpStock), its gift
// (ShowGift).
int start_arg(const LevelRow& row, StartAction::Kind kind);
// The level whose tutorial sells slot `slot`, or -1 when no level does.
int level_selling(int slot);

}  // namespace sorting
