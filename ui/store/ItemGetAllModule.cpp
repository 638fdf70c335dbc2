/*
 * Presents a list of gained items or a single unit. setData() with a list sorts the pairs by icon
 * shape into two grids of ItemGetAllItem cells, which updateScroll() stacks inside one scroll
 * view. The overloads for a single unit fetch its picture name and go through showCard(), which
 * swaps the scroll view for the photo node. show() empties the first grid and restarts the opening
 * animation, so a list has to be set after show(), not before.
 */
#include "ui/store/ItemGetAllModule.h"

#include "data/ItemModel.h"
#include "data/PetModel.h"
#include "data/SoldierModel.h"
#include "data/SoldierRecords.h"
#include "data/template/ArmyTemplates.h"
#include "data/template/EconomyTemplates.h"
#include "platform/ActionTimeline.h"
#include "platform/CSLoader.h"
#include "platform/Ref.h"
#include "platform/ui/Widget.h"
#include "ui/store/StoreUi.h"

namespace zarn {

namespace {

constexpr float kCellSize = 120;
constexpr float kLongCellWidth = 165;

const ItemTemplate* itemRow(int id) {
  const ItemTemplate::Store* items = ItemTemplate::Instance();
  return items ? items->get(id) : nullptr;
}

}  // namespace

bool ItemGetAllItem::init() {
  if (!plat::Layer::init()) return false;
  m_pNode = store::loadLayout("ItemGetAllItem", CSDItemGetAllItem);
  if (!m_pNode) return false;
  addChild(m_pNode);
  DisplayUtil::SetNodeVisible(m_pNode, "long_icon_item", false);
  m_width = kCellSize;
  m_height = kCellSize;
  // The layout's own "size" node wins over the default; setData() later replaces only the width,
  // so this height stays.
  if (plat::Node* size = DisplayUtil::FindChildByName(m_pNode, "size")) {
    m_width = size->getContentSize().width;
    m_height = size->getContentSize().height;
  }
  return true;
}

void ItemGetAllItem::setData(const KeyValuePairIntData& pair) {
  // Stored before the checks, so getData() returns the pair even when its item has no template.
  m_data = pair;
  const ItemTemplate* item = itemRow(pair.key);
  if (!item || !m_pNode) return;
  const bool isLong = ItemModel::isLongIconItem(*item);
  m_width = isLong ? kLongCellWidth : kCellSize;
  m_pNode->setPosition(isLong ? 80 : 55, -55);
  ItemModel::setupItemIconBoth(*item, m_pNode, "icon_item", "long_icon_item", true, pair.value, true, false,
                               false);
}

ItemGetAllModule::ItemGetAllModule() : BaseUIModule(module::kItemGetAll) {}

ItemGetAllModule::~ItemGetAllModule() {
  if (m_pTimeline) {
    // The callback captures this and the timeline may outlive the window through other references,
    // so it is cleared before the reference from init() is given up.
    m_pTimeline->clearLastFrameCallFunc();
    m_pTimeline->release();
  }
}

bool ItemGetAllModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = store::loadLayout("CSDItemGetAllModule", CSDItemGetAllModule);
  if (!m_pContentNode) return false;
  addChild(m_pContentNode);
  m_pTimeline = plat::CSLoader::createTimeline(CSDItemGetAllModule);
  if (m_pTimeline) {
    // show() uses the pointer after init() has returned, so a reference is kept; the animation
    // waits on frame 0 until then.
    m_pTimeline->retain();
    m_pContentNode->runAction(m_pTimeline);
    m_pTimeline->gotoFrameAndPause(0);
    m_pTimeline->setLastFrameCallFunc([this] { m_aniOver = true; });
  }
  auto* scroll = DisplayUtil::GetChildAs<plat::ui::ScrollView>(m_pContentNode, "node_bg.scroll");
  // updateScroll() returns at once until both grids exist, so a callback while they are being
  // created changes nothing.
  m_pGrid1 = store::makeGrid<ItemGetAllGrid>(scroll, 4, 0, 0, [this](ItemGetAllItem*) { updateScroll(); });
  m_pGrid2 = store::makeGrid<ItemGetAllGrid>(scroll, 3, 0, 0, [this](ItemGetAllItem*) { updateScroll(); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "node_bg.btn_yes", [this](plat::Ref*) {
    // Removal may drop the last outside reference to the window while its own click handler is
    // running; the guard keeps it alive until the handler returns.
    plat::RefGuard keep(this);
    remove();
  });
  return true;
}

void ItemGetAllModule::show() {
  if (m_pGrid1) m_pGrid1->setDatas({});
  updateScroll();
  m_aniOver = false;
  if (m_pTimeline) m_pTimeline->gotoFrameAndPlay(0, false);
}

void ItemGetAllModule::setData(const std::vector<KeyValuePairIntData>& items) {
  DisplayUtil::SetTextString(m_pContentNode, "txt_title", LangManager::getStr("get_item_title"));
  DisplayUtil::SetNodeVisible(m_pContentNode, "node_bg.node_photo", false);
  DisplayUtil::SetNodeVisible(m_pContentNode, "node_bg.scroll", true);
  std::vector<KeyValuePairIntData> plain;
  std::vector<KeyValuePairIntData> cards;
  for (const KeyValuePairIntData& pair : items) {
    const ItemTemplate* item = itemRow(pair.key);
    if (!item) continue;
    (ItemModel::isLongIconItem(*item) ? cards : plain).push_back(pair);
  }
  // Both grids are filled, empty lists included, so entries of an earlier list do not linger.
  if (m_pGrid1) m_pGrid1->setDatas(plain);
  if (m_pGrid2) m_pGrid2->setDatas(cards);
  updateScroll();
}

void ItemGetAllModule::showCard(const char* titleKey, const std::string& name, const std::string& photo,
                                const char* titleImage) {
  DisplayUtil::SetTextString(m_pContentNode, "txt_title", LangManager::getStr(titleKey));
  DisplayUtil::SetNodeVisible(m_pContentNode, "node_bg.node_photo", true);
  DisplayUtil::SetNodeVisible(m_pContentNode, "node_bg.scroll", false);
  DisplayUtil::SetTextString(m_pContentNode, "node_bg.node_photo.txt_name", name);
  DisplayUtil::SetImg(m_pContentNode, "node_bg.node_photo.img_photo", photo);
  DisplayUtil::SetImg(m_pContentNode, "img_title", titleImage);
}

void ItemGetAllModule::setData(const PetTemplate& officer) {
  std::string photo;
  PetModel::getPetPhotoNameStr(officer.photo, photo);
  showCard("get_pet_title", officer.name, photo, "tip_pet.png");
}

void ItemGetAllModule::setData(const SoldierTemplate& soldier) {
  std::string photo;
  SoldierModel::getSoldierIconName(soldier.showImageId, photo);
  showCard("get_soldier_title", soldier.name, photo, "tip_army.png");
}

// Air-force units share the icon lookup, title and image of soldiers; only the record type
// differs.
void ItemGetAllModule::setData(const SAirForceDetailTmplData& unit) {
  std::string photo;
  SoldierModel::getSoldierIconName(unit.showImageId, photo);
  showCard("get_soldier_title", unit.name, photo, "tip_army.png");
}

// Grids hang down from their position. With a view of 400 and grids 120 and 165 high, total is 285
// and top is 400, so they sit at 400 and 280 and a short list stays at the upper edge. With
// heights 360 and 240, top is 600 and they sit at 600 and 240.
void ItemGetAllModule::updateScroll() {
  auto* scroll = DisplayUtil::GetChildAs<plat::ui::ScrollView>(m_pContentNode, "node_bg.scroll");
  if (!scroll || !m_pGrid1 || !m_pGrid2) return;
  const float view = scroll->getContentSize().height;
  const float total = m_pGrid1->m_contentHeight + m_pGrid2->m_contentHeight;
  const float top = total < view ? view : total;
  m_pGrid1->setPosition(0, top);
  m_pGrid2->setPosition(0, top - m_pGrid1->m_contentHeight);
  scroll->setInnerContainerSize(plat::Size(m_pGrid1->m_contentWidth + m_pGrid2->m_contentWidth, total));
}

}  // namespace zarn
