// The data manager makes the upgrade checks with the other models, clears
// them on a dropped connection and drops them with the rest.
#include <gtest/gtest.h>

#include <memory>

#include "core/ResManager.h"
#include "data/DataManager.h"
#include "data/TechModel.h"
#include "data/UpCheckModel.h"
#include "data/upcheck/TechUpData.h"
#include "platform/Log.h"
#include "support/ScratchFolders.h"

namespace zarn {
namespace {

class UpCheckDataManagerTest : public test::ScratchFolderTest {
protected:
  plat::LogCapture m_log;  // no script state: the tables only log
  ResManager m_res;
};

TEST_F(UpCheckDataManagerTest, TheChecksComeWithTheModelsAndAreClearedLast) {
  auto data = std::make_unique<DataManager>();
  EXPECT_EQ(UpCheckModel::Instance(), nullptr);
  data->init();
  UpCheckModel* checks = UpCheckModel::Instance();
  ASSERT_NE(checks, nullptr);

  TechInfoData tech;
  tech.techType = 5;
  TechModel::Instance()->updateTechData(tech);
  ASSERT_TRUE(checks->addUpData(std::make_unique<TechUpData>(TechModel::Instance()->getPetDataById(5))));
  ASSERT_FALSE(checks->getBuildingListeners().empty());

  // The technology record goes first; the candidate only kept its type.
  data->reset();
  EXPECT_TRUE(checks->getTechUpDatas().empty());
  EXPECT_TRUE(checks->getBuildingListeners().empty());

  data.reset();
  EXPECT_EQ(UpCheckModel::Instance(), nullptr);
}

}  // namespace
}  // namespace zarn
