// The world the tutorial tests run in: the model world (clock, bus, texts,
// tables from Lua rows, the wire) with the window registry, the tutorial
// model and manager, a small faction table of steps and help topics, fake
// windows of any type made from dotted paths, and a finger.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/Events.h"
#include "core/LayerManager.h"
#include "data/BuildingModel.h"
#include "data/GuideModel.h"
#include "data/ModelFixture.h"
#include "data/PlayerModel.h"
#include "platform/Node.h"
#include "platform/TouchInjector.h"
#include "platform/ui/Button.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/shell/GuideManager.h"
#include "ui/shell/NGuideModule.h"

namespace zarn::test {

// A window of any type whose content holds a button at each dotted path
// (parents made as plain nodes), 100 x 60 at (x, y) in the window.
class FakeWindow : public BaseUIModule {
public:
  // Where the paths start: the content root, the background or the window.
  enum Place { kInContent, kInBackground, kInWindow };
  FakeWindow(ModuleType type, std::vector<std::string> paths, Place place = kInContent)
      : BaseUIModule(type), m_paths(std::move(paths)), m_place(place) {}
  // Builds the tree from the stored paths, and only after the base class has set itself up. Each
  // path is walked from the root down, and nodes that are missing on the way are added.
  bool init() override {
    if (!BaseUIModule::init()) return false;
    plat::Node* root = this;
    // With kInWindow the paths hang from the window itself and neither root member is set here.
    // Otherwise one new node becomes the content or background root, which is where getContentNode
    // and getBgNode are expected to look.
    if (m_place != kInWindow) {
      root = plat::Node::create();
      addChild(root);
      (m_place == kInBackground ? m_pBgNode : m_pContentNode) = root;
    }
    // Moves down by 100 for each button made, so buttons 60 high never overlap and a tap on one
    // can't hit another: "btn_get" lands at 900 and "btn_other" at 800.
    float y = 900;
    for (const std::string& path : m_paths) {
      plat::Node* parent = root;
      std::stringstream parts(path);
      std::string name;
      std::vector<std::string> names;
      while (std::getline(parts, name, '.')) names.push_back(name);
      for (std::size_t i = 0; i < names.size(); ++i) {
        // An existing child is reused, so "a.b" and "a.c" share one "a", and a repeated path adds
        // nothing.
        plat::Node* child = parent->getChildByName(names[i]);
        if (!child) {
          // Only the last name of a path becomes a button. For "a.b", "a" is a plain node and "b"
          // can be clicked.
          if (i + 1 == names.size()) {
            auto* button = plat::ui::Button::create();
            button->setContentSize(plat::Size(100, 60));
            button->setPosition(plat::Vec2(300, y));
            // Records the whole dotted path, which tells apart buttons with the same last name.
            // The path is copied into the listener, as the loop variable is only a reference.
            button->addClickEventListener([this, path](plat::Ref*) { clicks.push_back(path); });
            child = button;
            y -= 100;
          } else {
            child = plat::Node::create();
          }
          child->setName(names[i]);
          parent->addChild(child);
        }
        parent = child;
      }
    }
    return true;
  }
  void listResponder() override { m_responderIds.clear(); }
  void handleResponder(int, ...) override {}
  void show() override {}
  // Detaches at once, so the exit callbacks of the widgets inside run during this call and not at
  // the end of the frame.
  void remove() override { removeFromParent(); }

  std::vector<std::string> clicks;

private:
  std::vector<std::string> m_paths;
  Place m_place;
};

// One step row of faction 1's table, as Lua.
inline std::string guideStep(int id, int type, int next, int reverse, const std::string& targetA,
                             const std::string& text = "", int paramA = 0, int paramB = 0, int autoPass = 0) {
  // Values are pasted in as Lua source, so text gets its own quotes here and must not contain a
  // quote itself. The name "Ada" and the arrow shift of 10 are the same in every row, and the
  // overlay tests expect both.
  return row<GuideConfigTemplateTM>({{"id", std::to_string(id)},
                                     {"guildType", std::to_string(type)},
                                     {"nextStepId", std::to_string(next)},
                                     {"reverseStepId", std::to_string(reverse)},
                                     {"targetA", "\"" + targetA + "\""},
                                     {"text", "\"" + text + "\""},
                                     {"paramA", std::to_string(paramA)},
                                     {"paramB", std::to_string(paramB)},
                                     {"autoPass", std::to_string(autoPass)},
                                     {"guideGirlName", "\"Ada\""},
                                     {"arrowDirection", "1"},
                                     {"arrowFixPosX", "10"}});
}

class GuideTest : public ModelTest {
protected:
  // The steps' target: finder 40 is the soldier detail's content "btn_get".
  static constexpr ModuleType kTargetWindow = module::kSoldierDetail;

  // Sets up from the bottom: texts before the language table is initialised, then the window
  // registry, the step tables and the player, and the manager last.
  void SetUp() override {
    ModelTest::SetUp();
    ASSERT_TRUE(run(R"(
      Lang.guide_skip_tip = "skip in %d"
      Lang.tip_jump_this_guide = "skip step?"
      Lang.tip_jump_this_guide_1 = "skip all?"
      Lang.tip_title = "Notice"
      Lang.confirm = "OK"
      Lang.cancel = "Cancel"
    )"));
    m_lang.init();
    m_windows = std::make_unique<ModuleManager>();
    m_ui.install({module::kQuest});
    // The first line runs 1001, 1002, 1003. The fourth argument is the step to resume at: 1002
    // goes back to 1001, while 1003 names 9999, which has no row. In the other chains paramA is
    // what the trigger's value is held against, for instance 40 for step 3001; 2001 uses paramB
    // too, for the level.
    loadTables<GuideConfigTemplateTM, GuideConfigTemplateZX, GuideConfigTemplateSL, HelpSpecialFuncTemplate>({
        table<GuideConfigTemplateTM>({
            guideStep(1001, 1, 1002, 1001, "", "Welcome", 0, 0, 1),
            guideStep(1002, 1, 1003, 1001, "40", "Press it"),
            guideStep(1003, 1, 0, 9999, "40"),
            guideStep(1099, 5, 0, 1099, "", "Help is on the HUD", 1002),
            guideStep(2001, 2, 2002, 2001, "40", "", 2, 5),
            guideStep(2002, 2, 0, 2001, ""),
            guideStep(3001, 3, 0, 3001, "", "", 40),
            guideStep(4001, 4, 0, 4001, "", "", 12),
            guideStep(4002, 4, 0, 4002, "", "", 5),
            guideStep(6001, 6, 0, 6001, "", "", 77),
            guideStep(7001, 7, 0, 7001, "", "", 88),
        }),
        table<GuideConfigTemplateZX>({}),
        table<GuideConfigTemplateSL>({}),
        table<HelpSpecialFuncTemplate>({row<HelpSpecialFuncTemplate>(
            {{"id", "4"}, {"desc", "\"Honor short\""}, {"jump1", "\"25\""}, {"jump3", "\"15\""}})}),
    });
    HumanInfoData human;
    // Alliance 1 selects the only step table that has rows; the other two are loaded empty.
    human.allianceId = 1;
    human.name = "Harlan";
    m_player.setHuman(human);
    m_guide.init();
    ResponderManager::add(&m_guideEvents);
    // Drops whatever the set-up sent, so a test sees only its own messages.
    m_sent.take();
  }
  // The manager lets go of its overlay while the world still stands, and the log leaves the bus
  // before it is destroyed. The registry goes last, after the base class has cleaned up.
  void TearDown() override {
    m_guide.reset();
    ResponderManager::remove(&m_guideEvents);
    ModelTest::TearDown();
    m_windows.reset();
  }

  // The stored progress arrived (as the Human family delivers it).
  void deliverProgress(const std::string& text) {
    // The model must hold the progress before the event goes out, because listeners read it from
    // there.
    m_model.loadData(text);
    ResponderManager::dispatch<kEventLoadNewbieGuideData>();
  }
  // The order matters: tryToGuide puts up the waiting overlay, and the progress event then turns
  // it into a step or closes it.
  void start(const std::string& progress) {
    m_guide.tryToGuide();
    deliverProgress(progress);
  }
  NGuideModule* overlay() const { return m_guide.getNGuideModule(); }
  // Gives 0 when there is no overlay, so a step can be compared without a null check.
  int stepOnScreen() const { return overlay() ? overlay()->getGuideConfig().id : 0; }
  // Every frame lasts exactly one overlay tick, so the count is a number of ticks and not of
  // seconds.
  void ticks(int count) { m_testWorld.frames(count, NGuideModule::kTick); }

  FakeWindow* openFake(ModuleType type, std::vector<std::string> paths,
                       FakeWindow::Place place = FakeWindow::kInContent) {
    // The builder stays in the registry after this call returns, so it takes copies of the paths
    // and the place.
    m_windows->setBuilder(type, [type, paths, place]() -> BaseUIModule* {
      auto* window = new FakeWindow(type, paths, place);
      if (!window->init()) {
        // Deleted directly, since the window has not been handed to the autorelease pool at this
        // point.
        delete window;
        return nullptr;
      }
      window->autorelease();
      return window;
    });
    return dynamic_cast<FakeWindow*>(m_windows->showModule(type));
  }
  // Taps the screen at the node's centre and does not call the node, so an overlay lying above
  // gets the touch first and can swallow it.
  static void tapAt(plat::Node* node) { plat::TouchInjector().tap(plat::ui::worldCentre(node)); }
  static void tapAt(const plat::Vec2& point) { plat::TouchInjector().tap(point); }
  // The events the log heard of that id.
  std::size_t heard(int id) const { return m_guideEvents.count(id); }
  std::vector<std::string> saves() { return sentGuideSaves(); }

  // Held by pointer so that SetUp and TearDown decide when the registry is made and destroyed.
  std::unique_ptr<ModuleManager> m_windows;
  PlayerModel m_player;
  BuildingModel m_buildings;
  GuideModel m_model;
  GuideManager m_guide;
  ShownLines m_asks{m_ui, "ask|"};
  // Only these two ids are recorded; heard() gives 0 for any other.
  EventLog m_guideEvents{{kEventTutorialNotResumed, kEventType1GuideFinished}, {}};
};

}  // namespace zarn::test
