#include "data/upcheck/PetUpData.h"

#include "core/ResponderManager.h"
#include "data/PetModel.h"
#include "data/template/EconomyTemplates.h"

namespace zarn {

namespace {

constexpr short kMilitaryAcademy = 7;

const PetTemplate* petRow(int id) {
  const auto* table = PetTemplate::Instance();
  return id && table ? table->get(id) : nullptr;
}

}  // namespace

PetUpData::PetUpData(const PetTemplate* rootRow) : BaseUpData(kFamilyPet, kKindPetHire, true, false, false) {
  setData(rootRow);
}

void PetUpData::setData(const PetTemplate* rootRow) {
  removeEvents();
  m_targetId = m_currentId = 0;
  m_ownedId = 0;
  m_owned = false;
  // A missing row keeps the key the candidate is filed under.
  if (rootRow) m_rootId = rootRow->rootTmplId;
  const PetModel* pets = PetModel::Instance();
  const PetData* owned = rootRow && pets ? pets->getPetDataByTmpid(rootRow->rootTmplId, true) : nullptr;
  if (owned) {
    kind = kKindPetAdvance;
    m_owned = true;
    m_ownedId = owned->id;
    const PetTemplate* current = petRow(owned->templateId);
    m_currentId = current ? current->id : 0;
    const PetTemplate* target = current ? petRow(current->rebornPetTmplId) : nullptr;
    m_targetId = target ? target->id : 0;
  } else {
    kind = kKindPetHire;
    m_targetId = rootRow ? rootRow->id : 0;
  }
  if (!getTarget()) {
    itemOk = levelOk = false;
    return;
  }
  updateLevel();
  updateItem();
  addEvents();
}

const PetTemplate* PetUpData::getTarget() const { return petRow(m_targetId); }

const PetTemplate* PetUpData::getCurrent() const { return petRow(m_currentId); }

const PetData* PetUpData::getOwned() const {
  const PetModel* pets = PetModel::Instance();
  return m_owned && pets ? pets->getPetDataByUuid(m_ownedId) : nullptr;
}

void PetUpData::updateLevel() {
  const bool wasOk = isOk();
  const PetTemplate* target = getTarget();
  if (!target) {
    levelOk = false;
  } else if (m_owned) {
    // The officer may have left with a replaced list: no level then.
    const PetData* officer = getOwned();
    levelOk = officer && officer->level >= target->rebornNeedLevel;
  } else {
    const int academy = buildingLevel(kMilitaryAcademy);
    levelOk = academy >= 0 && academy >= target->rebornNeedLevel;
  }
  noticeHireable(wasOk);
}

void PetUpData::updateItem() {
  const bool wasOk = isOk();
  const PetTemplate* target = getTarget();
  if (!target) {
    itemOk = false;
  } else {
    const int items[3][2] = {{target->rebornNeedItem1Id, target->rebornNeedItem1Count},
                             {target->rebornNeedItem2Id, target->rebornNeedItem2Count},
                             {target->rebornNeedItem3Id, target->rebornNeedItem3Count}};
    itemOk = itemsPass(items);
  }
  noticeHireable(wasOk);
}

void PetUpData::addEvents() {
  const PetTemplate* target = getTarget();
  if (!target) return;
  const int items[3][2] = {{target->rebornNeedItem1Id, target->rebornNeedItem1Count},
                           {target->rebornNeedItem2Id, target->rebornNeedItem2Count},
                           {target->rebornNeedItem3Id, target->rebornNeedItem3Count}};
  listenItems(items);
  if (!m_owned) listenBuilding(kMilitaryAcademy);
}

void PetUpData::noticeHireable(bool wasOk) const {
  if (!wasOk && isOk() && !m_owned) ResponderManager::dispatch<kEventPetHireable>(m_targetId);
}

}  // namespace zarn
