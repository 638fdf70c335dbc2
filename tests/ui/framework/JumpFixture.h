// Fake windows for the jumps: a tab window, a plain window and scenes, and
// the real building popups, queue list and world map, all recording what was done to them in one list ("open 43 module",
// "tab 20 1", "scale 2 1"...), plus the models the jumps touch and the real
// arrow window; toasts are the real ones.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "core/LayerManager.h"
#include "data/ActivityModel.h"
#include "data/BuildingModel.h"
#include "data/ColumnFixture.h"
#include "data/GameFuncModel.h"
#include "data/GuildModel.h"
#include "data/MissionModel.h"
#include "data/SoldierModel.h"
#include "data/WorldModel.h"
#include "data/template/ArmyTemplates.h"
#include "data/template/GuideTemplates.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Ref.h"
#include "support/SentRequests.h"
#include "ui/campaign/QuestModule.h"
#include "ui/campaign/WorldModule.h"
#include "ui/city/building/BuildingBaseModule.h"
#include "ui/city/building/DefenseBuildingModules.h"
#include "ui/city/building/QueueListModule.h"
#include "ui/city/building/ResourceBuildingModules.h"
#include "ui/city/building/SilingbuModule.h"
#include "ui/city/soldier/SoldierManagerModule.h"
#include "ui/framework/ArrowModule.h"
#include "ui/framework/BaseTabsUIModule.h"
#include "ui/framework/JumpUtil.h"
#include "ui/framework/ModuleFactory.h"
#include "ui/framework/ModuleManager.h"
#include "ui/shell/MainCityModule.h"

namespace zarn::test {

inline std::vector<std::string>& jumpCalls() {
  static std::vector<std::string> calls;
  return calls;
}
inline void recordCall(const std::string& what, int type, long long value) {
  jumpCalls().push_back(what + " " + std::to_string(type) + " " + std::to_string(value));
}

// Makes the nodes of a dotted path below root, each name once.
inline plat::Node* makePath(plat::Node* root, const std::string& path) {
  plat::Node* node = root;
  std::size_t start = 0;
  while (node && start <= path.size()) {
    const std::size_t dot = path.find('.', start);
    const std::string name = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    plat::Node* child = node->getChildByName(name);
    if (!child) {
      child = plat::Node::create();
      child->setName(name);
      node->addChild(child);
    }
    node = child;
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return node;
}

// Tab views made on first use as children of the window, so they live
// as long as it does.
class TabViews {
public:
  plat::Node* view(plat::Node* owner, int tab) {
    if (tab < 1 || tab > 4) return nullptr;
    if (!m_views[tab - 1]) {
      m_views[tab - 1] = plat::Node::create();
      m_views[tab - 1]->setName("tab_view_" + std::to_string(tab));
      owner->addChild(m_views[tab - 1]);
    }
    return m_views[tab - 1];
  }

private:
  plat::Node* m_views[4] = {};
};

// A content root of its own, as a window with a layout has.
template <typename Base>
class FakeOf : public Base {
public:
  explicit FakeOf(ModuleType type) : Base(type) {}
  bool init() override {
    if (!BaseUIModule::init()) return false;
    this->m_pContentNode = plat::Node::create();
    this->m_pContentNode->setName("content");
    this->addChild(this->m_pContentNode);
    return true;
  }
  void listResponder() override { this->m_responderIds.clear(); }
  void handleResponder(int, ...) override {}
  void show() override { recordCall("show", this->getModuleType(), 0); }
  void remove() override { this->removeFromParent(); }
};

using PlainFake = FakeOf<BaseUIModule>;

class FakeTabs : public BaseTabsUIModule {
public:
  explicit FakeTabs(ModuleType type) : BaseTabsUIModule(type, "") {}
  // No layout of its own.
  bool init() override { return BaseUIModule::init(); }
  void show() override { recordCall("show", getModuleType(), 0); }
  void remove() override { removeFromParent(); }
  plat::Node* getTabView(int tab) override { return m_views.view(this, tab); }
  void showTab(int tab) override { recordCall("tab", getModuleType(), tab); }
  TabViews m_views;
};

// The popups of types 15 to 21, built elsewhere.
class FakePopup : public FakeOf<BuildingBaseModule> {
public:
  using FakeOf::FakeOf;
  plat::Node* getTabView(int tab) override { return m_views.view(this, tab); }
  void showTab(int tab) override { recordCall("tab", getModuleType(), tab); }
  TabViews m_views;
};

// A real window that also records its show() and showTab calls.
template <typename Real>
class Recording : public Real {
public:
  void show() override {
    recordCall("show", this->getModuleType(), 0);
    Real::show();
  }
  void showTab(int tab) override {
    recordCall("tab", this->getModuleType(), tab);
    Real::showTab(tab);
  }
};

// The real soldier manager's class without its layout.
class FakeSoldierManager : public SoldierManagerModule {
public:
  explicit FakeSoldierManager(ModuleType) {}
  bool init() override { return BaseUIModule::init(); }
  void show() override { recordCall("show", getModuleType(), 0); }
  void setData(int64_t uuid) override { recordCall("soldier", getModuleType(), uuid); }
};

// The real quest window's class without its layout.
class FakeQuest : public QuestModule {
public:
  explicit FakeQuest(ModuleType) {}
  bool init() override {
    if (!BaseUIModule::init()) return false;
    m_pContentNode = plat::Node::create();
    m_pContentNode->setName("content");
    addChild(m_pContentNode);
    return true;
  }
  void show() override { recordCall("show", getModuleType(), 0); }
  void showTab(int tab) override { recordCall("tab", getModuleType(), tab); }
};

// The real city on its layout, telling what the jumps asked of it.
class FakeCity : public MainCityModule {
public:
  explicit FakeCity(ModuleType) {}
  void listResponder() override { m_responderIds.clear(); }
  void handleResponder(int, ...) override {}
  void show() override { recordCall("show", getModuleType(), 0); }
  void remove() override { removeFromParent(); }
  void setScale(float scale) override {
    recordCall("scale", getModuleType(), static_cast<long long>(scale * 10));
  }
  void setPosByBuilding(short type, bool withArrow) override {
    recordCall(withArrow ? "centre+arrow" : "centre", getModuleType(), type);
  }
};

template <typename T>
ModuleManager::Builder builderOf(ModuleType type) {
  return [type]() -> BaseUIModule* {
    auto* window = new T(type);
    if (!window->init()) {
      delete window;
      return nullptr;
    }
    window->autorelease();
    return window;
  };
}

// The registry with fakes for every window a jump opens, the models the
// jumps touch, the toasts seen on the top layer and the requests caught.
class JumpTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    jumpCalls().clear();
    m_ui.install();
    for (ModuleType type :
         {module::kChat, module::kWorldRevenge, module::kVip, module::kActivity, module::kExpeditionShop,
          module::kGachaPet, module::kGachaSoldier, module::kResourceLevy})
      m_modules->setBuilder(type, builderOf<PlainFake>(type));
    for (ModuleType type : {module::kArmy, module::kGuild, module::kShop})
      m_modules->setBuilder(type, builderOf<FakeTabs>(type));
    for (ModuleType type = module::kFirstBuilding; type <= module::kLastBuilding; ++type)
      m_modules->setBuilder(type, builderOf<FakePopup>(type));
    // The popups built here are the real ones.
    m_modules->setBuilder(module::kSilingbu, &plat::createAndInit<Recording<SilingbuModule>>);
    m_modules->setBuilder(module::kZhanhao, &plat::createAndInit<Recording<ZhanhaoModule>>);
    m_modules->setBuilder(module::kJiqiangdiaobao, &plat::createAndInit<Recording<JiqiangdiaobaoModule>>);
    m_modules->setBuilder(module::kGuidaopao, &plat::createAndInit<Recording<GuidaopaoModule>>);
    m_modules->setBuilder(module::kYaosaopao, &plat::createAndInit<Recording<YaosaopaoModule>>);
    m_modules->setBuilder(module::kZhubichang, &plat::createAndInit<Recording<ZhubichangModule>>);
    m_modules->setBuilder(module::kZhanjian, &plat::createAndInit<Recording<ZhanjianModule>>);
    m_modules->setBuilder(module::kYeliangchang, &plat::createAndInit<Recording<YeliangchangModule>>);
    m_modules->setBuilder(module::kLianyouchang, &plat::createAndInit<Recording<LianyouchangModule>>);
    m_modules->setBuilder(module::kNongtian, &plat::createAndInit<Recording<NongtianModule>>);
    m_modules->setBuilder(module::kQueueList, &plat::createAndInit<Recording<QueueListModule>>);
    m_modules->setBuilder(module::kSoldierManager, builderOf<FakeSoldierManager>(module::kSoldierManager));
    m_modules->setBuilder(module::kQuest, builderOf<FakeQuest>(module::kQuest));
    m_modules->setBuilder(module::kMainCity, builderOf<FakeCity>(module::kMainCity));
    m_modules->setBuilder(module::kWorld, &plat::createAndInit<WorldModule>);
    m_modules->setBuilder(module::kExpedition, builderOf<PlainFake>(module::kExpedition));
    m_modules->setBuilder(module::kMission, builderOf<PlainFake>(module::kMission));
    JumpUtil::Init();
  }

  void TearDown() override {
    GameFuncTemplate::Destroy();
    SoldierTemplate::Destroy();
    m_ui.reset();
    UiTest::TearDown();
  }

  // The game-function rows: funcId closed until building type 7 reaches
  // level 5 (the player's is at 1).
  void closeFunctions(const std::vector<int>& funcIds) {
    std::string rows;
    int id = 1;
    for (int funcId : funcIds) {
      rows += row<GameFuncTemplate>({{"id", std::to_string(id++)},
                                     {"funcId", std::to_string(funcId)},
                                     {"condition", "2"},
                                     {"param1", "7"},
                                     {"param2", "5"}}) +
              ",";
    }
    ASSERT_TRUE(plat::LuaEngine::getInstance()->executeString(
        "TemplateData = TemplateData or {}; TemplateData.GameFuncTemplate = { size = " +
        std::to_string(funcIds.size()) + ", " + rows + " }"));
    GameFuncTemplate::Destroy();
    GameFuncTemplate::Init();
    BuildingInfoData academy;
    academy.buildingType = 7;
    academy.level = 1;
    academy.name = "Academy";
    m_buildings.saveBuildingDatas({academy});
    addTexts("game_func_open_building_level_tip = 'opens when %s reaches level %d'");
  }

  // Opens a scene and ends the frame, so only the layers hold it.
  void enterScene(ModuleType type) {
    m_modules->showModule(type);
    endFrame();
  }
  static void endFrame() { plat::AutoreleasePool::getInstance().drain(); }

  // The requests sent since the last call, by name, waiting for at least
  // atLeast of them.
  std::vector<std::string> takeRequests(std::size_t atLeast = 0) {
    std::vector<std::string> names;
    for (short id : m_sent.takeIds(atLeast)) {
      names.push_back(id == 1865   ? "openGuildPanel"
                      : id == 1908 ? "guildMemberPrivilege"
                      : id == 1165 ? "revengeList"
                                   : "request " + std::to_string(id));
    }
    return names;
  }

  // Registered window types, ascending.
  std::vector<ModuleType> openTypes() const { return m_modules->getModuleTypes(); }
  ArrowModule* arrowWindow() const {
    return dynamic_cast<ArrowModule*>(m_modules->getModule(module::kArrow));
  }
  plat::Node* arrowNode() const {
    ArrowModule* arrow = arrowWindow();
    return arrow ? arrow->getArrowNode() : nullptr;
  }

  BuildingModel m_buildings;
  GameFuncModel m_funcs;
  SoldierModel m_soldiers;
  MissionModel m_missions;
  GuildModel m_guild;
  ActivityModel m_activities;
  WorldModel m_world;
  UiRecorder m_ui;
  ShownLines toasts{m_ui, "notice|"};
  SentRequests m_sent;
  plat::LogCapture m_log;
};

}  // namespace zarn::test
