// The guild and store models come and go with the data manager; only the
// guild model is cleared on a dropped connection.
#include <gtest/gtest.h>

#include <memory>

#include "core/ResManager.h"
#include "data/ChargeModel.h"
#include "data/DataManager.h"
#include "data/GuildModel.h"
#include "data/ShopModel.h"
#include "data/VipModel.h"
#include "platform/Log.h"
#include "support/ScratchFolders.h"

namespace zarn {
namespace {

// Checks which guild and store content survives a reset of the data manager and that the models
// end with it. The one test makes the models through init(), fills the guild, shop and charge
// models, resets the manager and then destroys it.
class DataManagerGuildModelsTest : public test::ScratchFolderTest {
protected:
  plat::LogCapture m_log;
  ResManager m_res;
};

TEST_F(DataManagerGuildModelsTest, MadeAtInitAndOnlyTheGuildIsReset) {
  // Held by pointer so that the manager can be destroyed inside the test.
  auto data = std::make_unique<DataManager>();
  data->init();
  ASSERT_NE(GuildModel::Instance(), nullptr);
  ASSERT_NE(ShopModel::Instance(), nullptr);
  ASSERT_NE(VipModel::Instance(), nullptr);
  ASSERT_NE(ChargeModel::Instance(), nullptr);

  GuildModel::Instance()->rightsMask = 3;
  GuildModel::Instance()->addApplyGuild("Iron");
  ShopMallItemListData item;
  item.id = 1;
  ShopModel::Instance()->saveShopItems({item});
  ChargeModel::Instance()->saveFirstChargeBonus(2, 0, 0);

  // The arrow calls the manager's own reset(), which keeps the models alive.
  data->reset();
  EXPECT_EQ(GuildModel::Instance()->rightsMask, 0);
  EXPECT_FALSE(GuildModel::Instance()->isInApplyList("Iron"));
  EXPECT_NE(ShopModel::Instance()->getShopItem(1), nullptr);
  EXPECT_EQ(ChargeModel::Instance()->firstChargeState, 2);

  // The dot resets the pointer and so destroys the manager, and the four models with it.
  data.reset();
  EXPECT_EQ(GuildModel::Instance(), nullptr);
  EXPECT_EQ(ShopModel::Instance(), nullptr);
  EXPECT_EQ(VipModel::Instance(), nullptr);
  EXPECT_EQ(ChargeModel::Instance(), nullptr);
}

}  // namespace
}  // namespace zarn
