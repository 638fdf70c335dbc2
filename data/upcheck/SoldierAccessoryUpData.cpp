/*
 * Tests which accessories of one owned soldier could be upgraded now and boils the answers down to
 * the three OK flags. setData ties the object to a soldier by uuid and row id, runs the level,
 * item and resource tests, then subscribes to what they depend on. Each test fetches the soldier
 * again through record(), fills its own bit list and ends in updateFlags, which combines the
 * lists. One test can therefore be rerun alone, as the other two lists keep their last results.
 */
#include "data/upcheck/SoldierAccessoryUpData.h"

#include "data/PlayerModel.h"
#include "data/SoldierModel.h"
#include "data/template/ArmyTemplates.h"

namespace zarn {

namespace {

constexpr short kHeadquarters = 1;
constexpr short kMilitaryFactory = 2;
// An accessory of this type is held back by the factory, the others by
// the soldier's level.
constexpr int kFactoryAccessory = 1;

const AccessoriesTemplate* accessoryRow(int id) {
  const auto* table = AccessoriesTemplate::Instance();
  return table ? table->get(id) : nullptr;
}

// Resource ids in test order, with the row's amount of each.
void resourcesOf(const AccessoriesTemplate& row, int (&out)[5][2]) {
  const int costs[5][2] = {{1, row.needDiamond},
                           {3, row.needGold},
                           {6, row.needIronmine},
                           {4, row.needFood},
                           {5, row.needFueloil}};
  for (int i = 0; i < 5; ++i) {
    out[i][0] = costs[i][0];
    out[i][1] = costs[i][1];
  }
}

}  // namespace

SoldierAccessoryUpData::SoldierAccessoryUpData(const SoldierDetailInfoData* soldier)
    : BaseUpData(kFamilyAccessory, kKindAccessory, false, false, false) {
  setData(soldier);
}

const SoldierDetailInfoData* SoldierAccessoryUpData::getTarget() const {
  const SoldierModel* soldiers = SoldierModel::Instance();
  return m_uuid && soldiers ? soldiers->getSoldierDetailInfoByUuid(m_uuid) : nullptr;
}

const SoldierTemplate* SoldierAccessoryUpData::getCurrent() const {
  const auto* table = SoldierTemplate::Instance();
  return m_currentId && table ? table->get(m_currentId) : nullptr;
}

void SoldierAccessoryUpData::setData(const SoldierDetailInfoData* soldier) {
  kind = kKindAccessory;
  // The resize in record() keeps bits that are already there, so without these clears the old
  // soldier's results would carry over to the new one. Until updateRes has run, the resource bits
  // are false and so are the flags.
  m_levelBits.clear();
  m_itemBits.clear();
  m_resBits.clear();
  removeEvents();
  m_uuid = soldier ? soldier->uuid : 0;
  const auto* table = SoldierTemplate::Instance();
  const SoldierTemplate* row = soldier && table ? table->get(soldier->templateId) : nullptr;
  m_currentId = row ? row->id : 0;
  if (row) m_baseId = row->baseTempId;
  if (!row) {
    levelOk = false;
    return;
  }
  updateLevel();
  updateItem();
  updateRes();
  addEvents();
}

// Brings the three lists to one length, which lets updateFlags index them together; added bits
// start as false. Without a soldier the length is 0, so the tests' loops do not run and the null
// pointer is not touched.
const SoldierDetailInfoData* SoldierAccessoryUpData::record() {
  const SoldierDetailInfoData* soldier = getCurrent() ? getTarget() : nullptr;
  const std::size_t count = soldier ? soldier->accessories.size() : 0;
  m_levelBits.resize(count, false);
  m_itemBits.resize(count, false);
  m_resBits.resize(count, false);
  return soldier;
}

void SoldierAccessoryUpData::updateLevel() {
  const SoldierDetailInfoData* soldier = record();
  const int hq = buildingLevel(kHeadquarters);
  const int factory = buildingLevel(kMilitaryFactory);
  for (std::size_t i = 0; i < m_levelBits.size(); ++i) {
    const SoldierAccessoriesInfoData& slot = soldier->accessories[i];
    const AccessoriesTemplate* row = accessoryRow(slot.templateId);
    bool ok = hq >= 0 && factory >= 0 && row && hq >= slot.openLevel;
    // The accessory must be strictly below its cap: at level 4, one of type 1 passes with the
    // factory at 5 but not at 4, whatever the soldier's level.
    if (ok) ok = row->level < (row->type == kFactoryAccessory ? factory : soldier->level);
    m_levelBits[i] = ok;
  }
  updateFlags();
}

void SoldierAccessoryUpData::updateItem() {
  const SoldierDetailInfoData* soldier = record();
  for (std::size_t i = 0; i < m_itemBits.size(); ++i) {
    const AccessoriesTemplate* row = accessoryRow(soldier->accessories[i].templateId);
    m_itemBits[i] = row && itemPasses(row->itemId1, row->itemNum1) &&
                    itemPasses(row->itemId2, row->itemNum2) && itemPasses(row->itemId3, row->itemNum3);
  }
  updateFlags();
}

void SoldierAccessoryUpData::updateRes() {
  const SoldierDetailInfoData* soldier = record();
  const PlayerModel* player = PlayerModel::Instance();
  const float discount = player ? player->getAccessorieUpgradeDiscount() : 1.0f;
  for (std::size_t i = 0; i < m_resBits.size(); ++i) {
    const AccessoriesTemplate* row = accessoryRow(soldier->accessories[i].templateId);
    bool ok = row != nullptr;
    if (row) {
      int costs[5][2];
      resourcesOf(*row, costs);
      for (const auto& cost : costs) {
        // Whether a cost counts is decided before the discount.
        if (cost[1] < 1) continue;
        // The product is cut to a whole number: 15 at a discount of 0.9 is tested as 13.
        if (!resPasses(cost[0], static_cast<int>(static_cast<float>(cost[1]) * discount))) ok = false;
      }
    }
    m_resBits[i] = ok;
  }
  updateFlags();
}

void SoldierAccessoryUpData::updateFlags() {
  bool any = false;
  // One accessory has to hold all three bits itself: if the first passes level and items and the
  // second only resources, the result is false.
  for (std::size_t i = 0; i < m_levelBits.size() && !any; ++i)
    any = m_levelBits[i] && m_itemBits[i] && m_resBits[i];
  // The flags share one answer, so they can't tell which test failed; the bit lists can.
  resOk = itemOk = levelOk = any;
}

void SoldierAccessoryUpData::addEvents() {
  const SoldierDetailInfoData* soldier = record();
  if (!soldier) return;
  for (const SoldierAccessoriesInfoData& slot : soldier->accessories) {
    const AccessoriesTemplate* row = accessoryRow(slot.templateId);
    if (!row) continue;
    const int items[3][2] = {
        {row->itemId1, row->itemNum1}, {row->itemId2, row->itemNum2}, {row->itemId3, row->itemNum3}};
    listenItems(items);
    int costs[5][2];
    resourcesOf(*row, costs);
    // updateRes skips costs below 1 too, so such a resource can't change this accessory's result.
    for (const auto& cost : costs)
      if (cost[1] > 0) listenRes(cost[0]);
  }
  listenBuilding(kHeadquarters);
  listenBuilding(kMilitaryFactory);
}

}  // namespace zarn
