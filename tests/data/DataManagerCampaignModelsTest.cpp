// The campaign models live with the data manager and have no reset: a
// dropped connection keeps their content for the next login to replace.
#include <gtest/gtest.h>

#include <memory>

#include "core/ResManager.h"
#include "data/DataManager.h"
#include "data/ExpeditionModel.h"
#include "data/MissionModel.h"
#include "platform/Log.h"
#include "support/ScratchFolders.h"

namespace zarn {
namespace {

class DataManagerCampaignModelsTest : public test::ScratchFolderTest {
protected:
  plat::LogCapture m_log;
  ResManager m_res;
};

TEST_F(DataManagerCampaignModelsTest, MadeAtInitKeptOverResetGoneWithTheManager) {
  auto data = std::make_unique<DataManager>();
  data->init();
  ASSERT_NE(MissionModel::Instance(), nullptr);
  ASSERT_NE(ExpeditionModel::Instance(), nullptr);

  MapSimpleInfoData map;
  map.mapId = 4;
  MissionModel::Instance()->saveMissionMapList({map});
  ExpeditionModel::Instance()->saveShopInfo({ExpeditionShopItemInfoData()});

  data->reset();
  EXPECT_NE(MissionModel::Instance()->getMapSimpleInfoData(4), nullptr);
  EXPECT_EQ(ExpeditionModel::Instance()->getShopDatas().size(), 1u);

  data.reset();
  EXPECT_EQ(MissionModel::Instance(), nullptr);
  EXPECT_EQ(ExpeditionModel::Instance(), nullptr);
}

}  // namespace
}  // namespace zarn
