/*
 * Builds the character list as one panel: a centred row of entries, each with a hidden mark and a
 * name, above a thin scrollbar. The scroller and the unlock component are added to the panel
 * itself and wired to the pieces just built. The returned struct points at the objects and
 * components the scene now holds.
 */
#include "menus/character_marks.h"

#include <array>
#include <string>

#include "core/field_names.h"
#include "engine/widgets.h"
#include "menus/character_unlock.h"
#include "menus/scroll_script.h"

namespace menus {

namespace {

constexpr float kListWidth = 8.2f;
constexpr float kListHeight = 1.7f;
constexpr float kEntrySize = 1.0f;
constexpr float kEntryStep = 1.3f;
constexpr float kMarkSize = 0.45f;
constexpr int kLayer = 4;
struct Character {
  const char* name;
  engine::Colour colour;
};
// The order must match CharacterUnlock::kCharacterKeys, because entry i gets its mark from key i.
constexpr std::array<Character, CharacterUnlock::kCharacters> kCharacters = {{
    {"dino", {110, 190, 90, 255}},
    {"panda", {235, 235, 240, 255}},
    {"penguin", {70, 90, 130, 255}},
    {"tiger", {240, 150, 50, 255}},
    {"elephant", {150, 160, 180, 255}},
    {"lion", {220, 180, 80, 255}},
}};

engine::Visual Look(engine::VisualKind kind, float w, float h, engine::Colour c, int layer,
                    std::string picture = {}) {
  engine::Visual v;
  v.kind = kind;
  v.width = w;
  v.height = h;
  v.colour = c;
  v.layer = layer;
  v.picture = std::move(picture);
  return v;
}

}  // namespace

CharacterMarks AddCharacterMarks(engine::Scene& scene, engine::Object* parent,
                                 const ScrollTable& character_scroll, engine::Vec3 centre) {
  CharacterMarks out;
  engine::Object& list = scene.create("CharacterList", parent);
  list.set_position(centre);
  list.visual = Look(engine::VisualKind::Panel, kListWidth, kListHeight, {40, 44, 70, 220}, kLayer);
  out.list = &list;

  // Six entries have five gaps of 1.3, 6.5 in all, so the row starts 3.25 left of the centre and
  // ends 3.25 right of it. With entries 1.0 wide it reaches 3.75, inside the panel's half width of
  // 4.1.
  const float first_x = centre.x - kEntryStep * (kCharacters.size() - 1) / 2.0f;
  for (std::size_t i = 0; i < kCharacters.size(); ++i) {
    engine::Object& entry =
        scene.create(core::indexed("AnimalCollectGame", static_cast<int>(i)), &list);
    // Placed before the mark and the name, which take their own positions from the entry's.
    entry.set_position({first_x + kEntryStep * i, centre.y + 0.15f, 0});
    entry.visual = Look(engine::VisualKind::Picture, kEntrySize, kEntrySize, kCharacters[i].colour,
                        kLayer + 1, kCharacters[i].name);

    // Part 0: the collected mark, off until the character is won.
    engine::Object& mark = scene.create("Collected", &entry);
    mark.set_position({entry.position().x + 0.35f, entry.position().y - 0.35f, 0});
    mark.visual = Look(engine::VisualKind::Picture, kMarkSize, kMarkSize, {255, 210, 60, 255},
                       kLayer + 2, "star");
    mark.set_active(false);

    // Created after the mark, so that the mark stays child 0, the index CharacterUnlock looks up.
    engine::Object& name = scene.create("Name", &entry);
    name.set_position({entry.position().x, centre.y - 0.65f, 0});
    name.visual =
        Look(engine::VisualKind::Label, kEntrySize, 0.3f, {255, 255, 255, 255}, kLayer + 2);
    auto& label = name.add<engine::Label>();
    label.text = kCharacters[i].name;
    label.font_size = 18;
    out.AnimalCollectGame[i] = &entry;
  }

  // Every character fits in view, so the bar's handle spans the whole track.
  engine::Object& bar = scene.create("scroll", &list);
  // Half the height is 0.85, so the bar sits 0.79 below the centre, just inside the panel's lower
  // edge.
  bar.set_position({centre.x, centre.y - kListHeight / 2 + 0.06f, 0});
  bar.visual =
      Look(engine::VisualKind::Bar, kListWidth - 0.4f, 0.08f, {120, 120, 160, 255}, kLayer + 1);
  auto& scrollbar = bar.add<engine::Scrollbar>();
  scrollbar.vertical = false;
  scrollbar.size = 1.0f;

  auto& scroller = list.add<ScrollScriptCharacter>();
  scroller.scroll = &scrollbar;
  scroller.table = character_scroll;
  out.scroller = &scroller;

  auto& unlock = list.add<CharacterUnlock>();
  // This copies the array, so it has to come after the loop that fills it.
  unlock.AnimalCollectGame = out.AnimalCollectGame;
  out.unlock = &unlock;
  return out;
}

}  // namespace menus
