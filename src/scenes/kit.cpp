/*
 * Builds scene objects in steps: Node creates and places an object, Shape fills in its visual, and
 * the panels, pictures, labels and buttons are Shapes of a fixed kind with components added. The
 * feedback helpers put a hiding timer on top and start hidden. The two whole panels at the end are
 * assembled from the same helpers and come back hidden, so the game has to show them.
 */
#include "scenes/kit.h"

#include "engine/audio.h"
#include "engine/widgets.h"
#include "menus/menu_audio.h"
#include "menus/off_obj.h"
#include "placements/banner_placements.h"

namespace scenes::kit {

// A parent on layer 10 gives 11. Node sets no layer, so for a plain anchor the result builds on
// whatever layer a new object starts with.
int Above(const engine::Object* parent) {
  return parent ? parent->visual.layer + 1 : 1;
}

engine::Object& Node(engine::Scene& scene, std::string name, engine::Object* parent,
                     engine::Vec3 at) {
  engine::Object& o = scene.create(std::move(name), parent);
  // Positions are field coordinates, not offsets from the parent: Caption centres its text by
  // passing the button's own position to a child of that button.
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
  // The visual stays white; the wanted colour goes on the Label component.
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
  // An empty caption leaves the button without a Label of its own, so CaptionedButton and
  // LeaveQuestion can add theirs as a child on a higher layer.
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
  return Text(scene, "Caption", &o, {o.position()}, std::move(text), font_size, Above(&o), colour);
}

engine::Button& CaptionedButton(engine::Scene& scene, std::string name, engine::Object* parent,
                                Box box, std::string caption, engine::Colour colour) {
  engine::Button& button =
      MakeButton(scene, std::move(name), parent, box, "", colour, Above(parent));
  Caption(scene, button, std::move(caption), 28, kDarkText);
  return button;
}

engine::Label& CountBadge(engine::Scene& scene, std::string name, engine::Object& button, Box box) {
  constexpr engine::Colour kBadge{22, 26, 48, 255};
  // 0.34 world units: 14 px in a 360-pixel-wide window, where the old 0.24 read as 9 px.
  constexpr float kCountSize = 34;
  // Two layers above the button, to clear a caption made by Caption: a button on layer 5 has that
  // caption on 6, the badge on 7 and the number on 8.
  engine::Object& badge = Panel(scene, "CountBadge", &button, box, kBadge, Above(&button) + 1);
  badge.visual.picture = "count_badge";  // the view draws it at full strength on a greyed button
  return Text(scene, std::move(name), &badge, box, "0", kCountSize, Above(&badge), kWhite);
}

void Wire(engine::Button& button, engine::Component& target, std::string op,
          engine::AudioSource* click, std::optional<int> arg) {
  // bind has to come first, as it leaves the operation in on_click, which is then moved into the
  // wrapper. Assigning on_click again later would drop the sound. The wrapper keeps `click` as a
  // plain pointer, so the audio source must live as long as the button can be pressed.
  button.bind(target, std::move(op), arg);
  auto bound = std::move(button.on_click);
  button.on_click = [bound = std::move(bound), click] {
    menus::PlayClick(click);
    bound();
  };
}

void SelfHiding(engine::Object& o, float seconds) {
  // For 0 or less no timer is added at all; the object starts hidden either way.
  if (seconds > 0) o.add<menus::OffObj>().time = seconds;
  o.set_active(false);
}

engine::Object& Effect(engine::Scene& scene, std::string name, engine::Object* parent, Box box,
                       engine::Colour colour, int layer, float seconds, engine::VisualKind kind,
                       std::string picture) {
  engine::Object& o =
      Shape(scene, std::move(name), parent, box, kind, colour, layer, std::move(picture));
  SelfHiding(o, seconds);
  return o;
}

engine::Label& Message(engine::Scene& scene, std::string name, engine::Object* parent, Box box,
                       std::string text, float font_size, int layer, float seconds,
                       engine::Colour colour) {
  engine::Label& label =
      Text(scene, std::move(name), parent, box, std::move(text), font_size, layer, colour);
  SelfHiding(label.object(), seconds);
  return label;
}

namespace {

// Centred on the origin, so it spans x -4.5 to 4.5 and y -8 to 8.
const Box kField{{0, 0, 0}, 9.0f, 16.0f};  // the whole field

}  // namespace

engine::Object& LeaveQuestion(engine::Scene& scene, engine::Component& target,
                              const LeaveQuestionSetup& setup) {
  engine::Object& panel = Panel(scene, setup.panel, nullptr, kField, kDim, setup.layer);
  // The card shares the dim's layer and shows over it because it is built later. It is centred on
  // y 2.6 and 5 high, so it reaches from 0.1 to 5.1, with the title at 3.8 and the answers at 1.6.
  Panel(scene, "Card", &panel, {{0, kQuestionY, 0}, 7.6f, 5.0f}, setup.card, setup.layer);
  Text(scene, setup.title, &panel, {{0, kQuestionY + 1.2f, 0}, 7.0f, 1.0f}, setup.question, 40,
       Above(&panel), kText);
  auto answer = [&](const std::string& name, float x, const char* caption, engine::Colour colour,
                    const char* op) -> engine::Button& {
    engine::Button& b = MakeButton(scene, name, &panel, {{x, kQuestionY - 1.0f, 0}, 2.8f, 1.0f}, "",
                                   colour, Above(&panel));
    Caption(scene, b, caption, 28, setup.ink);
    // Bound directly and not through Wire, so no click sound is added to the answers here.
    b.bind(target, op);
    return b;
  };
  answer(setup.stay, -kStayLeaveX, "Stay", setup.stay_colour, "NoBackHome").cancels = true;
  answer(setup.leave, kStayLeaveX, "Leave", setup.leave_colour, "BackHome");
  // The question leaves the bottom of the screen free for a medium rectangle.
  panel.add<placements::ShowMediumRectangle>().IsShowMedium = true;
  panel.set_active(false);
  return panel;
}

AdBreakParts AdBreakPanel(engine::Scene& scene, const AdBreakSetup& setup) {
  engine::Object& panel = Panel(scene, setup.panel, nullptr, kField, setup.colour, setup.layer);
  Text(scene, setup.title, &panel, {{0, 2.0f, 0}}, "Ad break", 40, Above(&panel), kText);
  engine::Object& bar = Shape(scene, "SliderBar", &panel, {{0, 0, 0}, 6.5f, 0.5f},
                              engine::VisualKind::Bar, setup.bar, Above(&panel));
  engine::Label& percent =
      Text(scene, "loadingTxt", &panel, {{0, -1.0f, 0}}, "0", 30, Above(&panel), kText);
  // Hiding the panel is enough: the bar and the labels are its children and are not switched off
  // themselves.
  panel.set_active(false);
  // The parts are references to objects of the scene, valid while the scene keeps them.
  return {panel, bar.add<engine::ProgressBar>(), percent};
}

}  // namespace scenes::kit
