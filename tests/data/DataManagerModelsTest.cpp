// The data manager's models: made at start-up, cleared on a dropped
// connection, gone with the manager.
#include <gtest/gtest.h>

#include <memory>

#include "core/ResManager.h"
#include "data/BuildingModel.h"
#include "data/DataManager.h"
#include "data/GameFuncModel.h"
#include "data/GuideModel.h"
#include "data/PlayerModel.h"
#include "platform/Log.h"
#include "support/ScratchFolders.h"

namespace zarn {
namespace {

// Follows the player, building, guide and function models through the life of the data manager.
// The test fills them after init(), calls the manager's reset() to see what is dropped, then
// destroys the manager and expects the instances to be gone.
class DataManagerModelsTest : public test::ScratchFolderTest {
protected:
  plat::LogCapture m_log;  // no script state: the tables only log
  ResManager m_res;
};

TEST_F(DataManagerModelsTest, InitMakesTheModelsAndResetClearsThePerPlayerOnes) {
  auto data = std::make_unique<DataManager>();
  // Making the manager is not enough; the player model appears with init().
  EXPECT_EQ(PlayerModel::Instance(), nullptr);
  data->init();
  ASSERT_NE(PlayerModel::Instance(), nullptr);
  ASSERT_NE(BuildingModel::Instance(), nullptr);
  ASSERT_NE(GuideModel::Instance(), nullptr);
  ASSERT_NE(GameFuncModel::Instance(), nullptr);

  HumanInfoData human;
  human.name = "Rex";
  PlayerModel::Instance()->setHuman(human);
  BuildingInfoData hq;
  hq.buildingType = 1;
  BuildingModel::Instance()->saveBuildingDatas({hq});
  GuideModel::Instance()->finishedGuideIds = {1001};
  GuideModel::Instance()->isGuideStarted = true;
  KeyValuePairIntBoolData on;
  on.key = 1006;
  on.value = true;
  GameFuncModel::Instance()->saveServerFuncIds({on});

  data->reset();
  // The reset takes back the ready mark but not the record: the name "Rex" can still be read, so
  // code that needs current data has to ask isHumanDataReady() first.
  EXPECT_FALSE(PlayerModel::Instance()->isHumanDataReady());
  EXPECT_EQ(PlayerModel::Instance()->getHuman().name, "Rex");
  // Here the content goes together with the mark, so building 1 is no longer found.
  EXPECT_FALSE(BuildingModel::Instance()->isDataReady());
  EXPECT_EQ(BuildingModel::Instance()->getBuildingData(1), nullptr);
  EXPECT_TRUE(GuideModel::Instance()->finishedGuideIds.empty());
  EXPECT_FALSE(GuideModel::Instance()->isGuideStarted);
  // Not reset: the next login's switch list replaces it.
  EXPECT_TRUE(GameFuncModel::Instance()->isServerFuncOpened(1006));

  // This destroys the manager, unlike the arrow call above.
  data.reset();
  EXPECT_EQ(PlayerModel::Instance(), nullptr);
  EXPECT_EQ(BuildingModel::Instance(), nullptr);
  EXPECT_EQ(GuideModel::Instance(), nullptr);
  EXPECT_EQ(GameFuncModel::Instance(), nullptr);
}

}  // namespace
}  // namespace zarn
