/*
 * Creates the scene objects behind panels, labels and buttons. Both button overloads start from a
 * panel, turn it into a button, attach the click and add a caption as a child label; they differ
 * only in how the click is given. Labels and buttons take their layer from the parent, while a
 * panel uses the layer it is passed.
 */
#include "scenes/ui_kit.h"

namespace scenes::ui {

engine::Object& panel(engine::Scene& s, const std::string& name, engine::Object* parent,
                      engine::Vec3 at, float w, float h, engine::Colour colour, int layer) {
  engine::Object& o = s.create(name, parent);
  o.set_position(at);
  o.visual.kind = engine::VisualKind::Panel;
  o.visual.width = w;
  o.visual.height = h;
  o.visual.colour = colour;
  o.visual.layer = layer;
  return o;
}

engine::Label& label(engine::Scene& s, const std::string& name, engine::Object* parent,
                     engine::Vec3 at, const std::string& text, float size, engine::Colour colour) {
  engine::Object& o = s.create(name, parent);
  o.set_position(at);
  o.visual.kind = engine::VisualKind::Label;
  // One layer above the parent keeps text in front of it: on a panel of layer 10 a button gets 11
  // and its caption 12.
  o.visual.layer = parent ? parent->visual.layer + 1 : 1;
  auto& l = o.add<engine::Label>();
  l.text = text;
  l.font_size = size;
  l.colour = colour;
  return l;
}

engine::Button& button(engine::Scene& s, const std::string& name, engine::Object* parent,
                       engine::Vec3 at, float w, float h, const std::string& caption,
                       engine::Component& target, const std::string& op, engine::Colour colour) {
  engine::Object& o =
      panel(s, name, parent, at, w, h, colour, parent ? parent->visual.layer + 1 : 1);
  // Has to follow the panel() call, which sets the kind to Panel.
  o.visual.kind = engine::VisualKind::Button;
  auto& b = o.add<engine::Button>();
  b.bind(target, op);
  // The caption takes the button's own position, not a zero offset from its parent.
  label(s, "Caption", &o, at, caption, 28, kDarkText);
  return b;
}

engine::Button& button(engine::Scene& s, const std::string& name, engine::Object* parent,
                       engine::Vec3 at, float w, float h, const std::string& caption,
                       std::function<void()> on_click, engine::Colour colour) {
  engine::Object& o =
      panel(s, name, parent, at, w, h, colour, parent ? parent->visual.layer + 1 : 1);
  o.visual.kind = engine::VisualKind::Button;
  auto& b = o.add<engine::Button>();
  b.on_click = std::move(on_click);
  label(s, "Caption", &o, at, caption, 28, kDarkText);
  return b;
}

}  // namespace scenes::ui
