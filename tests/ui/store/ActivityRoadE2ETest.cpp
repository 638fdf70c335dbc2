// The activity window end to end over the loopback game server: jump 19
// opens it on the sign-in page behind the veil, today's cell signs in once,
// the level-up page claims a goal, and the gift-code page sends a valid
// code (gains shown) and a refused one (the server's toast); the daily
// cost page claims a goal and the box draw opens a box.
#include <gtest/gtest.h>

#include "core/LangManager.h"
#include "core/ResManager.h"
#include "core/ScriptManager.h"
#include "data/ActivityModel.h"
#include "data/CLoginModel.h"
#include "data/ItemModel.h"
#include "data/PlayerModel.h"
#include "data/template/EconomyTemplates.h"
#include "net/protocol/ActivityCGMessage.h"
#include "net/protocol/GameServerFixture.h"
#include "support/ScriptTexts.h"
#include "platform/LuaEngine.h"
#include "platform/ui/Text.h"
#include "tools/loopback/ActivityReplies.h"
#include "tools/loopback/QuestReplies.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/JumpUtil.h"
#include "ui/store/ActivityCodeTab.h"
#include "ui/store/ActivityDailyTab.h"
#include "ui/store/ActivityLevelupTab.h"
#include "ui/store/ActivityModule.h"
#include "ui/store/ActivitySigninTab.h"
#include "ui/store/GambleModule.h"

namespace zarn {
namespace {

class ActivityRoadE2ETest : public test::GameServerTest {
protected:
  using Texts = test::ScriptTexts;
  using LuaOwner = test::LuaOwner;

  void SetUp() override {
    GameServerTest::SetUp();
    peer.config().roles.resize(1);
    peer.config().human.playerId = 0x1001;
    state = loopback::sampleActivityState();
    loopback::installActivityReplies(peer, state);
    // The items-received window records what it was given.
    ui.reset();
    ui.install({module::kItemGetAll});
    texts = std::make_unique<Texts>();
  }
  void TearDown() override {
    ui.reset();
    texts.reset();
  }

  ActivityModule* window() { return testWorld.modules->getModule<ActivityModule>(module::kActivity); }
  bool veilOpen() {
    BaseUIModule* veil = testWorld.modules->getModule(module::kNetRequest);
    return veil && veil->getParent();
  }
  static bool visible(plat::Node* root, const std::string& path) {
    plat::Node* node = DisplayUtil::FindChildByName(root, path);
    return node && node->isVisible();
  }

  LuaOwner luaOwner;
  PlayerModel player;
  ItemModel items;
  ActivityModel activities;
  loopback::ActivityServerState state;
  std::unique_ptr<Texts> texts;
};

TEST_F(ActivityRoadE2ETest, SignInClaimALevelGoalAndSendGiftCodes) {
  ASSERT_NO_FATAL_FAILURE(connectToGame());
  ASSERT_NO_FATAL_FAILURE(enterGame());

  // (1) Jump 19: the window on the sign-in page, the veil until 100020.
  JumpUtil::Init();
  JumpUtil::funcMap().at(19)({}, {});
  ASSERT_NE(window(), nullptr);
  ASSERT_TRUE(runUntil([&] { return window()->getCurTab() == 5; }));
  EXPECT_TRUE(veilOpen());
  ASSERT_TRUE(runUntil([&] {
    auto* page = dynamic_cast<ActivitySigninTab*>(window()->getPage(5));
    return page && page->getGrid()->getItems().size() == 7;
  }));
  EXPECT_FALSE(veilOpen());
  auto* signin = dynamic_cast<ActivitySigninTab*>(window()->getPage(5));
  plat::Node* today = signin->getGrid()->getItems()[3]->getNode();
  EXPECT_TRUE(visible(today, "node_effect"));
  EXPECT_FALSE(visible(today, "icon_received"));
  ASSERT_TRUE(plat::ui::tapWidget(today, "bg"));
  ASSERT_TRUE(plat::ui::tapWidget(today, "bg"));
  ASSERT_TRUE(runUntil([&] { return activities.signDays == 4; }));
  EXPECT_EQ(state.signIns, 1);
  EXPECT_TRUE(visible(today, "icon_received"));
  EXPECT_FALSE(visible(today, "node_effect"));

  // (2) The level-up page claims its first goal and draws it claimed.
  window()->showTab(3);
  ASSERT_TRUE(runUntil([&] {
    auto* page = dynamic_cast<ActivityLevelupTab*>(window()->getPage(3));
    return page && page->getGrid()->getItems().size() == 2 && !veilOpen();
  }));
  auto* levels = dynamic_cast<ActivityLevelupTab*>(window()->getPage(3));
  plat::Node* first = levels->getGrid()->getItems()[0]->getNode();
  ASSERT_TRUE(plat::ui::tapWidget(first, "btn_1"));
  ASSERT_TRUE(runUntil([&] { return levels->getGrid()->getItems()[0]->getData().destState == 0; }));
  EXPECT_EQ(state.claims, (std::vector<std::pair<int, int>>{{3, 1}}));
  auto* button = DisplayUtil::FindChildAs<plat::ui::Button>(first, "btn_1");
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->isEnabled());
  EXPECT_EQ(button->getTitleText(), "Collected");

  // (3) The gift-code page: a valid code brings its gains and empties the
  // field; a refused one brings the server's toast.
  window()->showTab(ActivityModule::kCodeTab);
  auto* code = dynamic_cast<ActivityCodeTab*>(window()->getPage(ActivityModule::kCodeTab));
  ASSERT_NE(code, nullptr);
  const auto send = [&](const std::string& typed) {
    code->getEditBox()->openKeyboard();
    code->getEditBox()->insertText(typed);
    code->getEditBox()->pressReturn();
    ASSERT_TRUE(plat::ui::tapWidget(code->getContentRoot(), "btn_1"));
  };
  send("WELCOME");
  auto* field = DisplayUtil::FindChildAs<plat::ui::Text>(code->getContentRoot(), "text_input");
  EXPECT_EQ(field->getString(), "");
  ASSERT_TRUE(runUntil([&] { return !test::ShownLines(ui, "getAll|").texts().empty(); }));
  // The items-received window lies over the page; the player closes it.
  ModuleManager::Instance()->removeModule(module::kItemGetAll);
  runUntil([] { return !ModuleManager::Instance()->getModule(module::kItemGetAll); });
  send("NOPE");
  ASSERT_TRUE(runUntil([&] { return !test::ShownLines(ui, "notice|").texts().empty(); }));
  EXPECT_EQ(test::ShownLines(ui, "notice|").texts(), std::vector<std::string>{"This gift code is not valid"});
  EXPECT_EQ(state.codesSent, 2);
}

// The quest replies on the same server leave the activity family to the
// activity replies, whichever is installed last.
TEST_F(ActivityRoadE2ETest, TheQuestRepliesLeaveTheActivityRequestsAlone) {
  loopback::QuestServerState quests;
  loopback::installQuestReplies(peer, quests);
  ASSERT_NO_FATAL_FAILURE(connectToGame());
  ASSERT_NO_FATAL_FAILURE(enterGame());
  ActivityCGMessage::CG_ACTIVITY_LIST();
  ActivityCGMessage::CG_ACTIVITY_INFO(3);
  ASSERT_TRUE(runUntil([&] { return activities.getActivityList().size() == state.activities.size(); }));
  ASSERT_TRUE(runUntil([&] { return activities.getRewardDestList().size() == state.goals[3].size(); }));
  ActivityCGMessage::CG_GET_ACTIVITY_REWARD(3, 1);
  ASSERT_TRUE(runUntil([&] { return !state.claims.empty(); }));
  EXPECT_EQ(state.claims, (std::vector<std::pair<int, int>>{{3, 1}}));
}

// (4) The daily cost page claims its reached goal; (5) the box draw opens
// the server's first box after the running highlight and shows its prize.
TEST_F(ActivityRoadE2ETest, ClaimADailyGoalAndDrawABox) {
  CLoginModel clogin;
  // The prize needs its item row; a table made here goes with the test.
  struct OwnTable {
    bool made = !ItemTemplate::Instance();
    OwnTable() {
      if (made) ItemTemplate::Init();
    }
    ~OwnTable() {
      if (made) ItemTemplate::Destroy();
    }
  } table;
  if (!ItemTemplate::Instance()->get(501)) {
    ItemTemplate crate;
    crate.id = 501;
    crate.name = "Crate";
    ItemTemplate::Instance()->add(crate);
  }
  ASSERT_NO_FATAL_FAILURE(connectToGame());
  ASSERT_NO_FATAL_FAILURE(enterGame());
  testWorld.modules->showModuleInLayer(module::kActivity, LayerManager::PanelLayer());
  ASSERT_TRUE(runUntil([&] { return window()->getGrid()->getItems().size() == state.activities.size() + 1; }));
  window()->showTab(10);
  auto* cost = dynamic_cast<ActivityDailyCostTab*>(window()->getPage(10));
  ASSERT_NE(cost, nullptr);
  ASSERT_TRUE(runUntil([&] { return cost->getGrid()->getItems().size() == 2 && !veilOpen(); }));
  plat::Node* reached = cost->getGrid()->getItems()[0]->getNode();
  ASSERT_TRUE(plat::ui::tapWidget(reached, "btn_1"));
  ASSERT_TRUE(runUntil([&] { return cost->getGrid()->getItems()[0]->getData().destState == 0; }));
  EXPECT_EQ(state.claims, (std::vector<std::pair<int, int>>{{10, 1}}));
  EXPECT_FALSE(DisplayUtil::FindChildAs<plat::ui::Button>(reached, "btn_1")->isEnabled());
  window()->remove();

  testWorld.modules->showModuleInLayer(module::kGamble, LayerManager::PanelLayer());
  auto* draw = testWorld.modules->getModule<GambleModule>(module::kGamble);
  ASSERT_NE(draw, nullptr);
  ASSERT_TRUE(runUntil([&] { return clogin.getCLoginBoxDatas().size() == 8; }));
  ASSERT_TRUE(plat::ui::tapWidget(draw->getContentRoot(), "btn_get"));
  ASSERT_TRUE(runUntil([&] { return draw->isDrawing(); }));
  for (int frame = 0; frame < 1000 && draw->isDrawing(); ++frame) testWorld.frames(1, 0.02f);
  EXPECT_FALSE(draw->isDrawing());
  EXPECT_EQ(state.drawnBoxes, std::vector<int>{1});
  EXPECT_EQ(test::ShownLines(ui, "getAll|").texts(), std::vector<std::string>{"501x1"});
  EXPECT_EQ(clogin.getCLoginBoxDatas().size(), 7u);
  EXPECT_FALSE(visible(draw->getContentRoot(), "item_1"));
}

}  // namespace
}  // namespace zarn
