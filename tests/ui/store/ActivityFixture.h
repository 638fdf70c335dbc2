// The activity window on the shared test world: the real registry, layouts,
// texts and models, requests read back from the wire, replies through the
// real activity handler, a settable clock and a recorder of stand-in
// windows (the item tip).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FakeClock.h"
#include "core/LayerManager.h"
#include "core/Time.h"
#include "data/ActivityModel.h"
#include "data/template/EconomyTemplates.h"
#include "net/protocol/ActivityHandler.h"
#include "platform/Log.h"
#include "platform/TouchInjector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/SentRequests.h"
#include "support/TestWorld.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/shell/GuideManager.h"
#include "ui/store/ActivityModule.h"
#include "ui/store/ActivityTab.h"

namespace zarn::test {

// Puts the real window on a test world, hands it replies through the handler's static entry
// points, and reads back both its widgets and the requests it sent. A test opens the window, lets
// a list or info reply arrive, then checks nodes by dotted path and takes ids off the wire; each
// take removes what it returns. The item and officer tables are singletons, so SetUp rebuilds them
// and TearDown drops them, while the clock, world, models and recorder are members and start anew
// with each test.
class ActivityWindowTest : public testing::Test {
protected:
  static constexpr int kCrate = 501;    // an item with a row
  static constexpr int kOfficer = 301;  // an officer with a row

  void SetUp() override {
    ui.install({module::kItemTips});
    // Destroy before Init gives the test a new table even if something earlier in the process had
    // made one.
    ItemTemplate::Destroy();
    ItemTemplate::Init();
    ItemTemplate crate;
    crate.id = kCrate;
    crate.name = "Crate";
    ItemTemplate::Instance()->add(crate);
    PetTemplate::Destroy();
    PetTemplate::Init();
    PetTemplate officer;
    officer.id = kOfficer;
    PetTemplate::Instance()->add(officer);
  }
  void TearDown() override {
    ui.reset();
    ItemTemplate::Destroy();
    PetTemplate::Destroy();
  }

  // An empty name becomes "Activity 7" for id 7, so an activity without a name cannot be built
  // here.
  static ActivityInfoData activity(int id, bool badge = false, const std::string& name = "") {
    ActivityInfoData a;
    a.activityId = id;
    a.name = name.empty() ? "Activity " + std::to_string(id) : name;
    a.iconKey = std::to_string(id);
    a.badge = badge;
    return a;
  }
  static RewardBonusInfoData reward(int kind, int id, int count = 1) {
    RewardBonusInfoData r;
    // Narrowed to eight bits: a kind of 256 would arrive as 0.
    r.kind = static_cast<uint8_t>(kind);
    r.id = id;
    r.count = count;
    return r;
  }
  static RewardDestInfoData goal(int id, int state, std::vector<RewardBonusInfoData> rewards = {},
                                 const std::string& title = "") {
    RewardDestInfoData g;
    g.destId = id;
    g.destState = state;
    g.destTitle = title.empty() ? "Goal " + std::to_string(id) : title;
    g.bonusList = std::move(rewards);
    return g;
  }

  // Opens window 89 on the panel layer as the HUD does; its list request is
  // read off the wire.
  ActivityModule* openWindow() {
    world.modules->showModuleInLayer(module::kActivity, LayerManager::PanelLayer());
    return world.modules->getModule<ActivityModule>(module::kActivity);
  }
  ActivityModule* window() { return world.modules->getModule<ActivityModule>(module::kActivity); }
  // The window on the page of the type, its list request read.
  template <typename Page>
  Page* openOn(int type, std::vector<ActivityInfoData> list = {}) {
    openWindow();
    if (list.empty()) list = {activity(type, true)};
    // Set before the list arrives, so the wanted type is in place when the window handles the
    // list.
    activities.m_showTab = type;
    listArrives(list);
    // The ids are dropped on purpose: the test's next read then starts after the requests of the
    // opening.
    sentIds(1);
    return page<Page>(type);
  }
  template <typename Grid>
  static plat::Node* row(Grid* grid, std::size_t i) {
    return grid && i < grid->getItems().size() ? grid->getItems()[i]->getNode() : nullptr;
  }
  static void listArrives(const std::vector<ActivityInfoData>& list) { ActivityHandler::GC_ACTIVITY_LIST(list); }
  static void infoArrives(int type, const std::vector<RewardDestInfoData>& goals, int secondsLeft = 3600) {
    ActivityHandler::GC_ACTIVITY_INFO(type, "t1", "t2", "from", "to", secondsLeft, goals);
  }
  template <typename Page>
  Page* page(int type) {
    // Null when the window is gone, when it has no such page, or when the page is of another class
    // than Page.
    ActivityModule* w = window();
    return w ? dynamic_cast<Page*>(w->getPage(type)) : nullptr;
  }

  static std::string text(plat::Node* root, const std::string& path) {
    // A missing node fails the three casts and ends in the marker text, so a failed comparison
    // names the path instead of crashing.
    plat::Node* node = DisplayUtil::FindChildByName(root, path);
    if (auto* label = dynamic_cast<plat::ui::Text*>(node)) return label->getString();
    if (auto* font = dynamic_cast<plat::ui::TextBMFont*>(node)) return font->getString();
    if (auto* button = dynamic_cast<plat::ui::Button*>(node)) return button->getTitleText();
    return "<no text " + path + ">";
  }
  // A missing node counts as hidden, so a false result alone does not prove that the path exists;
  // missedPaths() tells the two apart.
  static bool visible(plat::Node* root, const std::string& path) {
    plat::Node* node = DisplayUtil::FindChildByName(root, path);
    return node && node->isVisible();
  }
  static bool enabled(plat::Node* root, const std::string& path) {
    auto* button = DisplayUtil::FindChildAs<plat::ui::Button>(root, path);
    return button && button->isEnabled();
  }
  static bool tapIn(plat::Node* root, const std::string& path) { return plat::ui::tapWidget(root, path); }
  // Each request as "id" or "id:body hex".
  std::vector<short> sentIds(std::size_t atLeast = 0) { return wire.takeIds(atLeast); }
  std::vector<std::string> sent(std::size_t atLeast = 0) {
    std::vector<std::string> out;
    // A request 3888 with two zero bytes reads "3888:00 00"; one without a body is the bare id.
    for (const loopback::Frame& f : wire.take(atLeast)) {
      out.push_back(std::to_string(f.id) +
                    (f.body.empty() ? "" : ":" + hexOf(reinterpret_cast<const char*>(f.body.data()), f.body.size())));
    }
    return out;
  }
  std::vector<std::string> missedPaths() const {
    std::vector<std::string> missed;
    for (const std::string& line : log.lines())
      if (line.find(DisplayUtil::kMissedPathLog) != std::string::npos) missed.push_back(line);
    return missed;
  }
  bool veilOpen() const {
    // A module that exists but hangs on no parent counts as closed.
    BaseUIModule* veil = world.modules->getModule(module::kNetRequest);
    return veil && veil->getParent();
  }

  // Members are built in this order and destroyed in reverse: the clock exists before the world
  // and outlasts it, while the wire, models, recorder and log are gone before the world is.
  FakeClock clock;
  Time time;
  TestWorld world{TestWorld::kConfig | TestWorld::kResources | TestWorld::kWindows | TestWorld::kLayers |
                  TestWorld::kProcesses | TestWorld::kBus | TestWorld::kLang | TestWorld::kAudio};
  SentRequests wire;
  ActivityModel activities;
  GuideManager guide;
  UiRecorder ui;
  plat::LogCapture log;
};

}  // namespace zarn::test
