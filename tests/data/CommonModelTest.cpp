// The common model's clock, notice queue and prizes, and the setting and
// weapon models.
#include "data/CommonModel.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "core/FakeClock.h"
#include "core/ResponderManager.h"
#include "core/Time.h"
#include "data/DataManager.h"
#include "data/PlayerModel.h"
#include "data/SettingModel.h"
#include "data/WeaponModel.h"
#include "net/protocol/ProtocolFixture.h"

namespace zarn {
namespace {

// Drives the common model on a shared bus, clock and test world, then checks the setting and
// weapon models and how long all three live. A notice enters by addNotice and either opens its
// window at once or waits in a queue, from which a kEventCityShown dispatch takes the front one.
// acceptNotices makes the world ready for the window and closeNotice frees it again, so the order
// of these calls and the dispatches decides what the notice checks see.
class CommonModelTest : public ::testing::Test {
protected:
  void SetUp() override { ui.install({module::kMainCity}); }
  // The notice window opens from now on: the main city is shown and the
  // player has reached level 5.
  void acceptNotices() {
    player.getMutableHuman().level = 5;
    // A failed ASSERT leaves only this helper; the test that called it still runs on.
    ASSERT_NE(world.modules->showModule(module::kMainCity), nullptr);
  }
  // As the player closes the notice window.
  void closeNotice() {
    // The window may never have opened, so a missing module is passed over.
    if (BaseUIModule* window = world.modules->getModule(module::kNoticeDetail)) window->removeFromParent();
    test::TestWorld::endFrame();
  }

  // Members are built in this order and destroyed in reverse, so the clock, bus, world and player
  // exist before the model and outlive it.
  test::FakeClock clock;
  Time time;
  ResponderManager bus;
  test::TestWorld world{test::TestWorld::kWindows | test::TestWorld::kLayers};
  PlayerModel player;
  test::UiRecorder ui;
  CommonModel model;
};

TEST_F(CommonModelTest, ServerTimeMovesOnWithTheLocalClockAtEveryCall) {
  model.updateServerTime(1000000);
  clock.advanceMs(2500);
  std::string out = "unchanged";
  model.getServerTimeFullStr("%04d-%02d-%02d %02d:%02d:%02d", out);
  // 1000000 ms plus 2500 ms is 1002500 ms, which is 1002 whole seconds; the odd 500 ms do not show
  // in the text. The expected text goes through localtime_r too, so the check holds in any time
  // zone.
  std::time_t second = 1002;
  std::tm local{};
  ASSERT_TRUE(localtime_r(&second, &local));
  char expected[64];
  std::strftime(expected, sizeof(expected), "%Y-%m-%d %H:%M:%S", &local);
  EXPECT_EQ(out, expected);
  EXPECT_EQ(model.getServerTime(), 1002500);

  clock.advanceMs(1000);
  model.getServerTimeFullStr("%d", out);  // a format that shows the year only
  // Only the new second is added to 1002500; the 2500 ms already counted must not be counted
  // again.
  EXPECT_EQ(model.getServerTime(), 1003500);
  EXPECT_EQ(out, std::to_string(local.tm_year + 1900));

  plat::LogCapture log;
  out = "unchanged";
  model.getServerTimeFullStr("%s", out);  // does not fit six ints
  // A refused format leaves the caller's string as it was and logs one line.
  EXPECT_EQ(out, "unchanged");
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(CommonModelTest, NoticesWaitForTheCityViewOneAtATime) {
  model.addNotice("first");
  model.addNotice("second");
  EXPECT_EQ(model.queuedNoticeCount(), 2u);
  // Two waiting notices share one registration.
  EXPECT_EQ(bus.receiverCount(kEventCityShown), 1u);

  ResponderManager::dispatch<kEventCityShown>();  // still refused
  EXPECT_EQ(model.queuedNoticeCount(), 2u);

  acceptNotices();
  // Drops what was recorded while the city was being shown, so the next check can compare the
  // whole list.
  ui.calls.clear();
  ResponderManager::dispatch<kEventCityShown>();
  EXPECT_EQ(ui.calls, std::vector<std::string>{"noticeDetail||first|1"});
  EXPECT_EQ(model.queuedNoticeCount(), 1u);
  ResponderManager::dispatch<kEventCityShown>();  // the window is still open
  EXPECT_EQ(model.queuedNoticeCount(), 1u);
  closeNotice();
  ResponderManager::dispatch<kEventCityShown>();
  EXPECT_EQ(ui.calls.back(), "noticeDetail||second|1");
  EXPECT_EQ(model.queuedNoticeCount(), 0u);
  closeNotice();
  ResponderManager::dispatch<kEventCityShown>();  // nothing left to offer
  // Still the two calls for "first" and "second"; the empty queue added none.
  EXPECT_EQ(ui.calls.size(), 2u);
  EXPECT_EQ(bus.receiverCount(kEventCityShown), 1u);  // stays registered
}

TEST_F(CommonModelTest, TheNoticeWindowTakesTheNextNoticeWhenItCloses) {
  model.addNotice("a");
  model.addNotice("b");
  std::string out;
  // Taken straight from the front of the queue, with no city event and no window involved.
  EXPECT_TRUE(model.getNextNotice(out));
  EXPECT_EQ(out, "a");
  EXPECT_TRUE(model.getNextNotice(out));
  EXPECT_EQ(out, "b");
  out = "kept";
  EXPECT_FALSE(model.getNextNotice(out));
  EXPECT_EQ(out, "kept");
}

TEST_F(CommonModelTest, ANoticeShownAtOnceIsNotQueued) {
  acceptNotices();
  model.addNotice("now");
  EXPECT_EQ(model.queuedNoticeCount(), 0u);
  EXPECT_EQ(bus.receiverCount(kEventCityShown), 0u);
}

TEST_F(CommonModelTest, PrizesKeepTheirOrderAndLoseTheFirstOfAnId) {
  std::vector<HumanPrizeHolderData> prizes(4);
  // Ids 1, 2, 1, 3 are named p0 to p3. Removing id 1 takes p0 alone and leaves p2, which has the
  // same id; id 9 matches nothing.
  const int ids[] = {1, 2, 1, 3};
  for (int i = 0; i < 4; ++i) {
    prizes[i].prizeId = ids[i];
    prizes[i].name = "p" + std::to_string(i);
  }
  model.savePrizeInfos(prizes);
  model.removePrizeInfo(1);
  model.removePrizeInfo(9);
  std::vector<std::string> names;
  for (const HumanPrizeHolderData& p : model.getPrizeInfos()) names.push_back(p.name);
  EXPECT_EQ(names, (std::vector<std::string>{"p1", "p2", "p3"}));
  // A save replaces the list, so an empty one clears it.
  model.savePrizeInfos({});
  EXPECT_TRUE(model.getPrizeInfos().empty());
}

TEST(SettingModelTest, OnlyAChangedValueIsAnnounced) {
  ResponderManager bus;
  test::EventRecorder events({kEventConsumeConfirmChanged});
  SettingModel setting;
  EXPECT_FALSE(setting.getConsumeConfirm());
  setting.setConsumeConfirm(true);
  setting.setConsumeConfirm(true);
  // The first call turned false into true and was announced; the second changed nothing.
  EXPECT_EQ(events.seen, std::vector<std::string>{"110004"});
  setting.switchConsumeConfirm();  // flips without an event
  EXPECT_FALSE(setting.getConsumeConfirm());
  setting.setConsumeConfirm(false);  // the server's echo finds it unchanged
  EXPECT_EQ(events.seen.size(), 1u);
}

TEST(WeaponModelTest, EveryLookUpMisses) {
  WeaponModel weapons;
  weapons.init();
  EXPECT_EQ(weapons.getWeaponData(0), nullptr);
  EXPECT_EQ(weapons.getWeaponData(-1), nullptr);
  EXPECT_EQ(WeaponModel::Instance(), &weapons);
}

TEST(DataManagerCommonModelsTest, TheCommonSettingAndWeaponModelsComeAndGoWithTheOthers) {
  DataManager data;
  // createModels alone makes the three models, without init().
  data.createModels();
  EXPECT_NE(CommonModel::Instance(), nullptr);
  EXPECT_NE(SettingModel::Instance(), nullptr);
  EXPECT_NE(WeaponModel::Instance(), nullptr);
  data.reset();  // none of the three has a reset
  data.deleteModels();
  // The instances are already gone here, while the manager itself still exists.
  EXPECT_EQ(CommonModel::Instance(), nullptr);
  EXPECT_EQ(SettingModel::Instance(), nullptr);
  EXPECT_EQ(WeaponModel::Instance(), nullptr);
}

}  // namespace
}  // namespace zarn
