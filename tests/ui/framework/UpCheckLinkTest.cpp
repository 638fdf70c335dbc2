// Entering the scene builds the upgrade marks once the window registry and
// the upgrade checks exist.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "core/ResponderManager.h"
#include "data/UpCheckModel.h"
#include "ui/framework/ModuleManager.h"

namespace zarn {
namespace {

class MarkCounter : public IResponder {
public:
  void listResponder() override { m_responderIds = {kEventCountChanged}; }
  void handleResponder(int, ...) override { ++built; }
  int built = 0;
};

class UpCheckLinkTest : public test::UiTest {};

TEST_F(UpCheckLinkTest, EnteringTheSceneBuildsTheUpgradeChecks) {
  ModuleManager::enterScene();  // no upgrade checks yet: nothing

  UpCheckModel checks;
  MarkCounter marks;
  ResponderManager::add(&marks);
  ModuleManager::enterScene();
  EXPECT_EQ(marks.built, 1);
  ResponderManager::remove(&marks);
}

}  // namespace
}  // namespace zarn
