/*
 * Builds scene objects in layers of calls: Node creates and places an object, Shape fills in its
 * visual on top of that, and Panel, Picture, Text and MakeButton are Shape with a fixed kind plus
 * the components that kind needs. The strings are taken by value and moved down the chain. What
 * comes back is a reference to an object or component held in the scene, so callers go on
 * configuring it in place. CaptionedButton joins MakeButton and Caption, and Wire is a separate
 * last step that gives a finished button its action.
 */
#include "scenes/kit.h"

#include "engine/audio.h"
#include "engine/widgets.h"
#include "menus/menu_audio.h"

namespace scenes::kit {

int Above(const engine::Object* parent) {
  return parent ? parent->visual.layer + 1 : 1;
}

engine::Object& Node(engine::Scene& scene, std::string name, engine::Object* parent,
                     engine::Vec3 at) {
  engine::Object& o = scene.create(std::move(name), parent);
  o.set_position(at);
  return o;
}

engine::Object& Shape(engine::Scene& scene, std::string name, engine::Object* parent, Box box,
                      engine::VisualKind kind, engine::Colour colour, int layer,
                      std::string picture) {
  engine::Object& o = Node(scene, std::move(name), parent, box.at);
  o.visual.kind = kind;
  o.visual.width = box.width;
  o.visual.height = box.height;
  o.visual.colour = colour;
  o.visual.layer = layer;
  o.visual.picture = std::move(picture);
  return o;
}

engine::Object& Panel(engine::Scene& scene, std::string name, engine::Object* parent, Box box,
                      engine::Colour colour, int layer) {
  return Shape(scene, std::move(name), parent, box, engine::VisualKind::Panel, colour, layer);
}

engine::Object& Picture(engine::Scene& scene, std::string name, engine::Object* parent, Box box,
                        std::string picture, engine::Colour colour, int layer) {
  return Shape(scene, std::move(name), parent, box, engine::VisualKind::Picture, colour, layer,
               std::move(picture));
}

engine::Label& Text(engine::Scene& scene, std::string name, engine::Object* parent, Box box,
                    std::string text, float font_size, int layer, engine::Colour colour) {
  engine::Object& o =
      Shape(scene, std::move(name), parent, box, engine::VisualKind::Label, kWhite, layer);
  // The visual stays white and the text colour goes on the Label, so changing a text's colour
  // later means changing the label, not the visual.
  auto& label = o.add<engine::Label>();
  label.text = std::move(text);
  label.font_size = font_size;
  label.colour = colour;
  return label;
}

engine::Button& MakeButton(engine::Scene& scene, std::string name, engine::Object* parent, Box box,
                           std::string caption, engine::Colour colour, int layer,
                           float caption_size) {
  engine::Object& o =
      Shape(scene, std::move(name), parent, box, engine::VisualKind::Button, colour, layer);
  // An empty caption adds no Label at all. CaptionedButton relies on this: it passes "" and then
  // hangs the text on a child object instead.
  if (!caption.empty()) {
    auto& label = o.add<engine::Label>();
    label.text = std::move(caption);
    label.font_size = caption_size;
  }
  return o.add<engine::Button>();
}

engine::Label& Caption(engine::Scene& scene, engine::Button& button, std::string text,
                       float font_size, engine::Colour colour) {
  engine::Object& o = button.object();
  // The box holds only a position, so width and height stay 0. Positions are field coordinates
  // even for children, which is why the button's own position is passed rather than a zero offset.
  return Text(scene, "Caption", &o, {o.position()}, std::move(text), font_size, Above(&o), colour);
}

engine::Button& CaptionedButton(engine::Scene& scene, std::string name, engine::Object* parent,
                                Box box, std::string caption, engine::Colour colour) {
  engine::Button& button =
      MakeButton(scene, std::move(name), parent, box, "", colour, Above(parent));
  Caption(scene, button, std::move(caption), 28, kDarkText);
  return button;
}

void Wire(engine::Button& button, engine::Component& target, std::string op,
          engine::AudioSource* click, std::optional<int> arg) {
  button.bind(target, std::move(op), arg);
  // bind has to run first, because it leaves the action in on_click; that action is then moved
  // into the wrapper that plays the click before it. Binding the same button again afterwards
  // replaces the wrapper. The click pointer is kept as it is, so the source must live as long as
  // the button.
  auto bound = std::move(button.on_click);
  button.on_click = [bound = std::move(bound), click] {
    menus::PlayClick(click);
    bound();
  };
}

}  // namespace scenes::kit
