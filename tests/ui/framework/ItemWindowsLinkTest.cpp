// What the item model and its family reach in the UI: the resource notices
// take their currency icons from it, its pop-ups open windows 92 and 106 in
// their layers and hand them their content, and a compounded item shows the
// banner.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "data/ItemModel.h"
#include "data/SoldierRecords.h"
#include "data/template/ArmyTemplates.h"
#include "data/template/EconomyTemplates.h"
#include "net/protocol/ItemHandler.h"
#include "platform/Sprite.h"
#include "platform/SpriteFrameCache.h"
#include "platform/Texture.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Text.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/framework/CSBAnimation.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleFactory.h"
#include "ui/framework/ModuleType.h"
#include "ui/framework/QuestFinishPopupNotice.h"
#include "ui/framework/TipsResNotice.h"
#include "ui/shell/GuideManager.h"
#include "ui/store/ItemGetAllModule.h"
#include "ui/store/ItemTipsModule.h"

namespace zarn {
namespace {

// Windows 92 and 106 are the real ones, as the registry builds them.
class ItemWindowsLinkTest : public test::UiTest {};

TEST_F(ItemWindowsLinkTest, TheItemTipOpensOnTheSubTopLayerWithItsItem) {
  ItemTemplate crate;
  crate.id = 10001;
  crate.name = "Crate";
  ItemModel::showItemTip(crate);
  auto* tip = m_modules->getModule<ItemTipsModule>(module::kItemTips);
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->getParent(), LayerManager::SubTopLayer());
  EXPECT_EQ(tip->getItem().id, 10001);
  EXPECT_FALSE(tip->getShowDrop()) << "a plain tip";
  // The dot separates levels of the layout: txt_name is looked up below node_item.
  auto* name = DisplayUtil::GetChildAs<plat::ui::Text>(tip->getContentRoot(), "node_item.txt_name");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->getString(), "Crate");
}

TEST_F(ItemWindowsLinkTest, WhatWasReceivedOpensOnTheThirdPanelLayer) {
  // The template table is shared by the whole process. Destroying it first gives an empty table
  // even if an earlier test returned at a fatal assertion, before its own closing Destroy.
  ItemTemplate::Destroy();
  ItemTemplate::Init();
  ItemTemplate crate;
  crate.id = 10001;
  ItemTemplate::Instance()->add(crate);
  KeyValuePairIntData pair;
  pair.key = 10001;
  pair.value = 2;
  // Three equal pairs must stay three grid entries; they are not merged into one entry with a
  // count of 6.
  ItemModel::onItemGetAll(std::vector<KeyValuePairIntData>(3, pair));
  auto* window = m_modules->getModule<ItemGetAllModule>(module::kItemGetAll);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->getParent(), LayerManager::PanelLv3Layer());
  ASSERT_NE(window->getItemGrid(), nullptr);
  EXPECT_EQ(window->getItemGrid()->getItems().size(), 3u);
  ItemTemplate::Destroy();
}

TEST_F(ItemWindowsLinkTest, AUnitOfficerOrSoldierReceivedOpensTheSameWindowEvenDuringATutorialStep) {
  GuideManager guide;
  // Only the overlay's presence is asked, so any address stands for it.
  alignas(std::max_align_t) static char overlay;
  // The pointer only has to be non-null. It does not point to a real module, so nothing on the
  // paths used here may dereference it.
  guide.setNGuideModule(reinterpret_cast<NGuideModule*>(&overlay));
  // The list holds one default pair, so it is the tutorial step that keeps the window shut, not an
  // empty list.
  ItemModel::onItemGetAll(std::vector<KeyValuePairIntData>(1));
  EXPECT_EQ(m_modules->getModule(module::kItemGetAll), nullptr) << "a list waits for the tutorial";
  // Looks the window up afresh on each call. A window or text that is absent reads as "none", so
  // it shows up as a wrong title in the final comparison and not as a crash.
  const auto title = [this] {
    auto* window = m_modules->getModule<ItemGetAllModule>(module::kItemGetAll);
    auto* text = window ? DisplayUtil::GetChildAs<plat::ui::Text>(window->getContentRoot(), "txt_title") : nullptr;
    return text ? text->getString() : std::string("none");
  };
  // The titles are collected after each call because all three calls use the same window type, and
  // a look at the end would see only the last one.
  std::vector<std::string> titles;
  SAirForceDetailTmplData unit;
  unit.name = "Hawk";
  ItemModel::onItemGetAirForce(unit);
  titles.push_back(title());
  PetTemplate officer;
  officer.name = "Vera";
  ItemModel::onItemGetPet(officer);
  titles.push_back(title());
  // The soldier shares its title with the unit. Coming after the officer, it proves that the title
  // is set again on each call and does not keep the officer's text.
  ItemModel::onItemGetSoldier(SoldierTemplate());
  titles.push_back(title());
  BaseUIModule* window = m_modules->getModule(module::kItemGetAll);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->getParent(), LayerManager::PanelLv3Layer());
  EXPECT_EQ(titles, (std::vector<std::string>{m_lang->getStr("get_soldier_title"), m_lang->getStr("get_pet_title"),
                                              m_lang->getStr("get_soldier_title")}));
}

TEST_F(ItemWindowsLinkTest, ResourceNoticesShowTheCurrencyIcon) {
  auto* texture = new plat::Texture2D();
  // Hands the reference from new to the autorelease pool, so the test has nothing to release
  // itself.
  texture->autorelease();
  // The frame is registered before the notice is shown, under the very name that the icon is
  // expected to report below.
  plat::SpriteFrameCache::getInstance()->addSpriteFrame(
      plat::SpriteFrame::create(texture, plat::Rect(0, 0, 8, 8)), "icon_res_gold.png");
  TipsResNotice::showResNotice(3, 250);
  auto* notices = dynamic_cast<TipsResNotice*>(m_modules->getModule(module::kResNotice));
  ASSERT_NE(notices, nullptr);
  // A notice reaches the pool only after some frames. The limit of 60 ends the loop if it never
  // does, and the assertion after it then fails before the first entry is read.
  for (int i = 0; i < 60 && notices->getPool().empty(); ++i) frame();
  ASSERT_EQ(notices->getPool().size(), 1u);
  // The pooled notice keeps its node and content, so the icon can still be read once the notice
  // has been put away.
  auto* icon =
      DisplayUtil::GetChildAs<plat::ui::ImageView>(notices->getPool()[0]->getAniNode(), "img_icon_1");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->getTextureFile(), "icon_res_gold.png");
}

TEST_F(ItemWindowsLinkTest, ACompoundBannerReachesTheQuestBanner) {
  ItemTemplate::Destroy();
  ItemTemplate::Init();
  ItemTemplate crate;
  crate.id = 10001;
  crate.name = "Crate";
  // The message carries only the item's id, so the template has to be in the table before the
  // handler runs.
  ItemTemplate::Instance()->add(crate);
  ItemHandler::GC_ITEM_COMPOUND(10001);
  // This has to be a fatal check, since the next line reads the first banner.
  ASSERT_EQ(QuestFinishPopupNotice::popups.size(), 1u);
  plat::Node* content = QuestFinishPopupNotice::popups[0]->getContent();
  EXPECT_TRUE(DisplayUtil::GetChildByName(content, "items_finish")->isVisible()) << "the items caption";
  ItemTemplate::Destroy();
}

}  // namespace
}  // namespace zarn
