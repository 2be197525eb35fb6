#pragma once
// Small builders for the screens' panels, labels and buttons, so that every scene lays out its
// UI the same way. Sizes and positions are world units of the 9 x 16 portrait field.
#include <functional>
#include <string>

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/widgets.h"

namespace scenes::ui {

inline constexpr engine::Colour kPanel{34, 40, 64, 235};
inline constexpr engine::Colour kButton{255, 183, 3, 255};
inline constexpr engine::Colour kText{250, 250, 250, 255};
inline constexpr engine::Colour kDarkText{30, 30, 40, 255};
inline constexpr engine::Colour kDim{8, 6, 20, 170};  // behind a question that must be answered

// The leave-the-mode question, the same in both modes: high enough on the screen to leave the
// bottom free for a medium rectangle, with "Stay" on the left and "Leave" on the right.
inline constexpr float kQuestionY = 2.6f;
inline constexpr float kStayLeaveX = 1.7f;

engine::Object& panel(engine::Scene& s, const std::string& name, engine::Object* parent,
                      engine::Vec3 at, float w, float h, engine::Colour colour = kPanel,
                      int layer = 10);
engine::Label& label(engine::Scene& s, const std::string& name, engine::Object* parent,
                     engine::Vec3 at, const std::string& text, float size = 32,
                     engine::Colour colour = kText);
// A button with its caption as a child label; `op` of `target` runs when it is pressed.
engine::Button& button(engine::Scene& s, const std::string& name, engine::Object* parent,
                       engine::Vec3 at, float w, float h, const std::string& caption,
                       engine::Component& target, const std::string& op,
                       engine::Colour colour = kButton);
// The same with the click as a callable.
engine::Button& button(engine::Scene& s, const std::string& name, engine::Object* parent,
                       engine::Vec3 at, float w, float h, const std::string& caption,
                       std::function<void()> on_click, engine::Colour colour = kButton);

}  // namespace scenes::ui
