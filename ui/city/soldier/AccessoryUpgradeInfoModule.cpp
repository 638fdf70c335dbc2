/*
 * Draws one accessory's numbers and asks for its upgrade. setData is the hub: it keeps a copy of
 * the record and the unit's template pointer, then fills the property rows, the discount marker
 * and, through fillCosts, the price. Pressing upgrade changes nothing on screen by itself; it
 * sends a request after its checks, and handleResponder calls setData again when a unit update
 * brings the new record. init must succeed before setData, because the drawing goes through
 * m_pContentNode, and show is what registers the window for its events.
 */
#include "ui/city/soldier/AccessoryUpgradeInfoModule.h"

#include <cstdarg>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/BuildingModel.h"
#include "data/ItemModel.h"
#include "data/PlayerModel.h"
#include "data/SoldierModel.h"
#include "data/template/ArmyTemplates.h"
#include "net/protocol/SoldierCGMessage.h"
#include "platform/Log.h"
#include "ui/city/airforce/AirForceShared.h"
#include "ui/city/building/BuildingText.h"
#include "ui/city/soldier/SoldierShared.h"
#include "ui/framework/CSBAnimation.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/TipsPopupNotice.h"

namespace zarn {

AccessoryUpgradeInfoModule::AccessoryUpgradeInfoModule() : BaseUIModule(module::kAccessoryUpgradeInfo) {}

bool AccessoryUpgradeInfoModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = DisplayUtil::LoadLayout(CSDAccessoryUpgradeInfoModule);
  if (!m_pContentNode) {
    plat::log("[AccessoryUpgradeInfoModule] create csd node of %s failed!!!", CSDAccessoryUpgradeInfoModule);
    return false;
  }
  addChild(m_pContentNode);
  DisplayUtil::SetButtonEnabled(m_pContentNode, "btn_close", true, false, false);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_close", [this](plat::Ref*) { onClose(); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_upgrade", [this](plat::Ref*) { onUpgrade(); });
  DisplayUtil::SetNodeVisible(m_pContentNode, "node_discount", false);
  return true;
}

void AccessoryUpgradeInfoModule::show() { ResponderManager::add(this); }

void AccessoryUpgradeInfoModule::remove() { removeFromParent(); }

void AccessoryUpgradeInfoModule::onClose() {
  AudioManager::playBackBtn();
  remove();
}

void AccessoryUpgradeInfoModule::setData(const SoldierAccessoriesInfoData& accessory,
                                         const SoldierTemplate* soldierTemplate) {
  m_data = accessory;
  m_pTemplate = soldierTemplate;
  plat::Node* root = m_pContentNode;
  // Rows are blanked first because the code below writes only as many as the accessory has values
  // for. Without this, an accessory with one bonus would keep rows two and three of the one shown
  // before it.
  for (int row = 1; row <= kRows; ++row)
    for (const char* format : {"txt_%d", "txt_%d_basic", "txt_%d_upgrade"})
      DisplayUtil::SetTextString(root, StringUtil::Format(format, row), "");
  const AccessoriesTemplate* current = soldier::accessoryRow(accessory.templateId);
  if (!current) return;
  DisplayUtil::SetTextString(root, "txt_title", LangManager::getFormatStr("array_name_with_lv", current->name, current->level));
  DisplayUtil::SetTextString(root, "txt_desc", current->accessoriesDesc);
  // A null next means there is no higher level. Zero is then passed as the next value, which
  // setProperty turns into an empty upgrade text, and no cost is filled in.
  const AccessoriesTemplate* next = soldier::accessoryRow(current->nextLevel);
  if (current->type != soldier::kUnitLevelAccessory) {
    int row = 1;
    // Codes are tried in ascending order, but the row number advances only for a positive bonus,
    // so the rows have no gaps. An accessory with bonuses on codes 2 and 5 uses rows 1 and 2; once
    // kRows rows are taken, further bonuses are not shown.
    for (int code = 1; code <= soldier::kAccessoryCodes && row <= kRows; ++code) {
      const float value = soldier::accessoryBonus(*current, code);
      if (value <= 0) continue;
      setProperty(row++, code, value, next ? soldier::accessoryBonus(*next, code) : 0,
                  soldier::accessoryOneDecimal(code));
    }
  } else if (soldierTemplate) {
    // This type takes its values from the unit's growth figures times the accessory level instead
    // of from the bonus columns. With damageGrow 2.5, level 4 shows 10.0 and level 5 would give
    // 12.5. Codes 1 to 3 are damage, armour and hp as in accessoryBonus, and damage alone keeps a
    // decimal.
    const float level = static_cast<float>(current->level);
    const float nextLevel = next ? static_cast<float>(next->level) : 0;
    setProperty(1, 1, level * soldierTemplate->damageGrow, nextLevel * soldierTemplate->damageGrow, true);
    setProperty(2, 2, level * soldierTemplate->armorGrow, nextLevel * soldierTemplate->armorGrow, false);
    setProperty(3, 3, level * soldierTemplate->hpGrow, nextLevel * soldierTemplate->hpGrow, false);
  }
  const PlayerModel* player = PlayerModel::Instance();
  // Without a player model the factor is 1, so the full price applies and the marker stays hidden.
  // fillCosts falls back in the same way, which keeps the marker and the price in step.
  const float discount = player ? player->getAccessorieUpgradeDiscount() : 1.0f;
  DisplayUtil::SetNodeVisible(root, "node_discount", discount < 1);
  if (next) fillCosts(*current);
}

void AccessoryUpgradeInfoModule::fillCosts(const AccessoriesTemplate& row) {
  plat::Node* root = m_pContentNode;
  const PlayerModel* player = PlayerModel::Instance();
  const float discount = player ? player->getAccessorieUpgradeDiscount() : 1.0f;
  // The cast drops the fraction: 15 at a factor of 0.9 is 13.5 and costs 13. Diamonds and the four
  // resource amounts go through cut, while the item counts below are passed undiscounted.
  auto cut = [discount](int amount) { return static_cast<int>(static_cast<float>(amount) * discount); };
  ItemModel::SCostRows costs = ItemModel::getCostRows(
      cut(row.needDiamond), cut(row.needGold), cut(row.needIronmine), cut(row.needFood), cut(row.needFueloil),
      {{row.itemId1, row.itemNum1}, {row.itemId2, row.itemNum2}, {row.itemId3, row.itemNum3}});
  plat::Node* list = DisplayUtil::FindChildByName(root, "research_node.node_list");
  // The item list follows the resource list and closes the gap when there are no resource costs.
  // With the list at 300 and a background 80 high, items go to 220; with no resources they take
  // 300 themselves.
  float y = list ? list->getPositionY() : 0;
  if (list) {
    list->setVisible(!costs.resources.empty());
    if (!costs.resources.empty())
      if (plat::Node* bg = DisplayUtil::FindChildByName(list, "bg_res")) y -= bg->getContentSize().height;
  }
  if (plat::Node* items = DisplayUtil::FindChildByName(root, "research_node.node_item")) items->setPositionY(y);
  ItemModel::setupCostRows(costs, root, "research_node.node_list.", kResourceSlots, "research_node.node_item.",
                           kItemSlots, 1);
}

void AccessoryUpgradeInfoModule::setProperty(int row, int code, float value, float nextValue, bool oneDecimal) {
  plat::Node* root = m_pContentNode;
  DisplayUtil::SetTextString(root, StringUtil::Format("txt_%d", row),
                             LangManager::getStr(StringUtil::Format("army_p_%d", code)));
  DisplayUtil::SetTextString(root, StringUtil::Format("txt_%d_basic", row), soldier::valueText(value, oneDecimal));
  std::string upgrade;
  // A next value of zero or less writes the empty string, which also clears a text left from an
  // earlier call.
  if (nextValue > 0)
    upgrade = LangManager::getFormatStr(oneDecimal ? "accessory_property_up_num_2" : "accessory_property_up_num_1",
                               static_cast<double>(nextValue));
  DisplayUtil::SetTextString(root, StringUtil::Format("txt_%d_upgrade", row), upgrade);
}

void AccessoryUpgradeInfoModule::onUpgrade() {
  // The throttle runs before the other checks, so a press it refuses neither shows a notice nor
  // sends a request.
  if (!airforce::passResearchThrottle(m_lastClick)) return;
  const int headquarters = soldier::headquartersLevel();
  // headquartersLevel gives -1 when there is no record, and the first test refuses that whatever
  // openLevel holds. Otherwise the level must reach openLevel: 5 against 6 is refused, 6 against 6
  // passes.
  if (headquarters < 0 || headquarters < m_data.openLevel) {
    TipsPopupNotice::ShowNotice(LangManager::getStr("accessory_not_active"));
    return;
  }
  const AccessoriesTemplate* row = soldier::accessoryRow(m_data.templateId);
  const SoldierModel* model = SoldierModel::Instance();
  if (!row || !m_pTemplate || !model) return;
  // The window stores no unit id, only the template row, so the owned unit is found through the
  // row's base id. Its level feeds the check and its uuid goes into the request.
  const SoldierDetailInfoData* unit = model->getSoldierDetailInfoByTmpId(m_pTemplate->baseTempId, true);
  if (unit && model->preCheckAccessories(row, unit->level, true))
    SoldierCGMessage::CG_SOLDIER_UP_ACCESS(unit->uuid, m_data.accessoryId);
}

void AccessoryUpgradeInfoModule::listResponder() {
  m_responderIds.clear();
  m_responderIds.push_back(kEventSoldierUpdate);
  m_responderIds.push_back(kEventSoldierUpAccess);
}

void AccessoryUpgradeInfoModule::handleResponder(int id, ...) {
  // This event plays the burst and nothing more; the numbers change through kEventSoldierUpdate.
  if (id == kEventSoldierUpAccess) {
    soldier::playLevelUp(m_pContentNode, "node_effect");
    return;
  }
  if (id != kEventSoldierUpdate) return;
  // Without a template row there is no unit to follow.
  const SoldierModel* model = SoldierModel::Instance();
  if (!m_pTemplate || !model) return;
  // The shown unit's uuid is needed so that updatedUnit can ignore updates about other units.
  const SoldierDetailInfoData* owned = model->getSoldierDetailInfoByTmpId(m_pTemplate->baseTempId, true);
  if (!owned) return;
  va_list args;
  // The argument list is opened after the early returns, so va_start is always paired with the
  // va_end below. updatedUnit takes the list by reference and reads from it.
  va_start(args, id);
  const SoldierDetailInfoData* unit = soldier::updatedUnit(args, owned->uuid);
  va_end(args);
  if (!unit) return;
  for (const SoldierAccessoriesInfoData& accessory : unit->accessories) {
    // Matching uses accessoryId because templateId names the row of one level and changes when the
    // accessory rises.
    if (accessory.accessoryId != m_data.accessoryId) continue;
    const SoldierAccessoriesInfoData copy = accessory;
    // The unit's template row is looked up afresh, since the update may have moved the unit to
    // another row as well.
    setData(copy, soldier::templateRow(unit->templateId));
    return;
  }
}

}  // namespace zarn
