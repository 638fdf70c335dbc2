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
#include "ui/framework/BaseUIModule.h"
#include "ui/framework/CSBAnimation.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleFactory.h"
#include "ui/framework/ModuleType.h"
#include "ui/framework/QuestFinishPopupNotice.h"
#include "ui/framework/TipsResNotice.h"
#include "ui/framework/WindowTargets.h"
#include "ui/shell/GuideManager.h"

namespace zarn {
namespace {

std::vector<std::string> g_calls;

// Stands for windows 92 and 106 and notes the content it is handed.
class PlainWindow : public BaseUIModule, public ItemTipsTarget, public ItemGetAllTarget {
public:
  explicit PlainWindow(ModuleType type) : BaseUIModule(type) {}
  void listResponder() override { m_responderIds.clear(); }
  void handleResponder(int, ...) override {}
  void show() override {}
  void remove() override { removeFromParent(); }
  void setData(const ItemTemplate& item) override { m_item = item.id; }
  void setShowDrop(bool showDrop) override {
    g_calls.push_back("tip|" + std::to_string(getModuleType()) + "|" + std::to_string(m_item) + "|" +
                      (showDrop ? "drop" : "plain"));
  }
  void setData(const std::vector<KeyValuePairIntData>& list) override {
    g_calls.push_back("getAll|" + std::to_string(getModuleType()) + "|" + std::to_string(list.size()));
  }
  void setData(const SAirForceDetailTmplData&) override { g_calls.push_back("getAll|airForce"); }
  void setData(const PetTemplate&) override { g_calls.push_back("getAll|pet"); }
  void setData(const SoldierTemplate&) override { g_calls.push_back("getAll|soldier"); }

private:
  int m_item = 0;
};

template <ModuleType Type>
BaseUIModule* buildPlain() {
  auto* window = new PlainWindow(Type);
  if (!window->init()) {
    delete window;
    return nullptr;
  }
  window->autorelease();
  return window;
}

class ItemWindowsLinkTest : public test::UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    g_calls.clear();
    m_modules->setBuilder(module::kItemTips, &buildPlain<module::kItemTips>);
    m_modules->setBuilder(module::kItemGetAll, &buildPlain<module::kItemGetAll>);
  }

  const std::vector<std::string>& calls = g_calls;
};

TEST_F(ItemWindowsLinkTest, TheItemTipOpensOnTheSubTopLayerWithItsItem) {
  ItemTemplate crate;
  crate.id = 10001;
  ItemModel::showItemTip(crate);
  BaseUIModule* tip = m_modules->getModule(module::kItemTips);
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->getParent(), LayerManager::SubTopLayer());
  EXPECT_EQ(calls, std::vector<std::string>{"tip|92|10001|plain"});
}

TEST_F(ItemWindowsLinkTest, WhatWasReceivedOpensOnTheThirdPanelLayer) {
  ItemModel::onItemGetAll(std::vector<KeyValuePairIntData>(3));
  BaseUIModule* window = m_modules->getModule(module::kItemGetAll);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->getParent(), LayerManager::PanelLv3Layer());
  EXPECT_EQ(calls, std::vector<std::string>{"getAll|106|3"});
}

TEST_F(ItemWindowsLinkTest, AUnitOfficerOrSoldierReceivedOpensTheSameWindowEvenDuringATutorialStep) {
  GuideManager guide;
  // Only the overlay's presence is asked, so any address stands for it.
  alignas(std::max_align_t) static char overlay;
  guide.setNGuideModule(reinterpret_cast<NGuideModule*>(&overlay));
  ItemModel::onItemGetAll(std::vector<KeyValuePairIntData>(1));
  EXPECT_EQ(m_modules->getModule(module::kItemGetAll), nullptr) << "a list waits for the tutorial";
  ItemModel::onItemGetAirForce(SAirForceDetailTmplData());
  ItemModel::onItemGetPet(PetTemplate());
  ItemModel::onItemGetSoldier(SoldierTemplate());
  BaseUIModule* window = m_modules->getModule(module::kItemGetAll);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->getParent(), LayerManager::PanelLv3Layer());
  EXPECT_EQ(calls, (std::vector<std::string>{"getAll|airForce", "getAll|pet", "getAll|soldier"}));
}

TEST_F(ItemWindowsLinkTest, ResourceNoticesShowTheCurrencyIcon) {
  auto* texture = new plat::Texture2D();
  texture->autorelease();
  plat::SpriteFrameCache::getInstance()->addSpriteFrame(
      plat::SpriteFrame::create(texture, plat::Rect(0, 0, 8, 8)), "icon_res_gold.png");
  TipsResNotice::showResNotice(3, 250);
  auto* notices = dynamic_cast<TipsResNotice*>(m_modules->getModule(module::kResNotice));
  ASSERT_NE(notices, nullptr);
  for (int i = 0; i < 60 && notices->getPool().empty(); ++i) frame();
  ASSERT_EQ(notices->getPool().size(), 1u);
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
  ItemTemplate::Instance()->add(crate);
  ItemHandler::GC_ITEM_COMPOUND(10001);
  ASSERT_EQ(QuestFinishPopupNotice::popups.size(), 1u);
  plat::Node* content = QuestFinishPopupNotice::popups[0]->getContent();
  EXPECT_TRUE(DisplayUtil::GetChildByName(content, "items_finish")->isVisible()) << "the items caption";
  ItemTemplate::Destroy();
}

}  // namespace
}  // namespace zarn
