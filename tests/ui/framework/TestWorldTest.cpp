// A window's test in the shared world: register it, open it by type, tap by
// path, read back what the player was shown.
#include <gtest/gtest.h>

#include "net/protocol/CommonHandler.h"
#include "support/TestWorld.h"
#include "ui/framework/BaseCommonPanelModule.h"

namespace zarn {
namespace {

// Opens windows in the shared test world, which is built from flags naming the parts a test needs.
// A window type is registered with a builder, shown, and tapped by node path once a frame has
// ended. The recorder lists the notices and questions raised by message handlers as strings, and
// keeps the yes callback so that a test can answer.
class ResDetailPanel : public BaseCommonPanelModule {
public:
  ResDetailPanel() : BaseCommonPanelModule(110) {}
};

TEST(TestWorldTest, AWindowOpensByTypeAndATapByPathClosesIt) {
  test::TestWorld world(test::TestWorld::kWindows | test::TestWorld::kLayers | test::TestWorld::kBus |
                        test::TestWorld::kAudio);
  world.modules->setBuilder(110, &plat::createAndInit<ResDetailPanel>);
  ASSERT_NE(world.modules->showModule(110), nullptr);
  test::TestWorld::endFrame();
  EXPECT_TRUE(world.tap(110, "btn_close"));
  // The window is gone right after the tap, with no further endFrame() call here.
  EXPECT_EQ(world.modules->getModule(110), nullptr);
}

TEST(TestWorldTest, TheRecorderSeesTheRealDialogAndPressesItsButtons) {
  test::TestWorld world(test::TestWorld::kWindows | test::TestWorld::kLayers);
  test::UiRecorder ui;
  ui.install();
  CommonHandler::GC_SYSTEM_MESSAGE("first", 0, 0);
  CommonHandler::GC_SHOW_DLG("queue full", 4);
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"notice|first", "ask|tip_title|queue full|tip_title|confirm|cancel"}));
  ASSERT_TRUE(ui.onYes);
  ui.onYes();
  EXPECT_EQ(ui.calls.back(), "queue|3");
  ASSERT_NE(world.modules->getModule(module::kQueueList), nullptr);
  EXPECT_EQ(world.modules->getModule(module::kQueueList)->getParent(), LayerManager::ModuleLayer());
}

}  // namespace
}  // namespace zarn
