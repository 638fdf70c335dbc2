// The tutorial's finder table against the sample layouts: every path a
// finder names below a window that the registry can build at this time
// exists in that window's layout, opened as the game opens it. A window
// that lands later is checked from then on.
#include <gtest/gtest.h>

#include <string>

#include "core/LayerManager.h"
#include "core/StringUtil.h"
#include "platform/Ref.h"
#include "support/TestWorld.h"
#include "ui/city/airforce/AirForceResearchConfirmModule.h"
#include "ui/city/army/ArmyModule.h"
#include "ui/city/army/PetManagerModule.h"
#include "ui/city/building/BuildingBaseModule.h"
#include "ui/city/soldier/AccessoryBlueprintModule.h"
#include "ui/city/soldier/SoldierManagerModule.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/shell/GuideManager.h"
#include "ui/shell/MainFaceModule.h"

namespace zarn {
namespace {

using Where = GuideFinder::Where;

// The fixture never starts a step: m_guide serves only for its finder table and for runFinder, so
// no overlay lies over the windows opened here.
class GuideFinderPathTest : public test::WorldTest {
protected:
  GuideFinderPathTest()
      : WorldTest(test::TestWorld::kConfig | test::TestWorld::kWindows | test::TestWorld::kLayers |
                  test::TestWorld::kProcesses | test::TestWorld::kBus | test::TestWorld::kLang |
                  test::TestWorld::kAudio) {}

  // Building types, both ends of the range included, go through the building call, and all other
  // types go to the module layer. The result can be null, so each caller asserts on it before use.
  BaseUIModule* open(ModuleType type) {
    if (type >= module::kFirstBuilding && type <= module::kLastBuilding)
      return m_modules->showBuildingModule(type, 1, 1);
    return m_modules->showModuleInLayer(type, LayerManager::ModuleLayer());
  }

  GuideManager m_guide;
};

TEST_F(GuideFinderPathTest, EveryPathOfARegisteredWindowIsInItsLayout) {
  m_guide.init();
  // The main face is shown once, before the walk, because every HUD row is looked up in this same
  // instance.
  BaseUIModule* hud = m_modules->showMainFace();
  ASSERT_NE(hud, nullptr);
  auto* face = dynamic_cast<MainFaceModule*>(hud);
  ASSERT_NE(face, nullptr);
  // Counts the rows whose path was really looked up. Skipped rows don't count, which is what gives
  // the floor at the end its meaning.
  int checked = 0;
  for (const auto& [id, finder] : m_guide.finders()) {
    SCOPED_TRACE("finder " + std::to_string(id) + ", " + finder.path);
    if (finder.where == Where::kHudBottom || finder.where == Where::kHudTop) {
      plat::Node* root = finder.where == Where::kHudTop ? face->getTopNode() : face->getBottomNode();
      EXPECT_NE(DisplayUtil::FindChildByName(root, finder.path), nullptr);
      ++checked;
      continue;
    }
    if (finder.where != Where::kContent && finder.where != Where::kBackground && finder.where != Where::kWindow)
      continue;
    // Asked before the window is opened, since the ASSERT below ends the whole walk and not just
    // this row.
    if (finder.type == module::kNone || !m_modules->hasBuilder(finder.type)) continue;
    if (finder.type == module::kAccessoryBlueprint) {
      // Its layout comes with its unit's kind; the fallback holds every path.
      plat::Node* layout = DisplayUtil::LoadLayout(StringUtil::Format(AccessoryBlueprintModule::kBlueprintFormat, 1, 1));
      ASSERT_NE(layout, nullptr);
      // The layout is loaded on its own and gets no parent here, so the guard holds it while it is
      // searched.
      plat::RefGuard keep(layout);
      EXPECT_NE(DisplayUtil::FindChildByName(layout, finder.path), nullptr) << "in the blueprint's fallback layout";
      ++checked;
      continue;
    }
    BaseUIModule* window = open(finder.type);
    ASSERT_NE(window, nullptr) << "type " << finder.type;
    plat::RefGuard keep(window);
    // Each kind of row has its own root: the content node, the background node or the window
    // itself. The last branch can only be kWindow, as the filter above lets just these three
    // through.
    plat::Node* target = finder.where == Where::kContent      ? window->getContentNode(finder.path)
                         : finder.where == Where::kBackground ? window->getBgNode(finder.path)
                                                              : DisplayUtil::FindChildByName(window, finder.path);
    EXPECT_NE(target, nullptr) << "in the layout of window " << finder.type;
    // Closed before the next row, so that windows don't pile up over the walk. The guard outlives
    // both the removal and the frame that follows.
    window->remove();
    m_testWorld.frames(1);
    ++checked;
  }
  // Without this floor a table whose rows were all skipped would pass with nothing checked.
  EXPECT_GE(checked, 15);
}

// Rows that go through a window's own lookups point at what it returns.
TEST_F(GuideFinderPathTest, TheArmyWindowsRowsPointAtItsFormationButtons) {
  m_guide.init();
  auto* army = dynamic_cast<ArmyModule*>(open(module::kArmy));
  ASSERT_NE(army, nullptr);
  plat::RefGuard keep(army);
  // The index 2 given to the getters is also the first argument of runFinder below, so both sides
  // ask for the same slot. Nodes are compared by identity, and a button of the same name elsewhere
  // would not do.
  for (const auto& [finderId, expected] : {std::pair<int, plat::Node*>{18, army->getBtnArmy(2)},
                                           std::pair<int, plat::Node*>{19, army->getBtnPet(2)}}) {
    ASSERT_NE(expected, nullptr) << finderId;
    bool ready = false;
    EXPECT_EQ(GuideManager::runFinder(*m_guide.getFinder(finderId), ready, 2, 0), expected) << finderId;
    EXPECT_TRUE(ready) << finderId;
  }
  army->remove();
}

// Rows into the layout a window holds below its frame: the research
// confirmation's content, the officer and soldier managers' panels.
TEST_F(GuideFinderPathTest, PanelRowsPointIntoTheirWindowsLayoutAndWaitWhileItIsClosed) {
  m_guide.init();
  // Picks the node that holds the window's panel by the window's class. A manager whose panel or
  // tab is not there yet gives null instead of being dereferenced, and so does a window of any
  // other class.
  const auto panelOf = [](BaseUIModule* window) -> plat::Node* {
    if (auto* confirm = dynamic_cast<AirForceResearchConfirmModule*>(window)) return confirm->getContent();
    if (auto* officers = dynamic_cast<PetManagerModule*>(window))
      return officers->getUi() ? officers->getUi()->getLayout() : nullptr;
    if (auto* soldiers = dynamic_cast<SoldierManagerModule*>(window))
      return soldiers->getTab() ? soldiers->getTab()->getLayout() : nullptr;
    return nullptr;
  };
  // Two window types appear twice in a row. The second row of a pair again expects a closed
  // window, so each pass has to close what it opened.
  const std::pair<int, ModuleType> rows[] = {{54, module::kAirForceResearchConfirm},
                                             {89, module::kAirForceResearchConfirm},
                                             {80, module::kPetManager},
                                             {97, module::kPetManager},
                                             {83, module::kSoldierManager}};
  for (const auto& [finderId, type] : rows) {
    SCOPED_TRACE("finder " + std::to_string(finderId));
    const GuideFinder* finder = m_guide.getFinder(finderId);
    ASSERT_NE(finder, nullptr);
    // Starts at true, so the false expected below must have been written by runFinder.
    bool ready = true;
    EXPECT_EQ(GuideManager::runFinder(*finder, ready, 0, 0), nullptr);
    EXPECT_FALSE(ready) << "closed: nothing to point at";
    BaseUIModule* window = open(type);
    ASSERT_NE(window, nullptr);
    plat::RefGuard keep(window);
    // The expected node is found through the panel getters and not through the finder, so the two
    // routes have to agree on one node.
    plat::Node* expected = DisplayUtil::FindChildByName(panelOf(window), finder->path);
    ASSERT_NE(expected, nullptr) << "in the layout of window " << type;
    EXPECT_EQ(GuideManager::runFinder(*finder, ready, 0, 0), expected);
    EXPECT_TRUE(ready);
    window->remove();
    m_testWorld.frames(1);
  }
}

}  // namespace
}  // namespace zarn
