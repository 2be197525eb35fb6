#pragma once
// The sorting screen's character list with its collected marks and its scroll positioner, built
// as one piece so the sorting scene only has to place it:
//
//   auto scroll = menus::MenuData::load(data_dir).character_scroll;  // when the builder is made
//   auto marks = menus::AddCharacterMarks(scene, hud, scroll);       // in the builder
//   sorting_manager.AnimalCollectGame = marks.AnimalCollectGame;
#include <array>

#include "engine/math.h"
#include "engine/scene.h"
#include "menus/character_unlock.h"
#include "menus/menu_data.h"

namespace menus {

class ScrollScriptCharacter;

struct CharacterMarks {
  engine::Object* list = nullptr;  // "CharacterList", 8.2 x 1.7 world units
  // "AnimalCollectGame[i]", part 0 = the collected mark.
  std::array<engine::Object*, CharacterUnlock::kCharacters> AnimalCollectGame{};
  CharacterUnlock* unlock = nullptr;
  ScrollScriptCharacter* scroller = nullptr;
};

// Builds the list under `parent`, centred on `centre` (world units).
CharacterMarks AddCharacterMarks(engine::Scene& scene, engine::Object* parent,
                                 const ScrollTable& character_scroll,
                                 engine::Vec3 centre = {0, 5.6f, 0});

}  // namespace menus
