/*
 * Fills the requirement rows: each cell loads its layout once in init, and setData then copies a
 * record and writes the owned value, the needed value and the tick into named child nodes. The
 * item row looks its owned count up in the item model, while both level rows take current and
 * needed straight from the record through one shared helper. A level row shows its button for kind
 * 3 alone, and a click hands the stored copy of the record to openSoldierBlueprint. init has to
 * succeed before setData, because the fill writes into the loaded layout.
 */
#include "ui/city/officer/PreItems.h"

#include <functional>
#include <string>

#include "core/AudioManager.h"
#include "core/LayerManager.h"
#include "core/StringUtil.h"
#include "data/ItemModel.h"
#include "data/SoldierModel.h"
#include "platform/Log.h"
#include "ui/city/army/ArmyShared.h"
#include "ui/city/building/BuildingRows.h"
#include "ui/city/building/BuildingText.h"
#include "ui/city/soldier/AccessoryBlueprintModule.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"

namespace zarn {

namespace {

// The layout hung below the cell's origin (grids lay rows out downwards),
// its row button enabled and wired; null, logged, when it cannot be loaded.
plat::Node* loadCell(plat::Layer* cell, const char* path, const char* className, float height, const char* button,
                     std::function<void()> onClick) {
  plat::Node* node = DisplayUtil::LoadLayout(path);
  if (!node) {
    plat::log("[%s] create csd node of %s failed!!!", className, path);
    return nullptr;
  }
  // The slim row's height of 30 puts the layout's origin at y = -30, the bottom edge of the cell.
  node->setPosition(0, -height);
  cell->addChild(node);
  DisplayUtil::SetButtonEnabled(node, button, true, false, false);
  DisplayUtil::AddClickEventListener(node, button, [onClick](plat::Ref*) { onClick(); });
  return node;
}

// The caption, both levels and the tick of a level row.
void fillLevelRow(plat::Node* node, const NeedLevelData& data) {
  // The caption key is built from the kind: kind 3 reads pre_item_level_type_3.
  DisplayUtil::SetTextString(node, "txt_name",
                             LangManager::getStr(StringUtil::Format("pre_item_level_type_%d", int(data.kind))));
  DisplayUtil::SetTextString(node, "txt_have", StringUtil::Format("%d", int(data.current)));
  // Reaching the needed level exactly is enough: 5 of 5 is ticked, 4 of 5 is not.
  building::setTick(node, data.current >= data.needed);
  DisplayUtil::SetTextString(node, "txt_need", StringUtil::Format("%d", int(data.needed)));
}

}  // namespace

bool ItemPreItem::init() {
  if (!IGridItem::init()) return false;
  m_pNode = loadCell(this, CSDItemPreItem, "ItemPreItem", building::kRowHeight, "btn_get",
                     [] { AudioManager::playConfirmBtn(); });
  if (!m_pNode) return false;
  m_width = building::kRowWidth;
  m_height = building::kRowHeight;
  return true;
}

void ItemPreItem::setData(const NeedItemData& data) {
  m_data = data;
  // For an unknown item the name, icon, owned count and tick keep what the layout showed before;
  // the needed count below is still written.
  if (const ItemTemplate* item = data.item()) {
    DisplayUtil::SetTextString(m_pNode, "txt_name", item->name);
    DisplayUtil::SetTextColor(m_pNode, "txt_name", SoldierModel::getColorByQuality(item->rarityId));
    std::string icon;
    ItemModel::getItemIcon(item, icon);
    DisplayUtil::SetSpriteImg(m_pNode, "img_icon", icon);
    ItemModel* items = ItemModel::Instance();
    const SItemData* held = items ? items->getItemByTmpId(item->id) : nullptr;
    const int count = held ? held->item.count : 0;
    DisplayUtil::SetTextString(m_pNode, "txt_have", StringUtil::Format("%d", count));
    // The item must be held at all: an absent item counts as 0 and gets no tick, even when the
    // needed count is 0.
    building::setTick(m_pNode, held && count >= data.count);
  }
  DisplayUtil::SetTextString(m_pNode, "txt_need", StringUtil::Format("%d", int(data.count)));
}

bool LevelPreItem::init() {
  if (!IGridItem::init()) return false;
  m_pNode = loadCell(this, CSDLevelPreItem, "LevelPreItem", building::kRowHeight, "btn_get",
                     [this] { onGetClick(); });
  if (!m_pNode) return false;
  // Level rows have no icon, and the button stays hidden until setData meets a kind that uses it.
  DisplayUtil::SetNodeVisible(m_pNode, "img_icon", false);
  DisplayUtil::SetButtonVisible(m_pNode, "btn_get", false);
  m_width = building::kRowWidth;
  m_height = building::kRowHeight;
  return true;
}

namespace officer {

void openSoldierBlueprint(const NeedLevelData& row) {
  AudioManager::playConfirmBtn();
  // The click sound has already played here, so a row of another kind still answers the click.
  if (row.kind != kSoldierLevelKind) return;
  const SoldierModel* soldiers = SoldierModel::Instance();
  // For this kind the row's id is the soldier's uuid; an unknown one ends the call before a window
  // opens.
  const SoldierDetailInfoData* soldier = soldiers ? soldiers->getSoldierDetailInfoByUuid(row.id) : nullptr;
  if (!soldier) return;
  // A copy: the window's fill may change the model's lists.
  const SoldierDetailInfoData unit = *soldier;
  ModuleManager* modules = ModuleManager::Instance();
  auto* blueprint = dynamic_cast<AccessoryBlueprintModule*>(
      modules ? modules->showModuleInLayer(module::kAccessoryBlueprint, LayerManager::PanelLayer()) : nullptr);
  if (!blueprint) return;
  // The slot goes in before the data, because setData picks the selected accessory by the slot
  // chosen so far.
  blueprint->setSelectedSlot(1);
  blueprint->setData(unit);
}

}  // namespace officer

void LevelPreItem::setData(const NeedLevelData& data) {
  m_data = data;
  fillLevelRow(m_pNode, data);
  // Written on every fill, so a cell refilled with another kind hides its button again.
  DisplayUtil::SetButtonVisible(m_pNode, "btn_get", data.kind == officer::kSoldierLevelKind);
}

void LevelPreItem::onGetClick() { officer::openSoldierBlueprint(m_data); }

bool NewLevelPreItem::init() {
  if (!IGridItem::init()) return false;
  // One height serves both the layout's offset and the cell's m_height; if they differed, the row
  // would not line up with its cell.
  constexpr float kHeight = 30;
  m_pNode = loadCell(this, CSDNewLevelPreItem, "NewLevelPreItem", kHeight, "btn_goto", [this] { onGotoClick(); });
  if (!m_pNode) return false;
  DisplayUtil::SetNodeVisible(m_pNode, "img_icon", false);
  DisplayUtil::SetButtonVisible(m_pNode, "btn_goto", false);
  m_width = building::kRowWidth;
  m_height = kHeight;
  return true;
}

void NewLevelPreItem::setData(const NeedLevelData& data) {
  m_data = data;
  fillLevelRow(m_pNode, data);
  // Uses the same limit as the tick, so the two agree: 4 of 5 is red without a tick, 5 of 5 green
  // with one.
  DisplayUtil::SetTextColor(m_pNode, "txt_have", data.current < data.needed ? plat::Color3B(255, 0, 0) : army::kGreen);
  DisplayUtil::SetButtonVisible(m_pNode, "btn_goto", data.kind == officer::kSoldierLevelKind);
}

void NewLevelPreItem::onGotoClick() { officer::openSoldierBlueprint(m_data); }

}  // namespace zarn
