#include "data/upcheck/SoldierUpData.h"

#include "core/ResponderManager.h"
#include "data/SoldierModel.h"
#include "data/template/ArmyTemplates.h"

namespace zarn {

namespace {

constexpr short kMilitaryFactory = 2;

const SoldierTemplate* soldierRow(int id) {
  const auto* table = SoldierTemplate::Instance();
  return id && table ? table->get(id) : nullptr;
}

}  // namespace

SoldierUpData::SoldierUpData(const SoldierTemplate* row)
    : BaseUpData(kFamilySoldier, kKindSoldierResearch, true, false, false) {
  setData(row);
}

void SoldierUpData::setData(const SoldierTemplate* row) {
  removeEvents();
  m_targetId = m_currentId = 0;
  m_ownedUuid = 0;
  m_owned = false;
  if (row) m_baseId = row->baseTempId;
  const SoldierModel* soldiers = SoldierModel::Instance();
  const SoldierDetailInfoData* owned =
      row && soldiers ? soldiers->getSoldierDetailInfoByTmpId(row->baseTempId, true) : nullptr;
  if (owned) {
    kind = kKindSoldierUpgrade;
    m_owned = true;
    m_ownedUuid = owned->uuid;
    const SoldierTemplate* current = soldierRow(owned->templateId);
    m_currentId = current ? current->id : 0;
    const SoldierTemplate* target = current ? soldierRow(current->nextLevelId) : nullptr;
    m_targetId = target ? target->id : 0;
  } else {
    kind = kKindSoldierResearch;
    const SoldierTemplate* base = row ? soldierRow(row->baseTempId) : nullptr;
    m_targetId = base ? base->id : 0;
  }
  if (!getTarget()) {
    itemOk = levelOk = false;
    return;
  }
  updateLevel();
  updateItem();
  addEvents();
}

const SoldierTemplate* SoldierUpData::getTarget() const { return soldierRow(m_targetId); }

const SoldierTemplate* SoldierUpData::getCurrent() const { return soldierRow(m_currentId); }

const SoldierDetailInfoData* SoldierUpData::getOwned() const {
  const SoldierModel* soldiers = SoldierModel::Instance();
  return m_owned && soldiers ? soldiers->getSoldierDetailInfoByUuid(m_ownedUuid) : nullptr;
}

void SoldierUpData::updateLevel() {
  const bool wasOk = isOk();
  const SoldierTemplate* target = getTarget();
  if (!target) {
    levelOk = false;
  } else if (m_owned) {
    const SoldierDetailInfoData* soldier = getOwned();
    levelOk = soldier && soldier->level >= target->researchNeedLevel;
  } else {
    const int factory = buildingLevel(kMilitaryFactory);
    levelOk = factory >= 0 && factory >= target->researchNeedLevel;
  }
  noticeResearchable(wasOk);
}

void SoldierUpData::updateItem() {
  const bool wasOk = isOk();
  const SoldierTemplate* target = getTarget();
  if (!target) {
    itemOk = false;
  } else {
    const int items[3][2] = {{target->itemId1, target->itemNum1},
                             {target->itemId2, target->itemNum2},
                             {target->itemId3, target->itemNum3}};
    itemOk = itemsPass(items);
  }
  noticeResearchable(wasOk);
}

void SoldierUpData::addEvents() {
  const SoldierTemplate* target = getTarget();
  if (!target) return;
  const int items[3][2] = {{target->itemId1, target->itemNum1},
                           {target->itemId2, target->itemNum2},
                           {target->itemId3, target->itemNum3}};
  listenItems(items);
  if (!m_owned) listenBuilding(kMilitaryFactory);
}

void SoldierUpData::noticeResearchable(bool wasOk) const {
  if (!wasOk && isOk() && !m_owned) ResponderManager::dispatch<kEventSoldierResearchable>(m_targetId);
}

}  // namespace zarn
