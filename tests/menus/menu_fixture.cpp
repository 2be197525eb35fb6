/*
 * Gives the menu tests their recorded ad calls and their view of the running game. The facade
 * appends calls to one list in the order they arrive, which tests search afterwards. The other
 * helpers read labels, log lines and the active scene, and can step the engine until that scene
 * changes.
 */
#include "menu_fixture.h"

#include <algorithm>

#include "engine/widgets.h"

namespace menus_test {

bool FakeMediation::called(const std::string& name) const {
  return std::find(calls.begin(), calls.end(), name) != calls.end();
}

bool FakeMediation::IsSmallBannerReady() {
  calls.push_back("IsSmallBannerReady");
  return small_banner_ready;
}

void FakeMediation::ShowSmallBanner(ads::BannerPosition p) {
  calls.push_back(std::string("ShowSmallBanner(") + ads::to_string(p) + ")");
}

FakeMediation& MenuTest::add_facade() {
  return game.eng.scenes().persistent().create("Ads").add<FakeMediation>();
}

std::string MenuTest::text(const std::string& name) {
  auto* label = game.obj(name).get<engine::Label>();
  // EXPECT records the failure but carries on, hence the null check on the return.
  EXPECT_NE(label, nullptr) << name << " has no label";
  return label ? label->text : "";
}

bool MenuTest::logged(const std::string& line) const {
  auto lines = game.log.lines();
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string MenuTest::active_scene() {
  auto* s = game.eng.scenes().active();
  return s ? s->name() : "";
}

// Does not report whether the change came in time, so callers check the active scene afterwards.
void MenuTest::run_until_scene_changes(double seconds) {
  const std::string before = active_scene();
  for (double t = 0; t < seconds && active_scene() == before; t += engine::kFixedStep)
    game.eng.step();
}

}  // namespace menus_test
