// The HUD on its layouts through the registry: the parts each scene shows,
// which button opens what behind which gate, the resource texts and their
// change mask, the power count-up, the online box countdown, the queue bar,
// the mini chat and the badges from the models.
#include "ui/shell/MainFaceModule.h"
#include "ui/social/GMAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../framework/UiFixture.h"
#include "../framework/WindowFixture.h"
#include "core/LocalStorage.h"
#include "data/ActivityModel.h"
#include "data/BuildingModel.h"
#include "data/ChatModel.h"
#include "data/GameFuncModel.h"
#include "data/GuideModel.h"
#include "data/ItemModel.h"
#include "data/PlayerModel.h"
#include "data/SoldierModel.h"
#include "data/UpCheckModel.h"
#include "data/template/ArmyTemplates.h"
#include "data/template/GuideTemplates.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "support/SentRequests.h"
#include "ui/city/building/SilingbuModule.h"
#include "ui/framework/ArrowModule.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {
namespace {

std::string textOf(plat::Node* root, const std::string& path) {
  plat::Node* node = DisplayUtil::GetChildByName(root, path);
  if (auto* text = dynamic_cast<plat::ui::Text*>(node)) return text->getString();
  if (auto* bitmap = dynamic_cast<plat::ui::TextBMFont*>(node)) return bitmap->getString();
  ADD_FAILURE() << "no text at " << path;
  return std::string();
}

// A missing node and a hidden one both give false, unlike textOf(), which fails the test when it
// finds no text. Only the node's own flag is read, not those of its parents.
bool shown(plat::Node* root, const std::string& path) {
  plat::Node* node = DisplayUtil::GetChildByName(root, path);
  return node && node->isVisible();
}

// The models are members and not locals, so they outlive the HUD that reads them. The soldier
// model is not among them; the one test that needs it makes its own.
class MainFaceModuleTest : public test::UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    // Both template tables are dropped and loaded anew, so no test depends on what an earlier one
    // left in them.
    GameFuncTemplate::Destroy();
    GameFuncTemplate::Init();
    SoldierTemplate::Destroy();
    SoldierTemplate::Init();
    storage.init();
    ui.install({module::kMission, module::kArmy, module::kBag, module::kMail, module::kShop, module::kSetting,
                module::kUpCheck, module::kGameNotice, module::kWorld, module::kVip, module::kGachaPet,
                module::kExpedition, module::kQuest, module::kChat});
    HumanInfoData human;
    human.name = "Rook";
    human.vipLevel = 2;
    human.tokens = 3;
    human.tokenMax = 10;
    human.flagId = 4;
    // The position in the list is the resource number that setResource() takes: 1 is diamond, 3
    // gold, 4 food, 5 oil, 6 iron, 7 honor and 10 merit. The values sit around the point where the
    // text changes to thousands.
    human.resources = {0, 50, 0, 99999, 100000, 1234567, 7, 70, 0, 0, 10};
    player.setHuman(human);
    // The power is the player's own field and not part of the human record. 100 is the starting
    // point of all the count-up numbers below.
    player.power = 100;
    BuildingInfoData hq;
    hq.buildingType = 1;
    hq.level = 4;
    hq.name = "HQ";
    buildings.saveBuildingDatas({hq});
    // Some buttons stay hidden until this tutorial line is finished, so the tests start with it
    // done; the one about the tutorial turns it back.
    guide.isType1GuideFinished = true;
  }
  // The recorder goes before the base teardown, and the template tables only after it.
  void TearDown() override {
    ui.reset();
    UiTest::TearDown();
    GameFuncTemplate::Destroy();
    SoldierTemplate::Destroy();
  }

  // A failed opening is reported here but null is still returned, so the caller decides whether to
  // stop.
  MainFaceModule* openFace() {
    auto* face = dynamic_cast<MainFaceModule*>(m_modules->showMainFace());
    EXPECT_NE(face, nullptr);
    return face;
  }
  bool tapTop(const std::string& path) { return plat::ui::tapWidget(face->getTopNode(), path); }
  // A strip button is scrolled into view first.
  bool tapBottom(const std::string& path) {
    // The strip is wider than its window, so a button may lie outside the visible part, where a
    // tap would not reach it.
    const std::string strip = "node_bottom.scroll_btns";
    auto* scroll = DisplayUtil::GetChildAs<plat::ui::ScrollView>(face->getBottomNode(), strip);
    plat::Node* button = DisplayUtil::FindChildByName(face->getBottomNode(), path);
    // Only paths that begin with the strip are scrolled; btn_world and its neighbours sit outside
    // it and are tapped where they are.
    if (scroll && button && path.rfind(strip, 0) == 0) {
      // This is the width that does not fit, and so the furthest the strip can scroll.
      const float hidden = scroll->getInnerContainerSize().width - scroll->getContentSize().width;
      // The button is brought to the middle, within the ends of the strip. With 400 visible of
      // 1000, 600 is hidden: a button at 700 scrolls by 500, one at 950 would need 750 and stops
      // at 600, one at 100 stays at 0.
      const float x = std::min(hidden, std::max(0.0f, button->getPositionX() - scroll->getContentSize().width / 2));
      // The content moves left to show what is on the right, hence the minus sign.
      scroll->setInnerContainerPosition(plat::Vec2(-x, 0));
    }
    return plat::ui::tapWidget(face->getBottomNode(), path);
  }

  LocalStorage storage;
  PlayerModel player;
  BuildingModel buildings;
  GameFuncModel funcs;
  ActivityModel activity;
  ChatModel chat;
  ItemModel items;
  UpCheckModel checks;
  GuideModel guide;
  test::UiRecorder ui;
  MainFaceModule* face = nullptr;
};

// One row of expectations: the four parts of the HUD, then the two scene buttons by their own
// flags, which can be true while the bottom part around them is hidden.
struct SceneCase {
  ModuleType scene;
  bool top, queue, bottom, chat;
  bool worldBtn, cityBtn;
};

class HudSceneTest : public MainFaceModuleTest, public testing::WithParamInterface<SceneCase> {};

TEST_P(HudSceneTest, EachSceneShowsItsParts) {
  const SceneCase& c = GetParam();
  face = openFace();
  ASSERT_NE(face, nullptr);
  // From the other layout first, so each part is really switched.
  face->updateForModule(c.scene == module::kMainCity ? module::kMission : module::kMainCity);
  face->updateForModule(c.scene);
  EXPECT_EQ(face->getTopNode()->isVisible(), c.top);
  EXPECT_EQ(face->getQueueNode()->isVisible(), c.queue);
  EXPECT_EQ(face->getBottomNode()->isVisible(), c.bottom);
  EXPECT_EQ(face->getChatNode()->isVisible(), c.chat);
  // In the mission and expedition rows the bottom part is hidden and the world button is still
  // expected as shown, because shown() does not look at the parents.
  EXPECT_EQ(shown(face->getBottomNode(), "node_bottom.btn_world"), c.worldBtn);
  EXPECT_EQ(shown(face->getBottomNode(), "node_bottom.btn_maincity"), c.cityBtn);
  EXPECT_TRUE(face->isVisible()) << "the HUD layer itself stays";
}

// Expedition and mission maps leave the two buttons as the city had them.
INSTANTIATE_TEST_SUITE_P(Scenes, HudSceneTest,
                         testing::Values(SceneCase{module::kMainCity, true, true, true, true, true, false},
                                         SceneCase{module::kWorld, false, false, false, true, false, true},
                                         SceneCase{module::kExpedition, false, false, false, false, true, false},
                                         SceneCase{module::kMission, false, false, false, false, true, false},
                                         SceneCase{module::kNone, false, false, true, true, false, true},
                                         SceneCase{module::kBag, false, false, true, true, false, true}));

// 99999 is written in full and 100000 is already shortened. The thousands are cut and not rounded:
// 1234567 gives "1234k".
TEST_F(MainFaceModuleTest, TheWholeViewWritesResourcesAboveAHundredThousandInThousands) {
  face = openFace();
  plat::Node* top = face->getTopNode();
  EXPECT_EQ(textOf(top, "node_top.txt_diamond"), "50");
  EXPECT_EQ(textOf(top, "node_top.txt_gold"), "99999");
  EXPECT_EQ(textOf(top, "node_top.txt_food"), "100k");
  EXPECT_EQ(textOf(top, "node_top.txt_oil"), "1234k");
  EXPECT_EQ(textOf(top, "node_top.txt_honor"), "70");
  EXPECT_EQ(textOf(top, "node_top.txt_merit"), "10");
  EXPECT_EQ(textOf(top, "node_top.txt_token"), "3/10");
  EXPECT_EQ(textOf(top, "node_top.txt_name"), "Rook");
  EXPECT_EQ(textOf(top, "node_power.txt_power"), "100");
  EXPECT_FLOAT_EQ(face->getShownPower(), 100);
}

TEST_F(MainFaceModuleTest, APropertyMaskBlinksOnlyItsTextsAndThePowerBitLeavesThePowerAlone) {
  face = openFace();
  plat::Node* top = face->getTopNode();
  player.setResource(1, 60);
  player.setResource(6, 80);
  // Gold changes in the model but its bit is left out of the mask, so the old text must stay.
  player.setResource(3, 5);
  player.power = 900;
  // 0x4 is the power bit. It travels with two ordinary bits, so the event is certainly handled
  // while the power text stays at 100.
  ResponderManager::dispatch<kEventPropertyChanged>(MainFaceModule::kMaskDiamond | MainFaceModule::kMaskIron | 0x4);
  // The blink takes some frames, and the new numbers are read only once it has had time to finish.
  frames(180);
  EXPECT_EQ(textOf(top, "node_top.txt_diamond"), "60");
  EXPECT_EQ(textOf(top, "node_top.txt_iron"), "80");
  EXPECT_EQ(textOf(top, "node_top.txt_gold"), "99999") << "no gold bit";
  EXPECT_EQ(textOf(top, "node_power.txt_power"), "100") << "the power bit moves nothing";
  player.getMutableHuman().tokens = 9;
  ResponderManager::dispatch<kEventPropertyChanged>(MainFaceModule::kMaskTokens);
  // The token text is read with no frame in between, so it has to be written during the dispatch
  // itself.
  EXPECT_EQ(textOf(top, "node_top.txt_token"), "9/10");
}

// The rise above the starting 100, the seconds between two ticks and the points added by each.
struct PowerCase {
  int rise;
  float interval;
  float step;
};

class PowerAniTest : public MainFaceModuleTest, public testing::WithParamInterface<PowerCase> {};

TEST_P(PowerAniTest, TheCountUpTakesAboutASecondAndAHalf) {
  const PowerCase& c = GetParam();
  face = openFace();
  plat::Node* power = DisplayUtil::GetChildByName(face->getTopNode(), "node_power.txt_power");
  // The model changes first and the event follows: the count-up compares the stored power with the
  // one shown when the event arrives.
  player.power = 100 + c.rise;
  ResponderManager::dispatch<kEventCityAfterNoModuleLeft>();
  EXPECT_FLOAT_EQ(face->getPowerStep(), c.step);
  // The extra millisecond carries the frame past the first tick despite rounding, without reaching
  // the second.
  frame(c.interval + 0.001f);
  EXPECT_EQ(textOf(face->getTopNode(), "node_power.txt_power"), std::to_string(100 + static_cast<int>(c.step)));
  // The limit of 40 rounds keeps a count-up that never stops from hanging the test; 9 and 14 more
  // ticks are all the two rows need.
  for (int i = 0; i < 40 && power->isScheduled(MainFaceModule::kPowerAniKey); ++i) frame(c.interval);
  EXPECT_FALSE(power->isScheduled(MainFaceModule::kPowerAniKey));
  EXPECT_EQ(textOf(face->getTopNode(), "node_power.txt_power"), std::to_string(100 + c.rise));
}

// A rise of 3000 is split into 15 ticks of 200, one each 0.1 seconds. A rise of 10 would give less
// than a point per tick that way, so it takes 10 ticks of 1 with 0.15 seconds between them. Both
// last 1.5 seconds.
INSTANTIATE_TEST_SUITE_P(Rises, PowerAniTest, testing::Values(PowerCase{10, 0.15f, 1}, PowerCase{3000, 0.1f, 200}));

TEST_F(MainFaceModuleTest, LessThanOneStepLeftShowsThePowerAtOnce) {
  face = openFace();
  plat::Node* power = DisplayUtil::GetChildByName(face->getTopNode(), "node_power.txt_power");
  player.power = 120;
  ResponderManager::dispatch<kEventCityAfterNoModuleLeft>();
  // The rise of 20 over 15 ticks gives 4/3 each, so about 101.33 is shown after the first.
  frame(0.101f);  // one tick of 4/3
  ASSERT_LT(face->getShownPower(), 102);
  // 102 - 101.33 leaves about 0.67, under one point, so the text jumps to the target instead of
  // counting.
  player.power = 102;  // now less than a whole point above what is shown
  ResponderManager::dispatch<kEventCityAfterNoModuleLeft>();
  EXPECT_EQ(textOf(face->getTopNode(), "node_power.txt_power"), "102");
  EXPECT_FLOAT_EQ(face->getShownPower(), 102);
  // The running count-up was aimed at 120, so it has to be stopped or it would carry the text past
  // 102.
  EXPECT_FALSE(power->isScheduled(MainFaceModule::kPowerAniKey));
}

TEST_F(MainFaceModuleTest, TheOnlineBoxCountsDownAndOnlyThenSendsTheDraw) {
  test::SentRequests sent;
  activity.onlineGift.available = true;
  activity.onlineGift.countdownMs = 2500;
  // The countdown runs from the moment it was stored, so storing the current clock leaves the full
  // 2500 ms.
  activity.onlineGift.storedTime = ActivityModel::clockNow();
  guide.isType1GuideFinished = true;
  face = openFace();
  plat::Node* top = face->getTopNode();
  EXPECT_TRUE(shown(top, "btn_2"));
  // The milliseconds are cut to whole seconds: 2500 / 1000 = 2.
  EXPECT_EQ(textOf(top, "btn_2.txt_time"), "00:00:02");
  EXPECT_TRUE(shown(top, "btn_2.lottery_box_close"));
  EXPECT_FALSE(shown(top, "btn_2.lottery_box_open"));
  // The button still takes the tap while the box is closed; what must not happen is a request.
  EXPECT_TRUE(tapTop("btn_2"));
  EXPECT_TRUE(sent.takeIds().empty()) << "nothing before the countdown ends";

  test::EventCounter ticks(kEventOnlineBoxTick);
  ResponderManager::add(&ticks);
  // 2500 / 1000 + 1 = 3 ticks are due. The fourth second is there to show that the ticking has
  // stopped.
  for (int i = 0; i < 4; ++i) frame(1.0f);
  // The counter is a local whose address was registered, so it is removed as soon as the frames
  // are over.
  ResponderManager::remove(&ticks);
  EXPECT_EQ(ticks.count, 3) << "countdown / 1000 + 1 ticks";
  EXPECT_EQ(textOf(top, "btn_2.txt_time"), m_lang->getStr("can_get"));
  EXPECT_TRUE(shown(top, "btn_2.lottery_box_open"));
  EXPECT_TRUE(shown(top, "btn_2.node_effect"));
  EXPECT_TRUE(tapTop("btn_2"));
  // The same tap that sent nothing before now sends exactly one request.
  EXPECT_EQ(sent.takeIds(1), std::vector<short>{3866});
}

// The gift record is left as the model creates it, which means no box is available.
TEST_F(MainFaceModuleTest, WithoutTodaysBoxTheOnlineButtonIsHidden) {
  face = openFace();
  EXPECT_FALSE(shown(face->getTopNode(), "btn_2"));
}

TEST_F(MainFaceModuleTest, TheQueueBarShowsBusyOverOpenedAndTheFullQueueArrowOnce) {
  CdQueueInfoData busy;
  // The building queue has one opened slot with time remaining, so its one slot is busy and the
  // queue is full: 1 of 1.
  busy.queueType = 1;
  busy.remaining = 30;
  busy.opened = true;
  CdQueueInfoData idleRepair;
  // Queue type 5 appears on the second button of the bar. It is opened but idle, so it counts 0 of
  // 1.
  idleRepair.queueType = 5;
  idleRepair.opened = true;
  idleRepair.idle = true;
  player.saveCdDatas({busy, idleRepair});
  face = openFace();
  plat::Node* bar = face->getQueueNode();
  EXPECT_EQ(textOf(bar, "txt_1"), m_lang->getFormatStr("queue_cur_max_t", 1, 1));
  EXPECT_EQ(textOf(bar, "txt_2"), m_lang->getFormatStr("queue_cur_max_t", 0, 1));
  EXPECT_FALSE(shown(bar, "zzz_1")) << "a busy queue";
  EXPECT_TRUE(shown(bar, "zzz_2")) << "an idle one";
  auto* build = DisplayUtil::GetChildAs<plat::ui::Button>(bar, "btn_1");
  ASSERT_NE(build, nullptr);
  EXPECT_EQ(build->getNormalTextureName(), "queue_build_1_down.png");
  EXPECT_NE(m_modules->getModule(module::kArrow), nullptr) << "the first full queue points the arrow";
  // The shown tip is noted in the storage under the queue's number, and that note is what keeps
  // the arrow from coming back.
  EXPECT_TRUE(storage.getQueTipShowed(1));
  // The first arrow has to be gone, with its frame ended, or the check after the event could not
  // tell an old one from a new one.
  m_modules->removeModule(module::kArrow);
  test::TestWorld::endFrame();
  ResponderManager::dispatch<kEventCdQueueUpdate>();
  EXPECT_EQ(m_modules->getModule(module::kArrow), nullptr) << "once only";
}

TEST_F(MainFaceModuleTest, TheMiniChatShowsTheNewestTwoLinesAndCountsUnread) {
  face = openFace();
  plat::Node* mini = face->getChatNode();
  SChatMsg first;
  first.scope = 8;
  first.senderName = "Ada";
  first.text = "hi";
  // The message arrives after the HUD is open and no event is raised here, so storing it must be
  // enough to update the mini chat.
  chat.saveChatMsg(first.scope, 0, 1, first.senderName, 0, first.text, 0, "", 0);
  const std::string line = m_lang->getFormatStr("chat_mini_format", m_lang->getStr("chat_scope_world"), "Ada", "hi");
  // With a single message the second line is filled and the first stays empty.
  EXPECT_EQ(textOf(mini, "txt_msg2"), line);
  EXPECT_EQ(textOf(mini, "txt_msg1"), "");
  EXPECT_EQ(textOf(mini, "txt_num"), "1");
  EXPECT_TRUE(shown(mini, "img_flag"));
  SChatMsg odd = first;
  odd.scope = 3;
  EXPECT_EQ(MainFaceModule::getChatMsg(odd), "") << "an unknown scope gives an empty line";
  // Closing the chat window counts as having read everything: the number returns to 0 and its text
  // is hidden.
  ResponderManager::dispatch<kEventChatClosed>();
  EXPECT_EQ(face->getUnreadChat(), 0);
  EXPECT_FALSE(shown(mini, "txt_num"));
}

TEST_F(MainFaceModuleTest, BadgesFollowTheirCounts) {
  face = openFace();
  plat::Node* top = face->getTopNode();
  plat::Node* bottom = face->getBottomNode();
  // addMailNum() is enough to bring up the mail badges, both in the activity group and on the
  // strip. The unread notices below are a plain field and need the property event with their bit.
  player.addMailNum(3);
  EXPECT_TRUE(shown(top, "node_activity.btn_mail.node_notice"));
  EXPECT_EQ(textOf(bottom, "node_bottom.scroll_btns.btn_mail.node_notice.txt_num"), "3");
  // The event carries the count itself, and 0 hides the badge.
  ResponderManager::dispatch<kEventQuestNotice>(0);
  EXPECT_FALSE(shown(bottom, "node_bottom.scroll_btns.btn_quest.node_notice"));
  player.unreadNoticeNum = 2;
  ResponderManager::dispatch<kEventPropertyChanged>(MainFaceModule::kMaskUnreadNotice);
  EXPECT_EQ(textOf(top, "node_activity.btn_notice.node_notice.txt_num"), "2");
  player.setSoldierFreeGacha(1);
  ResponderManager::dispatch<kEventSoldierFreeGacha>();
  EXPECT_TRUE(shown(top, "node_activity.btn_army.node_notice"));
  // One free draw marks two places, the activity group and the lottery part, so both must follow
  // the same event.
  EXPECT_TRUE(shown(face->getLotteryNode(), "node.btn_army.node_notice"));
  // The closed group carries the mail on its pack button.
  EXPECT_FALSE(shown(top, "btn_pack.node_notice"));
  // While the group is open its own buttons carry their badges; once it is closed, the pack button
  // has to stand in for them.
  face->setActivityNodeState(false);
  EXPECT_TRUE(shown(top, "btn_pack.node_notice"));
}

// The group starts open, so the first tap closes it and the second opens it again.
TEST_F(MainFaceModuleTest, ThePackButtonClosesAndOpensTheActivityGroup) {
  face = openFace();
  plat::Node* top = face->getTopNode();
  EXPECT_TRUE(tapTop("btn_pack"));
  // Closing is animated, so the state, the visibility and the picture are checked after it has had
  // time to end.
  frames(25);
  EXPECT_FALSE(face->isActivityOpen());
  EXPECT_FALSE(shown(top, "node_activity"));
  EXPECT_EQ(DisplayUtil::GetChildAs<plat::ui::Button>(top, "btn_pack")->getNormalTextureName(), "ui_face_close.png");
  EXPECT_TRUE(tapTop("btn_pack"));
  frames(25);
  EXPECT_TRUE(face->isActivityOpen());
  EXPECT_TRUE(shown(top, "node_activity"));
  EXPECT_EQ(DisplayUtil::GetChildAs<plat::ui::Button>(top, "btn_pack")->getNormalTextureName(), "ui_face_open.png");
}

// A row names the layout the button is in, its path, the headquarters level to set first and the
// exact list of recorded openings.
struct ButtonCase {
  bool top;
  const char* path;
  int hqLevel;
  std::vector<std::string> shown;
};

class HudButtonTest : public MainFaceModuleTest, public testing::WithParamInterface<ButtonCase> {};

TEST_P(HudButtonTest, EachButtonOpensItsWindowBehindItsGate) {
  const ButtonCase& c = GetParam();
  // The stored record is copied, so that only the level differs, and saved before the HUD opens,
  // because the first view already decides which gated buttons show.
  BuildingInfoData hq = *buildings.getBuildingData(1);
  hq.level = static_cast<int16_t>(c.hqLevel);
  buildings.updateBuildingData(hq);
  face = openFace();
  ui.calls.clear();
  EXPECT_TRUE(c.top ? tapTop(c.path) : tapBottom(c.path));
  ui.collect();
  // The whole list is compared, so a second window opened by the same tap would fail the row as
  // well.
  EXPECT_EQ(ui.calls, c.shown);
}

// The shop row needs level 3, since at level 1 that button is hidden. The other rows run at level
// 1 to show that their buttons have no such gate.
INSTANTIATE_TEST_SUITE_P(
    Buttons, HudButtonTest,
    testing::Values(ButtonCase{false, "node_bottom.scroll_btns.btn_bag", 1, {"module|40"}},
                    ButtonCase{false, "node_bottom.scroll_btns.btn_setting", 1, {"module|107"}},
                    ButtonCase{false, "node_bottom.scroll_btns.btn_quest", 1, {"module|76"}},
                    ButtonCase{true, "node_activity.btn_notice", 1, {"module|111"}},
                    ButtonCase{true, "node_activity.btn_shopmall", 3, {"panel|79"}},
                    ButtonCase{true, "node_vip.btn", 1, {"panel|85"}}));

// Scenes: the mission maps at once (an empty formation counts as full),
// the world map only from headquarters level 5.
// The bar sits under the top layout on the same layer: each of its buttons
// must still take its own touch and open its own tab.
TEST_F(MainFaceModuleTest, EachQueueButtonOpensItsTabThroughTheTopLayout) {
  face = openFace();
  // Five buttons share four tabs: the second and the fourth both lead to tab 2.
  const int tabs[] = {1, 2, 3, 2, 4};
  for (int i = 0; i < 5; ++i) {
    const std::string button = "btn_" + std::to_string(i + 1);
    SCOPED_TRACE(button);
    ui.calls.clear();
    EXPECT_TRUE(plat::ui::tapWidget(face->getQueueNode(), button));
    EXPECT_EQ(ui.calls, std::vector<std::string>{"queue|" + std::to_string(tabs[i])});
    // The VIP button belongs to the layout on top, so an open VIP window would mean that the touch
    // went to the wrong layout.
    EXPECT_EQ(m_modules->getModule(module::kVip), nullptr);
    // The list is closed before the next round, so it cannot lie over the bar and take the
    // following tap.
    m_modules->removeModule(module::kQueueList);
    test::TestWorld::endFrame();
  }
}

TEST_F(MainFaceModuleTest, TheMissionAndWorldButtonsSwitchTheScene) {
  face = openFace();
  EXPECT_TRUE(tapBottom("node_bottom.btn_mission"));
  EXPECT_EQ(m_modules->getCureSceneModuleType(), module::kMission);
  // The mission scene hid the bottom part, and this brings it back. It also swaps the world button
  // for the city button, which is why showWorldBtn(true) follows.
  face->updateForModule(module::kNone);
  BuildingInfoData hq = *buildings.getBuildingData(1);
  // Level 5 is the first that opens the world map; the fixture's level 4 would give a tip instead.
  hq.level = 5;
  buildings.updateBuildingData(hq);
  face->showWorldBtn(true);
  EXPECT_TRUE(tapBottom("node_bottom.btn_world"));
  EXPECT_EQ(m_modules->getCureSceneModuleType(), module::kWorld);
}

TEST_F(MainFaceModuleTest, AClosedGateShowsItsTipAndOpensNothing) {
  BuildingInfoData hq = *buildings.getBuildingData(1);
  // Level 1 is below both gates tried here, the world map's and the shop's.
  hq.level = 1;
  buildings.updateBuildingData(hq);
  face = openFace();
  ui.calls.clear();
  plat::AudioEngine::getInstance()->clearRecords();
  EXPECT_TRUE(tapBottom("node_bottom.btn_world"));
  // The shop is on the strip and in the activity group. The strip's button stays and answers with
  // a tip, while the one in the group is hidden.
  EXPECT_TRUE(tapBottom("node_bottom.scroll_btns.btn_shopmall"));
  EXPECT_FALSE(shown(face->getTopNode(), "node_activity.btn_shopmall")) << "a closed function's button is hidden";
  // Only the notice lines are counted, one for each of the two taps.
  test::ShownLines toasts(ui, "notice|");
  EXPECT_EQ(toasts.size(), 2u) << testing::PrintToString(ui.calls);
  for (const std::string& line : ui.calls) EXPECT_EQ(line.rfind("module|", 0), std::string::npos) << line;
  EXPECT_EQ(m_modules->getModule(module::kWorld), nullptr);
}

// The upgrade checks are left as the model creates them, with nothing to upgrade. The button takes
// its tap, and nothing is recorded.
TEST_F(MainFaceModuleTest, ThePowerButtonOpensTheUpgradeListOnlyWithSomethingToUpgrade) {
  face = openFace();
  ui.calls.clear();
  EXPECT_TRUE(tapTop("node_power.btn"));
  EXPECT_TRUE(ui.calls.empty());
}

TEST_F(MainFaceModuleTest, TheCityButtonWithTheCityOpenClosesAllAndKeepsTheCity) {
  ui.install({module::kMainCity, module::kBag});
  face = openFace();
  BaseUIModule* city = m_modules->showModule(module::kMainCity);
  ASSERT_NE(city, nullptr);
  m_modules->showModule(module::kBag);
  // Outside the city scene the HUD shows the city button, which has to be visible before it can be
  // tapped.
  face->updateForModule(module::kNone);
  EXPECT_TRUE(tapBottom("node_bottom.btn_maincity"));
  // The pointer is compared and not just checked for null, so a city that was closed and built
  // again would fail.
  EXPECT_EQ(m_modules->getModule(module::kMainCity), city);
  EXPECT_EQ(m_modules->getModule(module::kBag), nullptr);
  // Of the scenes in the table above, only the city shows the top part, so this tells that the HUD
  // has gone back to the city layout.
  EXPECT_TRUE(face->getTopNode()->isVisible());
}

// A formation with an empty slot asks first; going on opens the mission
// maps, the other answer the army window.
TEST_F(MainFaceModuleTest, TheMissionButtonAsksWhenTheFormationHasAnEmptySlot) {
  // The model lives only in this test. Without it the mission button opens the maps straight away,
  // as the scene switch test relies on.
  SoldierModel soldiers;
  SoldierDetailInfoData tank;
  tank.uuid = 1;
  tank.templateId = 10101;
  tank.count = 5;
  soldiers.saveSoldierDetailInfos({tank});
  ArrayInfoData formation;
  // Formation 1 has room for 10 and no soldier assigned, while a tank is at hand to fill it.
  formation.index = 1;
  formation.capacity = 10;
  soldiers.saveArrayInfos({formation}, 1, 0, 0, 0, 1);
  // The whole test rests on this state, so it stops here if the model sees the formation
  // differently.
  ASSERT_EQ(soldiers.isMainArrayArmyNotFull(), SoldierModel::kArmyEmptySlot);
  face = openFace();
  ui.calls.clear();
  EXPECT_TRUE(tapBottom("node_bottom.btn_mission"));
  ASSERT_EQ(ui.calls.size(), 1u);
  // After the title and the question come the title again and the two button texts: going on
  // first, which onYes() answers, then the army window, which onNo() answers.
  EXPECT_EQ(ui.calls[0], "ask|" + m_lang->getStr("tip_title") + "|" + m_lang->getStr("array_not_full_tip_1") + "|" +
                             m_lang->getStr("tip_title") + "|" + m_lang->getStr("conitue") + "|" +
                             m_lang->getStr("soldier_to_array"));
  EXPECT_NE(m_modules->getCureSceneModuleType(), module::kMission) << "nothing before the answer";
  ui.onNo();
  EXPECT_NE(m_modules->getModule(module::kArmy), nullptr);
  // The first question was used up by its answer, so a second tap is needed to ask again.
  EXPECT_TRUE(tapBottom("node_bottom.btn_mission"));
  ui.onYes();
  EXPECT_EQ(m_modules->getCureSceneModuleType(), module::kMission);
}

TEST_F(MainFaceModuleTest, TheResourceSummaryOpensTheHeadquartersPopup) {
  face = openFace();
  EXPECT_TRUE(tapTop("btn_res_summary"));
  auto* headquarters = m_modules->getModule<SilingbuModule>(module::kSilingbu);
  ASSERT_NE(headquarters, nullptr);
  EXPECT_EQ(headquarters->getCurTab(), 3) << "the resource tab";
}

TEST_F(MainFaceModuleTest, ServerSwitchesAndTheFirstTutorialLineShowTheirButtons) {
  // The flag is cleared before the HUD opens, so the first view is already built for an unfinished
  // tutorial.
  guide.isType1GuideFinished = false;
  face = openFace();
  plat::Node* top = face->getTopNode();
  EXPECT_FALSE(shown(top, "node_activity.btn_notice"));
  EXPECT_FALSE(shown(top, "node_activity.btn_charge"));
  KeyValuePairIntBoolData lottery;
  // Only switch 1010 is sent. It turns on the lottery node, while btn_return stays hidden after
  // the same event.
  lottery.key = 1010;
  lottery.value = true;
  funcs.saveServerFuncIds({lottery});
  ResponderManager::dispatch<kEventServerFuncsStored>();
  EXPECT_FALSE(shown(top, "node_activity.btn_return"));
  guide.isType1GuideFinished = true;
  // Setting the flag alone changes nothing on the screen; the event makes the HUD look at it
  // again.
  ResponderManager::dispatch<kEventType1GuideFinished>();
  EXPECT_TRUE(shown(top, "node_activity.btn_notice"));
  EXPECT_TRUE(shown(top, "node_activity.btn_charge"));
  EXPECT_TRUE(shown(top, "node_activity.node_lottery")) << "switch 1010 on";
  EXPECT_FALSE(shown(top, "btn_2")) << "no online box today";
}

}  // namespace
}  // namespace zarn

namespace zarn {
namespace {

// The GM button shows only where its console can open: in a build without
// the testers' tools it stays hidden whatever the debug switch says.
TEST_F(MainFaceModuleTest, TheGmButtonShowsOnlyWhereTheConsoleCanOpen) {
  face = openFace();
  const bool shownNow = shown(face->getTopNode(), "node_activity.btn_gm");
  // The comparison works both ways: a missing button where the console is available fails just as
  // an extra one does.
  EXPECT_EQ(shownNow, gmConsoleAvailable());
  if (shownNow) {
    // A visible button also needs a registered window behind it. Where the button is hidden there
    // is nothing more to ask.
    EXPECT_TRUE(m_modules->hasBuilder(module::kGM)) << "a button that opens nothing";
  }
}

}  // namespace
}  // namespace zarn
