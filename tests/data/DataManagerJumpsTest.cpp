// The data manager fills the jump tables once the configuration tables are in.
#include <gtest/gtest.h>

#include <memory>

#include "core/ResManager.h"
#include "data/DataManager.h"
#include "platform/Log.h"
#include "support/ScratchFolders.h"
#include "ui/framework/JumpUtil.h"

namespace zarn {
namespace {

class DataManagerJumpsTest : public test::ScratchFolderTest {
protected:
  plat::LogCapture m_log;  // no script state: the tables only log
  ResManager m_res;
};

TEST_F(DataManagerJumpsTest, InitFillsTheJumpAndArrowTables) {
  auto data = std::make_unique<DataManager>();
  data->init();
  EXPECT_EQ(JumpUtil::funcMap().size(), 41u);
  EXPECT_EQ(JumpUtil::arrowMap().size(), 16u);
  EXPECT_EQ(JumpUtil::funcMap().count(26), 1u);
}

}  // namespace
}  // namespace zarn
