#pragma once
// Building blocks of the menu scene's screens: panels, labels and buttons with the visuals the
// front end draws, and buttons wired to a component's operation with the menu's click sound.
#include <optional>
#include <string>

#include "engine/math.h"
#include "engine/scene.h"

namespace engine {
class AudioSource;
class Button;
class Component;
class Label;
}  // namespace engine

namespace scenes::menu_parts {

struct Box {
  engine::Vec3 at;  // centre, world units
  float width;
  float height;
};

engine::Object& Panel(engine::Scene& scene, std::string name, engine::Object* parent, Box box,
                      engine::Colour colour, int layer);
engine::Object& Picture(engine::Scene& scene, std::string name, engine::Object* parent, Box box,
                        std::string picture, engine::Colour colour, int layer);
engine::Label& Text(engine::Scene& scene, std::string name, engine::Object* parent, Box box,
                    std::string text, float font_size, int layer);
// A button with its caption (if any) as a Label; not yet bound to anything.
engine::Button& MakeButton(engine::Scene& scene, std::string name, engine::Object* parent, Box box,
                           std::string caption, engine::Colour colour, int layer);
// Binds a press to `op` of `target`, after the click sound of `click` (may be null).
void Wire(engine::Button& button, engine::Component& target, std::string op,
          engine::AudioSource* click, std::optional<int> arg = std::nullopt);

}  // namespace scenes::menu_parts
