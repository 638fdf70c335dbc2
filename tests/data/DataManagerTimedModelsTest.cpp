// The quest, activity and login-box models as the data manager holds them.
#include <gtest/gtest.h>

#include <memory>

#include "core/ResManager.h"
#include "data/ActivityModel.h"
#include "data/CLoginModel.h"
#include "data/DataManager.h"
#include "data/QuestModel.h"
#include "platform/Log.h"
#include "support/ScratchFolders.h"

namespace zarn {
namespace {

// Checks that the quest, activity and login-box models are made by init(), emptied by the
// manager's reset() and gone once the manager is destroyed. The test puts one entry into the list
// of each model, so an empty list afterwards can only come from the reset.
class DataManagerTimedModelsTest : public test::ScratchFolderTest {
protected:
  plat::LogCapture m_log;
  ResManager m_res;
};

TEST_F(DataManagerTimedModelsTest, MadeAtInitClearedOnResetGoneWithTheManager) {
  auto data = std::make_unique<DataManager>();
  data->init();
  ASSERT_NE(QuestModel::Instance(), nullptr);
  ASSERT_NE(ActivityModel::Instance(), nullptr);
  ASSERT_NE(CLoginModel::Instance(), nullptr);

  // One default entry is enough, since only the size of the list matters.
  QuestModel::Instance()->saveDailyQuestList(std::vector<DailyQuestData>(1));
  ActivityModel::Instance()->saveActivityList(std::vector<ActivityInfoData>(1));
  ActivityModel::Instance()->signDays = 2;
  CLoginModel::Instance()->saveCLoginBoxLogs({"line"});

  data->reset();
  EXPECT_TRUE(QuestModel::Instance()->getDailyQuestList().empty());
  EXPECT_TRUE(ActivityModel::Instance()->getActivityList().empty());
  // The count goes back to -1, not to 0, so 0 remains a value of its own.
  EXPECT_EQ(ActivityModel::Instance()->signDays, -1);
  EXPECT_TRUE(CLoginModel::Instance()->getCLoginBoxLogs().empty());

  // Destroys the manager, where the call above only cleared its models.
  data.reset();
  EXPECT_EQ(QuestModel::Instance(), nullptr);
  EXPECT_EQ(ActivityModel::Instance(), nullptr);
  EXPECT_EQ(CLoginModel::Instance(), nullptr);
}

}  // namespace
}  // namespace zarn
