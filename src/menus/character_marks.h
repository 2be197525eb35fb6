#pragma once
// The sorting screen's character list with its collected marks and its scroll positioner, built
// as one piece so the sorting scene only has to place it:
//
//   auto marks = menus::AddCharacterMarks(scene, hud, menu_data.character_scroll);
//   sorting_manager.AnimalCollectGame = marks.AnimalCollectGame;
#include <vector>

#include "engine/math.h"
#include "engine/scene.h"
#include "menus/menu_data.h"

namespace menus {

class CharacterUnlock;
class ScrollScriptCharacter;

struct CharacterMarks {
  engine::Object* list = nullptr;                  // "CharacterList", about 8.8 x 1.8 world units
  std::vector<engine::Object*> AnimalCollectGame;  // "AnimalCollectGame[i]", part 0 = mark
  CharacterUnlock* unlock = nullptr;
  ScrollScriptCharacter* scroller = nullptr;
};

// Builds the list under `parent`, centred on `centre` (world units).
CharacterMarks AddCharacterMarks(engine::Scene& scene, engine::Object* parent,
                                 const ScrollTable& character_scroll,
                                 engine::Vec3 centre = {0, 5.6f, 0});

}  // namespace menus
