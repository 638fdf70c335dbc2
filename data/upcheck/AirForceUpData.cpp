/*
 * Works out whether an air-force unit can be researched or upgraded now. setData picks the target
 * from the soldier model's entry, runs the level and item tests, then registers for changes to
 * what they read. The resource flag starts true and updateRes does nothing, so isOk() depends on
 * items and level alone.
 */
#include "data/upcheck/AirForceUpData.h"

#include "data/SoldierModel.h"

namespace zarn {

namespace {

constexpr short kAirForceBase = 14;

}  // namespace

AirForceUpData::AirForceUpData(int templateId)
    : BaseUpData(kFamilyAirForce, kKindAirForceResearch, true, false, false) {
  setData(templateId);
}

const AirForceInfoData* AirForceUpData::getEntry() const {
  const SoldierModel* soldiers = SoldierModel::Instance();
  return soldiers ? soldiers->getAirForceInfoData(m_templateId) : nullptr;
}

void AirForceUpData::setData(int templateId) {
  m_templateId = templateId;
  // Done before the early return below, so a candidate that loses its target also stops listening
  // for the old one's items.
  removeEvents();
  m_target = SAirForceDetailTmplData();
  m_maxed = false;
  const AirForceInfoData* entry = getEntry();
  if (entry && entry->researched != 0) {
    kind = kKindAirForceUpgrade;
    const SAirForceTemplateData unit = SoldierModel::getAirForceTemplateData(entry->templateId);
    const SAirForceDetailTmplData next = unit.nextLevelId
                                             ? SoldierModel::getAirForceDetailTmplData(unit.nextLevelId)
                                             : SAirForceDetailTmplData();
    // A unit counts as maxed when its nextLevelId is 0 or when the next level's data comes back
    // with id 0.
    if (next.id != 0) {
      m_target = next;
    } else {
      m_maxed = true;
    }
  } else if (entry) {
    kind = kKindAirForceResearch;
    m_target = SoldierModel::getAirForceDetailTmplData(entry->templateId);
  }
  if (!entry || m_maxed || !hasTarget()) {
    itemOk = levelOk = false;
    return;
  }
  updateLevel();
  updateItem();
  addEvents();
}

void AirForceUpData::updateLevel() {
  if (!getEntry() || m_maxed || !hasTarget()) {
    levelOk = false;
    return;
  }
  // Without an air-force base the research is not held back by its level.
  const int base = buildingLevel(kAirForceBase);
  // With a needed level of 5, base level 4 fails, while 5 passes and so does the -1 of a missing
  // record. LineUpData does the opposite and fails on -1.
  levelOk = base < 0 || base >= m_target.researchNeedLevel;
}

void AirForceUpData::updateItem() {
  if (!hasTarget()) {
    itemOk = false;
    return;
  }
  const int items[3][2] = {{m_target.itemId1, m_target.itemNum1},
                           {m_target.itemId2, m_target.itemNum2},
                           {m_target.itemId3, m_target.itemNum3}};
  itemOk = itemsPass(items);
}

void AirForceUpData::addEvents() {
  if (!hasTarget()) return;
  const int items[3][2] = {{m_target.itemId1, m_target.itemNum1},
                           {m_target.itemId2, m_target.itemNum2},
                           {m_target.itemId3, m_target.itemNum3}};
  // Slots that itemsPass ignores get no listener, as both apply itemCounts.
  listenItems(items);
  listenBuilding(kAirForceBase);
}

}  // namespace zarn
