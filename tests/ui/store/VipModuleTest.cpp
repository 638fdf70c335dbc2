// The VIP windows opened by the registry: the opening requests, browsing
// the levels, the privilege filter and the page arrows, the bar along the
// marks (with a zero denominator too), reloads on property changes, and
// the level window's shop purchase.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "StoreFixture.h"
#include "net/protocol/VipHandler.h"
#include "platform/ui/LoadingBar.h"
#include "ui/store/VipModule.h"

namespace zarn {
namespace {

// Tests the VIP window and the level window by playing the server's side: a test sets the player's
// level, opens a window, reads the requests it sent and answers by calling VipHandler's GC
// functions directly. SetUp builds fifteen level rows, but they reach the windows only when a test
// saves them in the model or passes them to GC_VIP_INFO. Reading the wire also empties it, so each
// check sees just the traffic since the previous read.
VipLevelInfoData levelRow(int level, int threshold) {
  VipLevelInfoData row;
  row.level = level;
  row.pointThreshold = threshold;
  row.rewardItemId = 10;
  return row;
}

PrivilegeInfoData privilege(int id, const std::string& value) {
  PrivilegeInfoData p;
  p.id = id;
  p.description = "perk " + std::to_string(id);
  p.valueText = value;
  return p;
}

class VipModuleTest : public test::StoreTest {
protected:
  void SetUp() override {
    StoreTest::SetUp();
    // Must follow the base SetUp, which rebuilds the item table. Id 10 is the reward item that
    // levelRow gives every level.
    addItem(10, "Crate");
    std::vector<VipLevelInfoData> rows;
    // Thresholds are level * 100, so level 5 needs 500 points and level 15 needs 1500; the
    // expected texts below rely on this.
    for (int level = 1; level <= 15; ++level) rows.push_back(levelRow(level, level * 100));
    levels = rows;
  }
  // The level is written to the player model before the window is shown, because the window picks
  // its first browsed level from it. The result is null when the module shown is not a VipModule.
  VipModule* open(int vipLevel) {
    player.getMutableHuman().vipLevel = static_cast<int16_t>(vipLevel);
    auto* window = dynamic_cast<VipModule*>(m_modules->showModuleInLayer(module::kVip, LayerManager::PanelLayer()));
    return window;
  }
  // Takes everything waiting on the wire, keeps the frames with id 3754 and reads the level from
  // the first short of each body. Other frames are dropped, so a later check cannot find them.
  std::vector<short> privilegeLevels() {
    std::vector<short> out;
    for (const loopback::Frame& f : sentFrames()) {
      if (f.id != 3754) continue;
      test::BodyReader body(f);
      out.push_back(body.readShort());
    }
    return out;
  }
  std::vector<VipLevelInfoData> levels;
};

TEST_F(VipModuleTest, OpeningAtLevelZeroBrowsesLevelOneAndBrowsingStopsAtTheEnds) {
  VipModule* window = open(0);
  ASSERT_NE(window, nullptr);
  const std::vector<loopback::Frame> frames = sentFrames(3);
  std::vector<short> ids;
  for (const loopback::Frame& f : frames) ids.push_back(f.id);
  EXPECT_EQ(ids, (std::vector<short>{3756, 3751, 3754}));
  EXPECT_EQ(window->getBrowsedLevel(), 1);
  VipHandler::GC_VIP_PRIVILEGE(1, {privilege(1, "5")});
  EXPECT_FALSE(shown(window->getContentRoot(), "btn_back"));
  EXPECT_TRUE(shown(window->getContentRoot(), "btn_next"));
  // The opening frames were already taken above, so the single request for level 1 comes from this
  // call: going back from 1 asks for 1 again, not for 0.
  window->onPrevious();  // the hidden button's handler
  EXPECT_EQ(privilegeLevels(), std::vector<short>{1}) << "not below 1";
  // A reply for level 14 moves the browsing there without thirteen taps, leaving one step to the
  // upper end at 15.
  VipHandler::GC_VIP_PRIVILEGE(14, {privilege(1, "5")});
  ASSERT_TRUE(tap(module::kVip, "btn_next"));
  EXPECT_EQ(privilegeLevels(), std::vector<short>{15});
  EXPECT_FALSE(shown(window->getContentRoot(), "btn_next"));
}

TEST_F(VipModuleTest, OnlyPrivilegesWithARealValueAreListedAndAShortListHidesTheArrows) {
  VipModule* window = open(2);
  // The values "-1", "0", "0%" and the empty text are left out, while "10%" and "3" stay, hence
  // ids 5 and 6.
  VipHandler::GC_VIP_PRIVILEGE(2, {privilege(1, "-1"), privilege(2, "0"), privilege(3, "0%"), privilege(4, ""),
                                   privilege(5, "10%"), privilege(6, "3")});
  std::vector<int> ids;
  for (PrivilegeItem* cell : window->getGrid()->getItems()) ids.push_back(cell->getData().privilege->id);
  EXPECT_EQ(ids, (std::vector<int>{5, 6}));
  EXPECT_EQ(textOf(window->getGrid()->getItems()[0]->getLayoutNode(), "para"), "10%");
  EXPECT_FALSE(shown(window->getContentRoot(), "node_pagearrow.up"));
  EXPECT_FALSE(shown(window->getContentRoot(), "node_pagearrow.down"));
  std::vector<PrivilegeInfoData> many;
  for (int i = 1; i <= 20; ++i) many.push_back(privilege(i, "1"));
  VipHandler::GC_VIP_PRIVILEGE(2, many);
  // Twenty listed privileges must bring up at least one arrow; which of the two is left open.
  EXPECT_TRUE(shown(window->getContentRoot(), "node_pagearrow.up") ||
              shown(window->getContentRoot(), "node_pagearrow.down"));
}

TEST_F(VipModuleTest, TheBarRunsBetweenTheMarksAndAZeroDenominatorShowsNoProgress) {
  struct Case {
    int points, third;
    float percent;
  };
  // The marks at x 100 and 300 stand for 20 and 60 percent. In the first case 300 / (300 + 700) =
  // 0.3 of the 40 between them is 12, giving 32. In the second the sum is 0 and the bar rests on
  // the first mark, at 20.
  for (const Case& c : {Case{300, 700, 32}, Case{0, 0, 20}}) {
    SCOPED_TRACE(c.points);
    VipModule* window = open(1);
    plat::Node* root = window->getContentRoot();
    // Fixed positions keep the expected percentages independent of where the layout puts the
    // marks. They must be set before GC_VIP_INFO, which makes the window place the bar.
    plat::findByPath(root, "bar")->setPositionX(0);
    plat::findByPath(root, "node_markline")->setPositionX(0);
    plat::findByPath(root, "node_markline.line_1")->setPositionX(100);
    plat::findByPath(root, "node_markline.line_2")->setPositionX(300);
    VipHandler::GC_VIP_INFO(5, c.points, c.third, "3 days", levels);
    auto* bar = DisplayUtil::FindChildAs<plat::ui::LoadingBar>(root, "bar");
    EXPECT_FALSE(std::isnan(bar->getPercent()));
    EXPECT_NEAR(bar->getPercent(), c.percent, 0.01);
    // The window is removed and the frame ended before the next case opens it again.
    window->remove();
    test::TestWorld::endFrame();
  }
}

TEST_F(VipModuleTest, TheHeaderTheNextLevelAndTheRewardOfTheBrowsedLevel) {
  vip.saveVipLevelInfos(levels);
  VipModule* window = open(15);
  VipHandler::GC_VIP_INFO(5, 1500, 0, "3 days", levels);
  plat::Node* root = window->getContentRoot();
  EXPECT_FALSE(shown(root, "node_up")) << "no level above 15";
  EXPECT_TRUE(shown(root, "txt_down")) << "VIP not active";
  EXPECT_EQ(textOf(root, "txt_over"), m_lang->getStr("vip_over_tip"));
  // Level 3 with its threshold, 3 * 100 from the rows of SetUp.
  EXPECT_EQ(textOf(root, "txt_3"), m_lang->getFormatStr("vip_level_up_point", 3, 300));
  VipHandler::GC_VIP_PRIVILEGE(15, {privilege(1, "5")});
  EXPECT_TRUE(shown(root, "node_point_1"));
  EXPECT_FALSE(shown(root, "node_shop")) << "the VIP window sells nothing";
  EXPECT_EQ(textOf(root, "node_point_1.txt_gift"), m_lang->getFormatStr("vip_next_grow", 0, 15));
  // Browsing above the player's level shows what is still missing.
  player.getMutableHuman().vipLevel = 2;
  VipHandler::GC_VIP_PRIVILEGE(5, {privilege(1, "5")});
  EXPECT_TRUE(shown(root, "node_point"));
  // Only the player's level was lowered to 2. The 1500 points from GC_VIP_INFO still stand, so the
  // expected difference for level 5 is -1000.
  EXPECT_EQ(textOf(root, "node_point.txt_gift"), m_lang->getFormatStr("vip_next_grow", 500 - 1500, 5));
  // A change of VIP level or points reloads and returns to the player's level.
  sentFrames();
  // The wire was emptied just before, so the two frames read next belong to this dispatch.
  ResponderManager::dispatch<kEventPropertyChanged>(0x400000);
  const std::vector<loopback::Frame> frames = sentFrames(2);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].id, 3751);
  // Level 5 was being browsed, so 2 shows that the window went back to the player's level.
  EXPECT_EQ(window->getBrowsedLevel(), 2);
}

TEST_F(VipModuleTest, TheLevelWindowSellsItsLevelsShopEntryAfterTheQuestion) {
  vip.saveVipLevelInfos(levels);
  VipShopItemData entry;
  entry.id = 3;
  entry.cost = 880;
  vip.saveVipShopItems({entry});
  player.getMutableHuman().vipLevel = 5;
  auto* window = dynamic_cast<VipPrivilegeModule*>(m_modules->showModule(module::kVipPrivilege));
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(sentIds().empty()) << "it opens by type and sends nothing";
  // The player is at level 5, so a request for 3 shows that the window follows the level it is
  // given. The same 3 is the id of the shop entry saved above.
  window->setData(3);
  EXPECT_EQ(privilegeLevels(), std::vector<short>{3});
  VipHandler::GC_VIP_PRIVILEGE(3, {privilege(1, "5")});
  EXPECT_TRUE(shown(window->getContentRoot(), "node_shop"));
  test::ShownLines asks{ui, "ask|"};
  ASSERT_TRUE(tap(module::kVipPrivilege, "node_shop.btn_buy"));
  ASSERT_EQ(asks.size(), 1u);
  // Plays the player's yes to the recorded question; the purchase request is read after it. The
  // earlier privilege request has already been taken, so one frame is expected.
  ui.onYes();
  const std::vector<loopback::Frame> frames = sentFrames(1);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].id, 3758);
  test::BodyReader body(frames[0]);
  EXPECT_EQ(body.readInt(), 3);
}

}  // namespace
}  // namespace zarn
