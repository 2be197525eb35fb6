#pragma once
// The one kit every scene builds its objects with: placed objects, shapes, panels, pictures,
// labels and buttons with the visuals the front end draws, and buttons wired to a component's
// operation. Boxes are world units of the 9 x 16 portrait field; higher layers draw on top.
#include <optional>
#include <string>

#include "engine/math.h"
#include "engine/scene.h"
#include "engine/visual.h"
#include "engine/widgets.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace scenes::kit {

inline constexpr engine::Colour kPanel{34, 40, 64, 235};
inline constexpr engine::Colour kButton{255, 183, 3, 255};
inline constexpr engine::Colour kText{250, 250, 250, 255};
inline constexpr engine::Colour kDarkText{30, 30, 40, 255};
inline constexpr engine::Colour kDim{8, 6, 20, 170};  // behind a question that must be answered
inline constexpr engine::Colour kWhite{255, 255, 255, 255};

// The leave-the-mode question, the same in both modes: high enough on the screen to leave the
// bottom free for a medium rectangle, with "Stay" on the left and "Leave" on the right.
inline constexpr float kQuestionY = 2.6f;
inline constexpr float kStayLeaveX = 1.7f;

inline constexpr float kCaptionSize = 30;

struct Box {
  engine::Vec3 at;  // centre
  float width = 0;  // 0: no box of its own (a label then only stays inside the field)
  float height = 0;
};

// The layer just above `parent` (1 at the top level).
int Above(const engine::Object* parent);

// An invisible object at `at`: an anchor, a holder of components or children.
engine::Object& Node(engine::Scene& scene, std::string name, engine::Object* parent,
                     engine::Vec3 at);
engine::Object& Shape(engine::Scene& scene, std::string name, engine::Object* parent, Box box,
                      engine::VisualKind kind, engine::Colour colour, int layer,
                      std::string picture = {});
engine::Object& Panel(engine::Scene& scene, std::string name, engine::Object* parent, Box box,
                      engine::Colour colour, int layer);
engine::Object& Picture(engine::Scene& scene, std::string name, engine::Object* parent, Box box,
                        std::string picture, engine::Colour colour, int layer);
engine::Label& Text(engine::Scene& scene, std::string name, engine::Object* parent, Box box,
                    std::string text, float font_size, int layer, engine::Colour colour = kWhite);
// A button with its caption (if any) as a Label of its own; not yet bound to anything.
engine::Button& MakeButton(engine::Scene& scene, std::string name, engine::Object* parent, Box box,
                           std::string caption, engine::Colour colour, int layer,
                           float caption_size = kCaptionSize);
// A caption as a child "Caption" one layer above the button, sized by its text alone.
engine::Label& Caption(engine::Scene& scene, engine::Button& button, std::string text,
                       float font_size, engine::Colour colour);
// A button one layer above `parent` with its caption as a child (Caption, in dark text on the
// button's colour); not yet bound to anything.
engine::Button& CaptionedButton(engine::Scene& scene, std::string name, engine::Object* parent,
                                Box box, std::string caption, engine::Colour colour = kButton);
// A count on a button's corner (uses left of a power-up, deals left): white on a dark badge of
// `box`, in a size that stays readable in a small window. The label (named `name`) is what the
// game writes the count to; the badge is its parent, under the button, so it shows with it.
engine::Label& CountBadge(engine::Scene& scene, std::string name, engine::Object& button, Box box);

// Binds a press to `op` of `target`, after the click sound of `click` (may be null).
void Wire(engine::Button& button, engine::Component& target, std::string op,
          engine::AudioSource* click, std::optional<int> arg = std::nullopt);

// --- Feedback: shown by the game, gone by themselves ---

// Hidden until shown; then hides itself `seconds` after every showing (0: the game hides it).
void SelfHiding(engine::Object& o, float seconds);
// A flash over the board (a particle, an emoji): a shape that hides itself.
engine::Object& Effect(engine::Scene& scene, std::string name, engine::Object* parent, Box box,
                       engine::Colour colour, int layer, float seconds,
                       engine::VisualKind kind = engine::VisualKind::Effect,
                       std::string picture = {});
// A line of feedback ("Nice!", "Not enough coins"): a label that hides itself.
engine::Label& Message(engine::Scene& scene, std::string name, engine::Object* parent, Box box,
                       std::string text, float font_size, int layer, float seconds,
                       engine::Colour colour = kWhite);

// --- The panels both play modes show ---

// The leave-the-mode question: a dim over the whole field (nothing behind it takes a click), a
// card with the question, "Stay" on the left and "Leave" on the right, answered by `target`'s
// "NoBackHome" and "BackHome". Esc answers it "Stay". It leaves the bottom of the screen free for
// a medium rectangle, shown with it. Hidden until asked.
struct LeaveQuestionSetup {
  std::string panel = "WarningPanel";
  std::string title;  // object names: the console and the tests press the answers by name
  std::string stay;
  std::string leave;
  std::string question;  // what it asks
  int layer = 0;
  engine::Colour card = kPanel;
  engine::Colour stay_colour = kButton;
  engine::Colour leave_colour = kButton;
  engine::Colour ink = kDarkText;  // the answers' captions
};
engine::Object& LeaveQuestion(engine::Scene& scene, engine::Component& target,
                              const LeaveQuestionSetup& setup);

// The gameplay ad break's panel over the whole field: a title, a bar filling towards the ad and
// the percentage under it. Its countdown comes with the mode (see AdBreak below).
struct AdBreakSetup {
  std::string panel;
  std::string title;  // the title's object name
  int layer = 0;
  engine::Colour colour = kPanel;
  engine::Colour bar = kButton;
};
struct AdBreakParts {
  engine::Object& panel;
  engine::ProgressBar& bar;
  engine::Label& percent;
};
AdBreakParts AdBreakPanel(engine::Scene& scene, const AdBreakSetup& setup);
// The ad break with the mode's countdown on it (a placements::AdBreakPanel), hidden until the
// mode opens it; its countdown closes it.
template <class Countdown>
Countdown& AdBreak(engine::Scene& scene, const AdBreakSetup& setup) {
  AdBreakParts parts = AdBreakPanel(scene, setup);
  auto& countdown = parts.panel.add<Countdown>();
  countdown.SliderBar = &parts.bar;
  countdown.loadingTxt = &parts.percent;
  return countdown;
}

}  // namespace scenes::kit
