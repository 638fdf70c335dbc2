// Every tab, page and cell kind of the store windows on the layouts under
// assets/, with the layout-miss log watched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoreFixture.h"
#include "data/ActivityModel.h"
#include "net/protocol/ChargeHandler.h"
#include "net/protocol/ShopmallHandler.h"
#include "platform/Log.h"
#include "ui/framework/ModuleFactory.h"
#include "ui/store/BagModule.h"
#include "ui/store/ChargeModule.h"
#include "ui/store/ItemTipsModule.h"
#include "ui/store/ShopBuyModule.h"
#include "ui/store/ShopModule.h"

namespace zarn {
namespace {

// Walks the bag, shop, purchase dialog, charge and item tip windows through their variants and
// passes when no captured log line carries the missed-path marker. Apart from checking that the
// windows open, the tests assert nothing about content. Their steps exist to make the windows look
// up nodes in their layouts, and one check of misses at the end covers them all. The models and
// handler calls supply the rows that tabs, pages and cells are built from.
class StoreLayoutsTest : public test::StoreTest {
protected:
  // Returns the whole matching lines in log order, so a failed comparison with the empty vector
  // prints what was missed.
  std::vector<std::string> misses() const {
    std::vector<std::string> out;
    for (const std::string& line : log.lines())
      if (line.find(DisplayUtil::kMissedPathLog) != std::string::npos) out.push_back(line);
    return out;
  }
  plat::LogCapture log;
  ActivityModel activity;
};

TEST_F(StoreLayoutsTest, EveryTabOfTheBagAndTheShop) {
  ItemTemplate& part = addItem(30, "Part");
  part.identityTypeId = 3;
  part.fragmentTypeId = 23;
  part.typeId = 30;
  addItem(10, "Crate");
  CommonItem item;
  item.bag = 3;
  item.uuid = "f";
  item.templateId = 30;
  item.subBag = 30;
  items.saveItems(3, {item});
  // The item object is reused: bag, uuid and templateId are replaced, while subBag keeps the 30
  // set for the first save.
  item.bag = 1;
  item.uuid = "c";
  item.templateId = 10;
  items.saveItems(1, {item});
  auto* bag = dynamic_cast<BagModule*>(m_modules->showModule(module::kBag));
  ASSERT_NE(bag, nullptr);
  for (int tab : {2, 3, 1}) {
    bag->showTab(tab);
    // Either view may be null and is then skipped. With both present, three tabs times two views
    // times three sub-tabs makes 18 switches. The casts give the two getters' results one common
    // type for the list.
    for (BagSubTab* view : {static_cast<BagSubTab*>(bag->getMaterialTab()), static_cast<BagSubTab*>(bag->getFragmentTab())})
      if (view)
        for (int sub : {2, 3, 1}) view->showTab(sub);
  }
  frames(30, 0.1f);

  ShopMallItemListData goods;
  goods.id = 1;
  goods.itemId = 10;
  goods.tabs = "1234";
  goods.formerPrice = 20;
  goods.discount = 8;
  shop.saveShopItems({goods});
  MysticalShopItemData mystical;
  mystical.id = 2;
  mystical.itemId = 30;
  mystical.buyable = true;
  shop.saveMShopItems({mystical});
  auto* window = dynamic_cast<ShopModule*>(m_modules->showModule(module::kShop));
  ASSERT_NE(window, nullptr);
  for (int sub : {2, 3, 4, 1}) window->getShopTab()->showTab(sub);
  window->showTab(2);
  // The panel reply is played with the list just saved in the model, after the window has been
  // switched to tab 2.
  ShopmallHandler::GC_MYSTICAL_SHOP_PANEL(1, 0, shop.getMShopItems());
  auto* dialog = dynamic_cast<ShopBuyModule*>(m_modules->showModule(module::kShopBuy));
  ASSERT_NE(dialog, nullptr);
  // The same dialog takes both kinds of goods in turn, so the second call also covers refilling a
  // dialog that already shows something.
  dialog->setData(goods);
  dialog->setData(mystical);
  EXPECT_EQ(misses(), std::vector<std::string>{});
}

TEST_F(StoreLayoutsTest, EveryCardPageAndTipPart) {
  // The cast below needs a real ChargeModule, so its builder has to be set before showModule is
  // called.
  m_modules->setBuilder(module::kCharge, &buildModule<ChargeModule>);
  std::vector<ChargeGradeInfoData> grades;
  // One grade for each kind from 1 to 6; kind 4, for example, becomes product "p4" at price 4.
  for (int type = 1; type <= 6; ++type) {
    ChargeGradeInfoData grade;
    grade.productId = "p" + std::to_string(type);
    grade.kind = type;
    grade.price = static_cast<float>(type);
    grades.push_back(grade);
  }
  auto* top = dynamic_cast<ChargeModule*>(m_modules->showModule(module::kCharge));
  ASSERT_NE(top, nullptr);
  addItem(10, "Crate");
  ChargeHandler::GC_CHARGE_GRADE(10, 0, 2, 3, 1, grades);
  RewardBonusInfoData reward;
  reward.kind = 5;
  reward.id = 10;
  activity.saveRewardBonusList({reward, reward});
  activity.firstCharge.claimState = 1;
  ResponderManager::dispatch<kEventFirstChargeInfo>();
  ChargeHandler::GC_GET_FC_BONUS(1);
  ChargeHandler::GC_GET_FC_BONUS(0);

  BuildingInfoData hq;
  hq.buildingType = BuildingModel::kHeadquarters;
  hq.level = 5;
  buildings.saveBuildingDatas({hq});
  // The ids tie these rows together: 40 is the dropped item and also the fragment in the mapping,
  // which leads to item 41. The rows for both items are added before the tip is opened for 40.
  MissionDropTemplate drop;
  drop.id = 1;
  drop.itemId = 40;
  MissionDropTemplate::Instance()->add(drop);
  FragmentMappingTemplate mapping;
  mapping.id = 1;
  mapping.itemId = 41;
  mapping.fragmentId = 40;
  FragmentMappingTemplate::Instance()->add(mapping);
  addItem(41, "Whole").typeId = 23;
  ItemTemplate& part = addItem(40, "Part");
  part.identityTypeId = 3;
  part.jump1 = "38";
  part.jump2 = "34";
  part.jump3 = "25";
  ItemModel::showItemTip(part);
  frames(30);
  EXPECT_EQ(misses(), std::vector<std::string>{});
}

}  // namespace
}  // namespace zarn
