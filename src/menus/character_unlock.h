#pragma once
// The collected marks on the sorting screen's character list: a character's entry gets its mark
// once its band's unlock key is 1.
#include <array>
#include <string_view>

#include "core/keys.h"
#include "engine/component.h"

namespace menus {

class CharacterUnlock : public engine::Component {
 public:
  static constexpr int kCollectedMark = 0;
  static constexpr std::size_t kCharacters = 6;
  // Entry i of the character list and the key that awards it.
  static constexpr std::array<std::string_view, kCharacters> kCharacterKeys = {
      core::keys::DinosourUnlock, core::keys::PandaUnlock,    core::keys::PenguinUnlock,
      core::keys::TigerUnlock,    core::keys::ElephantUnlock, core::keys::LoinUnlock};

  std::string_view type_name() const override { return "CharacterUnlock"; }

  // The sorting controller's character list (`AnimalCollectGame`), wired by the scene.
  std::array<engine::Object*, kCharacters> AnimalCollectGame{};

  void on_enable() override;
};

}  // namespace menus
