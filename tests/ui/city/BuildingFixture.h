// The building popups opened through the registry over the real models, a
// driven client clock, the requests caught on the wire, the toasts and
// dialogs recorded, and the tutorial's help pages.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/framework/UiFixture.h"
#include "core/FakeClock.h"
#include "core/Time.h"
#include "data/BuildingModel.h"
#include "data/GameFuncModel.h"
#include "data/RecordBuilders.h"
#include "data/PlayerModel.h"
#include "data/template/DefenseTemplates.h"
#include "platform/Log.h"
#include "platform/TouchInjector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/SentRequests.h"
#include "ui/city/building/BuildingBaseModule.h"
#include "ui/city/building/BuildingTabJianZao.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/shell/GuideManager.h"

namespace zarn::test {

// The popups of types 16 to 21 are built elsewhere: a stand-in with the
// construct tab as tab 1 and a plain tab 2.
class TabOnePopup : public BuildingBaseModule {
public:
  explicit TabOnePopup(ModuleType type) : BuildingBaseModule(type) {}
  void initTabs() override { setTabTitles("building_tab_jianzao", "building_tab_xiuli", nullptr, nullptr); }
  plat::Node* getTabView(int tab) override {
    if (tab == 1 && !m_tabViews[0]) return keepTabView(1, BuildingTabJianZao::create(m_buildingId));
    return BuildingBaseModule::getTabView(tab);
  }
};

class BuildingTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    m_ui.install();
    for (ModuleType type = module::kJungongchang; type <= module::kKongjunjidi; ++type) {
      m_modules->setBuilder(type, [type]() -> BaseUIModule* {
        auto* popup = new TabOnePopup(type);
        if (!popup->init()) {
          delete popup;
          return nullptr;
        }
        popup->autorelease();
        return popup;
      });
    }
    DefenseTemplate::Destroy();
    DefenseTemplate::Init();
    m_player.getMutableHuman().resources.assign(11, 0);
    clock.advanceMs(10000);
  }
  void TearDown() override {
    // Every path the windows asked for is in their layouts.
    for (const std::string& line : m_log.lines())
      EXPECT_EQ(line.find(DisplayUtil::kMissedPathLog), std::string::npos) << line;
    DefenseTemplate::Destroy();
    m_ui.reset();
    UiTest::TearDown();
  }

  static BuildingInfoData record(short type, int level, const std::string& name) {
    BuildingInfoData held = building(type, level);
    held.name = name;
    held.text6 = name + " text";
    return held;
  }
  static PreBuildingInfoData needs(short type, int level) {
    PreBuildingInfoData pre;
    pre.buildingType = type;
    pre.level = level;
    return pre;
  }
  static ResourceInfoData cost(int resId, int amount) {
    ResourceInfoData res;
    res.resId = static_cast<uint8_t>(resId);
    res.amount = amount;
    return res;
  }
  static CdQueueInfoData slot(int type, int index, int remaining, bool opened, const std::string& name = "job") {
    CdQueueInfoData queue;
    queue.queueType = type;
    queue.slotIndex = index;
    queue.remaining = remaining;
    queue.opened = opened;
    queue.idle = remaining <= 0;
    queue.text1 = name;
    return queue;
  }

  // Stored as the server's update does, then its event.
  void update(const BuildingInfoData& building) {
    m_buildings.updateBuildingData(building);
    ResponderManager::dispatch<kEventBuildingUpdate>(static_cast<int>(building.buildingType));
  }

  BuildingBaseModule* open(short buildingId) {
    BuildingBaseModule* popup = m_modules->showBuildingModule(buildingId, nullptr);
    endFrame();
    return popup;
  }
  static void endFrame() { TestWorld::endFrame(); }

  // One second on the client clock and on the engine's frame clock.
  void tick(int seconds = 1) {
    for (int i = 0; i < seconds; ++i) {
      clock.advanceMs(1000);
      frame(1.0f);
    }
  }

  template <typename Tab>
  static Tab* tabOf(BuildingBaseModule* popup, int tab) {
    return popup ? dynamic_cast<Tab*>(popup->getTabView(tab)) : nullptr;
  }
  static std::string textAt(plat::Node* root, const std::string& path) {
    auto* text = DisplayUtil::FindChildAs<plat::ui::Text>(root, path);
    return text ? text->getString() : std::string("<none>");
  }
  static std::string titleAt(plat::Node* root, const std::string& path) {
    auto* button = DisplayUtil::FindChildAs<plat::ui::Button>(root, path);
    return button ? button->getTitleText() : std::string("<none>");
  }
  static bool visibleAt(plat::Node* root, const std::string& path) {
    plat::Node* node = DisplayUtil::FindChildByName(root, path);
    return node && node->isVisible();
  }
  static bool tapAt(plat::Node* root, const std::string& path) { return plat::ui::tapWidget(root, path); }
  // The node's centre lies on the 640 x 1136 screen, where a finger can
  // reach it ("" when it does, else where it is).
  static std::string offScreen(plat::Node* root, const std::string& path) {
    plat::Node* node = DisplayUtil::FindChildByName(root, path);
    if (!node) return path + " missing";
    const plat::Vec2 at = plat::ui::worldCentre(node);
    if (at.x > 0 && at.x < 640 && at.y > 0 && at.y < 1136) return std::string();
    return path + " at " + std::to_string(at.x) + ", " + std::to_string(at.y);
  }

  // The requests sent since the last call, waiting for at least atLeast.
  std::vector<loopback::Frame> takeSent(std::size_t atLeast = 0) { return m_sent.take(atLeast); }
  std::vector<short> takeIds(std::size_t atLeast = 0) { return m_sent.takeIds(atLeast); }

  FakeClock clock;
  Time time;
  BuildingModel m_buildings;
  PlayerModel m_player;
  GameFuncModel m_funcs;
  GuideManager m_guide;
  UiRecorder m_ui;
  ShownLines toasts{m_ui, "notice|"};
  ShownLines asks{m_ui, "ask|"};
  SentRequests m_sent;
  plat::LogCapture m_log;
};

}  // namespace zarn::test
