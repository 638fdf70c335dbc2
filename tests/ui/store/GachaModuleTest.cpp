// The gacha draw windows and the result window opened by the registry:
// offers from dated seconds (also across the 32-bit clock's wrap), the
// countdown's run-out, what each draw button sends, and the result's
// phases and cards on the frame clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoreFixture.h"
#include "core/FakeClock.h"
#include "core/Time.h"
#include "net/protocol/BoxHandler.h"
#include "ui/store/GachaModule.h"

namespace zarn {
namespace {

// kind and mode are the same two numbers a draw request sends back. Here kind 2 goes with the pet
// window and 1 with the soldier one; mode 1 carries the free draw's seconds, and modes 2 and 3
// carry prices.
GachaInfoData offer(int kind, int mode, int seconds, int price) {
  GachaInfoData o;
  o.key1 = kind;
  o.key2 = mode;
  o.freeSeconds = seconds;
  o.price = price;
  o.showcaseItemId = 10;
  o.showcaseCount = 1;
  return o;
}

class GachaModuleTest : public test::StoreTest {
protected:
  void SetUp() override {
    StoreTest::SetUp();
    // Offers and results both name item 10, so its template must exist before a window draws them.
    addItem(10, "Crate");
  }
  // Checks the one opening request and takes it off the record, so later checks see only what
  // follows.
  GachaModule* open(ModuleType type = module::kGachaPet) {
    auto* window = dynamic_cast<GachaModule*>(m_modules->showModuleInLayer(type, LayerManager::ModuleLayer()));
    EXPECT_EQ(sentIds(), std::vector<short>{3951});
    return window;
  }
  // The draw request a button sent: {kind, mode}, or {} for none.
  std::vector<int> drawSent() {
    std::vector<int> out;
    for (const loopback::Frame& f : sentFrames()) {
      // Other requests, such as 3951 for the offers, are passed over. Draws are appended one after
      // another, so two of them would give four numbers and fail a comparison with one pair.
      if (f.id != 3953) continue;
      test::BodyReader body(f);
      out.push_back(body.readInt());
      out.push_back(body.readInt());
    }
    return out;
  }
  // Moves the clock without running a frame, so the window is not redrawn by this.
  void advanceClock(long long ms) {
    clock.advanceMs(ms);
  }

  test::FakeClock clock;
  Time time;
};

TEST_F(GachaModuleTest, TheSingleDrawIsFreeOrPaidByTheDatedSeconds) {
  struct Case {
    const char* name;
    int seconds;
    long long receivedAgoMs;
    std::string button;
    std::vector<int> draw;
    std::string time;
  };
  // 3600 s less the 100 s gone leaves 3500 s, drawn as 00:58:20. 50 s less 60 s is below zero and
  // must count as free, not as a negative time.
  const std::vector<Case> cases = {
      {"free now", 0, 0, "gacha_btn_buy_free", {2, 1}, ""},
      {"an hour, received 100 s ago", 3600, 100000, "gacha_btn_buy", {2, 2}, "00:58:20"},
      {"run out while away", 50, 60000, "gacha_btn_buy_free", {2, 1}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GachaModule* window = open();
    // The last offer is for kind 1 and free at once. The pet window has to ignore it, or the paid
    // case would show a free button.
    BoxHandler::GC_GACHA_INFO({offer(2, 1, c.seconds, 0), offer(2, 2, 0, 280), offer(2, 3, 0, 2500), offer(1, 1, 0, 0)});
    advanceClock(c.receivedAgoMs);
    window->updateView();
    plat::Node* root = window->getContentRoot();
    EXPECT_EQ(textOf(root, "node_1.btn_buy"), m_lang->getStr(c.button));
    // The dot stands for a free draw, so it shows exactly in the cases that expect no time text.
    EXPECT_EQ(shown(root, "node_1.node_notice"), c.time.empty());
    if (!c.time.empty()) {
      EXPECT_EQ(textOf(root, "node_1.txt_time"), c.time);
      EXPECT_EQ(textOf(root, "node_1.txt_price"), "280");
    }
    ASSERT_TRUE(tap(module::kGachaPet, "node_1.btn_buy"));
    EXPECT_EQ(drawSent(), c.draw);
    ASSERT_TRUE(tap(module::kGachaPet, "node_2.btn_buy"));
    // The second button sends mode 3 in every case; the countdown affects only the single draw.
    EXPECT_EQ(drawSent(), (std::vector<int>{2, 3}));
    window->remove();
    test::TestWorld::endFrame();
  }
}

TEST_F(GachaModuleTest, AStampFromBeforeTheClocksWrapStillCountsDown) {
  GachaModule* window = open();
  BoxHandler::GC_GACHA_INFO({offer(2, 1, 3600, 0), offer(2, 2, 0, 280), offer(2, 3, 0, 2500)});
  // The offer was stamped 100 s before the 32-bit millisecond clock wrapped,
  // and it is now 20 s after.
  std::vector<GachaInfoData> stamped = clogin.getGachaInfoDatas();
  const uint32_t now = time.getMilliseconds();
  // The subtraction is unsigned and may wrap. If now were 20000, it would give 4294867296, stored
  // as -100000; taken from now in 32 bits, that is again 120000 ms, so 3600 s less 120 s leaves
  // 3480.
  for (GachaInfoData& o : stamped) o.storedTime = static_cast<int32_t>(now - 120000u);
  // Writes through the model's const accessor to change the stamps in place. The event is then
  // dispatched directly, so the window reads these offers and not newly received ones.
  auto& stored = const_cast<std::vector<GachaInfoData>&>(clogin.getGachaInfoDatas());
  stored = stamped;
  ResponderManager::dispatch<kEventGachaInfo>();
  EXPECT_EQ(window->getSeconds(), 3480);
}

TEST_F(GachaModuleTest, ACountdownRunningOutAsksForOffersAndHoldsTheSingleDraw) {
  GachaModule* window = open(module::kGachaSoldier);
  BoxHandler::GC_GACHA_INFO({offer(1, 1, 3, 0), offer(1, 2, 0, 100), offer(1, 3, 0, 900)});
  EXPECT_EQ(window->getSeconds(), 3);
  // Two seconds of the three pass, which leaves 00:00:01.
  frames(2, 1.0f);
  EXPECT_EQ(textOf(window->getContentRoot(), "node_1.txt_time"), "00:00:01");
  // Empties the record, so the 3951 expected below can only come from the countdown reaching zero.
  sentIds();
  frames(1, 1.0f);
  EXPECT_TRUE(shown(window->getContentRoot(), "node_1.node_notice"));
  EXPECT_EQ(textOf(window->getContentRoot(), "node_1.txt_price"), "0");
  EXPECT_EQ(sentIds(), std::vector<short>{3951}) << "the offers again";
  // The button already looks free, but the new offers have not arrived. The tap must send nothing
  // until the answer below confirms 0 seconds; then it sends the free mode 1.
  ASSERT_TRUE(tap(module::kGachaSoldier, "node_1.btn_buy"));
  EXPECT_TRUE(drawSent().empty()) << "no paid draw under a free button";
  BoxHandler::GC_GACHA_INFO({offer(1, 1, 0, 0), offer(1, 2, 0, 100), offer(1, 3, 0, 900)});
  ASSERT_TRUE(tap(module::kGachaSoldier, "node_1.btn_buy"));
  EXPECT_EQ(drawSent(), (std::vector<int>{1, 1}));
}

TEST_F(GachaModuleTest, AResultOpensTheResultWindowOnceAndTurnsItsCards) {
  open();
  BoxHandler::GC_GACHA_INFO({offer(2, 1, 0, 0), offer(2, 2, 0, 280), offer(2, 3, 0, 2500)});
  KeyValuePairIntData pair;
  pair.key = 10;
  pair.value = 1;
  // The free draw used: its new state carries a countdown.
  BoxHandler::GC_GACHA_RESULT({pair}, offer(2, 1, 3600, 0));
  // The handler opens this window itself; the test only looks it up.
  auto* result = window<GachaGetModule>(module::kGachaGet);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->getParent(), LayerManager::PanelLayer());
  EXPECT_EQ(result->getDrawMode(), 2) << "again is the paid single draw";
  // The result's own offer has price 0, so the 280 has to come from the stored mode-2 offer.
  EXPECT_EQ(textOf(result->getChildren().back(), "node.txt_price"), "280");
  ASSERT_EQ(result->shownCards().size(), 1u);
  GachaItem* card = result->shownCards()[0];
  EXPECT_EQ(result->getPhase(), GachaGetModule::kOpening);
  frames(10, 1.0f / 60);  // the opening's ten frames
  EXPECT_EQ(result->getPhase(), GachaGetModule::kShown);
  EXPECT_FALSE(card->isTurned());
  // Thirteen frames are about 0.217 s. Twelve would land right on 0.2 s, where rounding could
  // decide the outcome.
  frames(13, 1.0f / 60);
  EXPECT_TRUE(card->isTurned()) << "0.2 s after the opening";
  // A second result while open restarts it, without another window.
  BoxHandler::GC_GACHA_RESULT({pair, pair}, offer(2, 2, 3600, 280));
  // The same pointer shows the window was reused; its phase starts over and its cards now follow
  // the new two-item result.
  EXPECT_EQ(window<GachaGetModule>(module::kGachaGet), result);
  EXPECT_EQ(result->getPhase(), GachaGetModule::kOpening);
  EXPECT_EQ(result->shownCards().size(), 2u);
  // Ten frames for the opening and thirty more, 0.5 s, give both cards time to turn before the
  // button is tapped.
  frames(40, 1.0f / 60);
  sentIds();
  ASSERT_TRUE(plat::ui::tapWidget(result->getChildren().back(), "node.btn_buy"));
  // The draw goes out when the window has finished closing, not at the tap, so these frames must
  // run before the request is looked for.
  frames(12, 1.0f / 60);
  EXPECT_EQ(drawSent(), (std::vector<int>{2, 2})) << "again, after its closing animation";
}

TEST_F(GachaModuleTest, TenCardsTurnOneEveryFifthOfASecondAndCloseAfterTheAnimation) {
  std::vector<KeyValuePairIntData> ten(10);
  for (KeyValuePairIntData& pair : ten) pair.key = 10;
  // The result goes straight into the model before the window is shown, so no draw window or
  // server answer is needed.
  clogin.saveGachaItemListDatas(ten, offer(2, 3, 0, 2500));
  auto* result = dynamic_cast<GachaGetModule*>(m_modules->showModuleInLayer(module::kGachaGet, LayerManager::PanelLayer()));
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->shownCards().size(), 10u);
  frames(10, 1.0f / 60);
  ASSERT_EQ(result->getPhase(), GachaGetModule::kShown);
  // Asks for the cards on each call and adds up the turned ones, true counting as 1.
  const auto turned = [result] {
    int n = 0;
    for (GachaItem* card : result->shownCards()) n += card->isTurned();
    return n;
  };
  // At one card per 0.2 s, 0.6 s turns three, and the 1.4 s that follow make 2.0 s for all ten.
  frames(6, 0.1f);
  EXPECT_EQ(turned(), 3);
  frames(14, 0.1f);
  EXPECT_EQ(turned(), 10);
  ASSERT_TRUE(plat::ui::tapWidget(result->getChildren().back(), "node.btn_close"));
  EXPECT_NE(result->getParent(), nullptr) << "until the closing animation ends";
  // The closing animation runs out in these frames, and the window can no longer be found once the
  // frame has ended.
  frames(12, 1.0f / 60);
  test::TestWorld::endFrame();
  EXPECT_EQ(window<GachaGetModule>(module::kGachaGet), nullptr);
}

TEST_F(GachaModuleTest, AResultWindowClosedMidAnimationStopsCleanly) {
  KeyValuePairIntData pair;
  pair.key = 10;
  clogin.saveGachaItemListDatas({pair, pair}, offer(2, 2, 0, 280));
  auto* result = dynamic_cast<GachaGetModule*>(m_modules->showModuleInLayer(module::kGachaGet, LayerManager::PanelLayer()));
  ASSERT_NE(result, nullptr);
  // Half of the ten opening frames, so the window is removed while its animation is still running.
  frames(5, 1.0f / 60);
  result->remove();
  test::TestWorld::endFrame();
  // Three seconds, well past the time both cards would have turned: a timer or animation left
  // behind would run here on a removed window.
  frames(30, 0.1f);
  EXPECT_EQ(window<GachaGetModule>(module::kGachaGet), nullptr);
}

}  // namespace
}  // namespace zarn
