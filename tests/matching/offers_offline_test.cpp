// The endless screen's video offers look like what they do: offline no video can come, so they
// are greyed out and a press offers nothing; with the network back they are live again.
#include "engine/widgets.h"
#include "matching_fixture.h"

namespace {

struct Offer {
  const char* button;
  const char* panel;  // the panel it sits on, opened first; null for the screen's own row
  int code;
};
const Offer kOffers[] = {
    {"AnimalWatchBtnList[0]", nullptr, 10},
    {"AnimalWatchBtnList[3]", nullptr, 13},
    {"PremiumCapBtn", "UnlockCapPanel", 2},
    {"DealRewardBtn", "DealStockPanel", 3},
    {"RewardAnimalBtn[1]", "WatchVideoBombPanel", 14},
};

class EndlessOffers : public MatchingTest {
 protected:
  void open(const Offer& o) {
    if (o.panel) game.obj(o.panel).set_active(true);
    game.eng.step();
  }
  bool live(const Offer& o) { return game.obj(o.button).get<engine::Button>()->interactable; }
  bool offered() { return game.obj("RewardedLoadingPanel").active(); }
};

TEST_F(EndlessOffers, AreLiveOnlineAndGreyedAndDeadOffline) {
  for (const Offer& o : kOffers) {
    SCOPED_TRACE(o.button);
    game.network.state = engine::Reachability::Lan;
    game.store.set(k::Reward, 0);
    SetUp();
    open(o);
    EXPECT_TRUE(live(o));

    game.network.state = engine::Reachability::None;
    game.eng.step();
    EXPECT_FALSE(live(o)) << "offline it looks off";
    EXPECT_NE(game.eng.press(game.obj(o.button)), "") << "and takes no press";
    game.eng.step();
    EXPECT_FALSE(offered());
    EXPECT_EQ(game.key(k::Reward), 0);

    game.network.state = engine::Reachability::Carrier;
    game.eng.step();
    EXPECT_TRUE(live(o)) << "the network back, it is live again";
    EXPECT_EQ(game.eng.press(game.obj(o.button)), "");
    game.eng.step();
    EXPECT_TRUE(offered());
    EXPECT_EQ(game.key(k::Reward), o.code);
    TearDown();
  }
}

// A press made online whose frame comes after the network went offers nothing either.
TEST_F(EndlessOffers, APressDeliveredOfflineOffersNothing) {
  const Offer& o = kOffers[0];
  open(o);
  ASSERT_EQ(game.eng.press(game.obj(o.button)), "");
  game.network.state = engine::Reachability::None;
  game.eng.step();
  EXPECT_FALSE(offered());
  EXPECT_EQ(game.key(k::Reward), 0);
}

}  // namespace
