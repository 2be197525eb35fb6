/*
 * Creates the menu's visual objects and connects buttons to what they do. The four builders share
 * one helper that sets position, size, kind, colour and layer, and then add what their kind needs,
 * such as a picture name or a label. A button from MakeButton has no action yet; Wire gives it one
 * as a separate step, so the target component must exist by then.
 */
#include "scenes/menu_parts.h"

#include "engine/audio.h"
#include "engine/widgets.h"
#include "menus/menu_audio.h"

namespace scenes::menu_parts {

namespace {

constexpr engine::Colour kTextColour{255, 255, 255, 255};
constexpr float kCaptionSize = 30;

engine::Object& Placed(engine::Scene& scene, std::string name, engine::Object* parent, Box box,
                       engine::VisualKind kind, engine::Colour colour, int layer) {
  engine::Object& o = scene.create(std::move(name), parent);
  o.set_position(box.at);
  o.visual.kind = kind;
  o.visual.width = box.width;
  o.visual.height = box.height;
  o.visual.colour = colour;
  o.visual.layer = layer;
  return o;
}

}  // namespace

engine::Object& Panel(engine::Scene& scene, std::string name, engine::Object* parent, Box box,
                      engine::Colour colour, int layer) {
  return Placed(scene, std::move(name), parent, box, engine::VisualKind::Panel, colour, layer);
}

engine::Object& Picture(engine::Scene& scene, std::string name, engine::Object* parent, Box box,
                        std::string picture, engine::Colour colour, int layer) {
  engine::Object& o =
      Placed(scene, std::move(name), parent, box, engine::VisualKind::Picture, colour, layer);
  o.visual.picture = std::move(picture);
  return o;
}

engine::Label& Text(engine::Scene& scene, std::string name, engine::Object* parent, Box box,
                    std::string text, float font_size, int layer) {
  engine::Object& o =
      Placed(scene, std::move(name), parent, box, engine::VisualKind::Label, kTextColour, layer);
  auto& label = o.add<engine::Label>();
  label.text = std::move(text);
  label.font_size = font_size;
  return label;
}

engine::Button& MakeButton(engine::Scene& scene, std::string name, engine::Object* parent, Box box,
                           std::string caption, engine::Colour colour, int layer) {
  engine::Object& o =
      Placed(scene, std::move(name), parent, box, engine::VisualKind::Button, colour, layer);
  // The caption is a Label on the button's own object, not on a child. With an empty caption no
  // Label is added, so code that looks for one must expect none.
  if (!caption.empty()) {
    auto& label = o.add<engine::Label>();
    label.text = std::move(caption);
    label.font_size = kCaptionSize;
  }
  return o.add<engine::Button>();
}

void Wire(engine::Button& button, engine::Component& target, std::string op,
          engine::AudioSource* click, std::optional<int> arg) {
  button.bind(target, std::move(op), arg);
  // bind() has to run first, because it fills on_click. That action is then moved out and wrapped,
  // so one press plays the sound and runs the operation. The wrapper keeps `click` as a plain
  // pointer, so the source must live as long as the button can be pressed.
  auto bound = std::move(button.on_click);
  button.on_click = [bound = std::move(bound), click] {
    menus::PlayClick(click);
    bound();
  };
}

}  // namespace scenes::menu_parts
