/*
 * Works out which upgrades can be done now and keeps their number. A build turns model records
 * into candidates, one per key in a map for each kind, while listener tables lead from an item,
 * building or resource to the candidates that depend on it. A change looks up its key, re-tests
 * those candidates, then recounts and raises events. Receivers of events may reset the model, so
 * the re-test loops compare m_generation before touching the next candidate. The candidate maps
 * own the objects; the listener tables hold plain pointers that must not outlive them.
 */
#include "data/UpCheckModel.h"

#include <algorithm>
#include <set>
#include <utility>

#include "core/PlayerFaction.h"
#include "core/ResponderManager.h"
#include "data/BuildingRecords.h"
#include "data/ItemModel.h"
#include "data/PetModel.h"
#include "data/SoldierModel.h"
#include "data/TechModel.h"
#include "data/template/ArmyTemplates.h"
#include "data/template/EconomyTemplates.h"
#include "data/upcheck/AirForceUpData.h"
#include "data/upcheck/PetUpData.h"
#include "data/upcheck/SoldierAccessoryUpData.h"
#include "data/upcheck/SoldierSkillUpData.h"
#include "data/upcheck/SoldierUpData.h"
#include "data/upcheck/TechUpData.h"

namespace zarn {

namespace {

void addListener(UpCheckModel::ListenerMap& listeners, int key, BaseUpData* candidate) {
  listeners[key].push_back(candidate);
}

// A missing key is accepted, and reset relies on that: it empties the tables first, and the
// candidates deleted afterwards still call in here.
void removeListener(UpCheckModel::ListenerMap& listeners, int key, BaseUpData* candidate) {
  auto it = listeners.find(key);
  if (it == listeners.end()) return;
  std::vector<BaseUpData*>& list = it->second;
  auto found = std::find(list.begin(), list.end(), candidate);
  if (found != list.end()) list.erase(found);
  if (list.empty()) listeners.erase(it);
}

template <typename T>
bool anyOk(const UpCheckModel::CandidateMap<T>& candidates) {
  for (const auto& entry : candidates)
    if (entry.second->isOk()) return true;
  return false;
}

template <typename T>
short countOkIn(const UpCheckModel::CandidateMap<T>& candidates) {
  short n = 0;
  for (const auto& entry : candidates) n += entry.second->isOk() ? 1 : 0;
  return n;
}

// Appends in ascending key. If keys 5 and 8 are OK, firstOnly gives 5 alone.
template <typename T>
void appendOk(const UpCheckModel::CandidateMap<T>& candidates, std::vector<UpData>& out, bool firstOnly) {
  for (const auto& entry : candidates) {
    if (!entry.second->isOk()) continue;
    out.push_back(UpData{entry.second.get()});
    if (firstOnly) return;
  }
}

// Enters candidate under its key when the key is free; a refused one goes
// away here and takes its listeners with it.
template <typename T>
bool enter(UpCheckModel::CandidateMap<T>& candidates, std::unique_ptr<T> candidate, bool acceptable) {
  if (!candidate || !acceptable) return false;
  // Read before the emplace below, whose move leaves candidate null.
  const int key = candidate->getKey();
  if (candidates.count(key)) return false;
  candidates.emplace(key, std::move(candidate));
  return true;
}

// Both outputs, when given, take the bag and required counts of item 1.
void itemNeed(int itemId, int count, int* have, int* need) {
  const auto* table = ItemTemplate::Instance();
  // On this return both outputs keep what the caller put there, so they need a starting value.
  // Past it, 3 in the bag against a cost of 10 gives 3 and 10.
  if (count <= 0 || !table || !table->get(itemId)) return;
  ItemModel* items = ItemModel::Instance();
  *have = items ? items->getItemCount(itemId) : 0;
  *need = count;
}

}  // namespace

UpCheckModel::UpCheckModel() = default;

// Members are destroyed in reverse order of declaration, which puts the listener tables before the
// candidate maps. Emptying everything here lets the candidates take themselves out while the
// tables still exist.
UpCheckModel::~UpCheckModel() { reset(); }

void UpCheckModel::reset() {
  // Moves on before anything is deleted, so a re-test loop further up the call stack sees the
  // change and stops before it uses a deleted candidate.
  ++m_generation;
  // The listeners first: each candidate takes its own out as it goes.
  m_itemListeners.clear();
  m_buildingListeners.clear();
  m_resListeners.clear();
  // Holds plain pointers to officer candidates, so it is emptied before the map that owns such
  // candidates.
  m_petCanAddExp.clear();
  m_pets.clear();
  m_soldiers.clear();
  m_airForces.clear();
  m_accessories.clear();
  m_skills.clear();
  m_techs.clear();
  m_expPool = false;
  m_count = 0;
  m_built = false;
}

// --- building ---

void UpCheckModel::initAllDatas() {
  m_built = true;
  m_count = 0;
  initPetDatas();
  initSoldierDatas();
  initAirForceDatas();
  initTechDatas();
  // Dispatches directly instead of through updateAllNotice, so the count event goes out even when
  // the count is 0 or the same as before the build, and kEventRecounted is not raised.
  m_count = countOk();
  ResponderManager::dispatch<kEventCountChanged>();
}

void UpCheckModel::initPetDatas() {
  const PetModel* pets = PetModel::Instance();
  if (!pets) return;
  std::vector<const PetTemplate*> rows;
  pets->getPetTemplatesByAllianceId(PlayerFaction::get(), rows);
  for (const PetTemplate* row : rows) {
    auto it = m_pets.find(row->rootTmplId);
    if (it != m_pets.end()) {
      // Rows that share a rootTmplId share one candidate: a later row re-aims the one an earlier
      // row entered.
      it->second->setData(row);
    } else {
      addUpData(std::make_unique<PetUpData>(row));
    }
  }
}

void UpCheckModel::initSoldierDatas() {
  const SoldierModel* soldiers = SoldierModel::Instance();
  if (!soldiers) return;
  std::vector<const SoldierTemplate*> rows;
  soldiers->getSoldierTemplatesByReData(rows);
  for (const SoldierTemplate* row : rows) {
    auto it = m_soldiers.find(row->baseTempId);
    if (it != m_soldiers.end()) {
      it->second->setData(row);
    } else {
      addUpData(std::make_unique<SoldierUpData>(row));
    }
  }

  // The uuids first: each record is found again as it is used.
  std::vector<int64_t> uuids;
  uuids.reserve(soldiers->getSoldierDetailInfos().size());
  for (const auto& entry : soldiers->getSoldierDetailInfos()) uuids.push_back(entry.first);
  const auto* table = SoldierTemplate::Instance();
  // Tracks the types handled in this pass, which the map alone cannot show. With uuids 10 and 11
  // of one type, 11 would find the candidate entered for 10 and re-aim it to itself.
  std::set<int> seen;
  for (int64_t uuid : uuids) {
    const SoldierDetailInfoData* soldier = soldiers->getSoldierDetailInfoByUuid(uuid);
    const SoldierTemplate* row = soldier && table ? table->get(soldier->templateId) : nullptr;
    // A soldier of a type the tables do not know has no accessories to check.
    if (!row) continue;
    // The first soldier of a type (uuid order) holds its key, on a rebuild too.
    if (!seen.insert(row->baseTempId).second) continue;
    auto it = m_accessories.find(row->baseTempId);
    if (it != m_accessories.end()) {
      it->second->setData(soldier);
    } else {
      addUpData(std::make_unique<SoldierAccessoryUpData>(soldier));
    }
  }
}

void UpCheckModel::initAirForceDatas() {
  const SoldierModel* soldiers = SoldierModel::Instance();
  if (!soldiers) return;
  // The ids are copied out first, so the model's list is not being walked while candidates are
  // built or re-aimed.
  std::vector<int> ids;
  for (const AirForceInfoData& entry : soldiers->getAirForceListDatas()) ids.push_back(entry.templateId);
  std::set<int> seen;
  for (int id : ids) {
    const int key = SoldierModel::getAirForceTemplateData(id).baseTmplId;
    // The first entry of a unit holds its key, on a rebuild too.
    if (!seen.insert(key).second) continue;
    auto it = m_airForces.find(key);
    if (it != m_airForces.end()) {
      it->second->setData(id);
    } else {
      addUpData(std::make_unique<AirForceUpData>(id));
    }
  }
}

void UpCheckModel::initTechDatas() {
  // Technology takes no part yet: the one type looked at (201) is built
  // without its record, so no candidate is entered.
  addUpData(std::make_unique<TechUpData>(nullptr));
}

bool UpCheckModel::addUpData(std::unique_ptr<PetUpData> candidate) {
  // Worked out in its own statement because the order of argument evaluation is not fixed: a test
  // written inside the call could run after the move and find candidate already null.
  const bool ok = candidate && candidate->getTarget();
  return enter(m_pets, std::move(candidate), ok);
}

bool UpCheckModel::addUpData(std::unique_ptr<SoldierUpData> candidate) {
  const bool ok = candidate && candidate->getTarget();
  return enter(m_soldiers, std::move(candidate), ok);
}

bool UpCheckModel::addUpData(std::unique_ptr<AirForceUpData> candidate) {
  // The maximum is tested on entry only. A unit that reaches it through a later re-aim keeps its
  // place in the map.
  const bool ok = candidate && candidate->hasTarget() && !candidate->isMaxed();
  return enter(m_airForces, std::move(candidate), ok);
}

bool UpCheckModel::addUpData(std::unique_ptr<SoldierAccessoryUpData> candidate) {
  // A current state and a target must both exist here, while officers and soldier types need a
  // target alone.
  const bool ok = candidate && candidate->getTarget() && candidate->getCurrent();
  return enter(m_accessories, std::move(candidate), ok);
}

bool UpCheckModel::addUpData(std::unique_ptr<SoldierSkillUpData> candidate) {
  const bool ok = candidate && candidate->getTarget() && candidate->getCurrent();
  return enter(m_skills, std::move(candidate), ok);
}

bool UpCheckModel::addUpData(std::unique_ptr<TechUpData> candidate) {
  const bool ok = candidate && candidate->getTarget();
  return enter(m_techs, std::move(candidate), ok);
}

// --- updating ---

void UpCheckModel::updatePetData(const PetData& officer) {
  const auto* table = PetTemplate::Instance();
  const PetTemplate* row = table ? table->get(officer.templateId) : nullptr;
  if (!row) return;
  auto it = m_pets.find(row->rootTmplId);
  const PetTemplate* root = table->get(row->rootTmplId);
  // The candidate gets the root row, not the officer's own. An officer on row 1003 with rootTmplId
  // 1001 re-aims candidate 1001 with row 1001.
  if (it != m_pets.end() && root) it->second->setData(root);
  updateAllNotice();
}

// One soldier feeds up to three candidates, all found under its type's baseTempId. Only the
// accessory one is created when missing, which covers a type whose first soldier arrives after the
// build; the upgrade and skill ones are re-aimed if present.
void UpCheckModel::updateSoldierData(const SoldierDetailInfoData& soldier) {
  const auto* table = SoldierTemplate::Instance();
  const SoldierTemplate* row = table ? table->get(soldier.templateId) : nullptr;
  if (!row) return;
  const int key = row->baseTempId;
  auto upgrade = m_soldiers.find(key);
  if (upgrade != m_soldiers.end()) upgrade->second->setData(row);
  auto accessory = m_accessories.find(key);
  if (accessory != m_accessories.end()) {
    accessory->second->setData(&soldier);
  } else {
    addUpData(std::make_unique<SoldierAccessoryUpData>(&soldier));
  }
  auto skill = m_skills.find(key);
  if (skill != m_skills.end()) skill->second->setData(&soldier);
  updateAllNotice();
}

void UpCheckModel::updateAirForceData(int oldId, const AirForceInfoData& entry) {
  // The candidate is looked up through the id the entry had before the change and then aimed at
  // the new one.
  auto it = m_airForces.find(SoldierModel::getAirForceTemplateData(oldId).baseTmplId);
  if (it != m_airForces.end()) it->second->setData(entry.templateId);
  updateAllNotice();
}

void UpCheckModel::updateTechData(const TechInfoData& tech) {
  auto it = m_techs.find(tech.techType);
  // With no candidate for the type nothing is recounted and no event goes out, unlike the officer,
  // soldier and air-force updates, which recount even then.
  if (it == m_techs.end()) return;
  it->second->setData(&tech);
  updateAllNotice();
}

template <typename Test>
bool UpCheckModel::retest(const ListenerMap& listeners, int key, Test test) {
  auto it = listeners.find(key);
  if (it == listeners.end() || it->second.empty()) return false;
  // A copy: a re-test may announce, and a receiver may re-aim candidates.
  const std::vector<BaseUpData*> snapshot = it->second;
  // Entered candidates are deleted only in reset, so an unchanged generation means the pointers in
  // the snapshot still hold. Code that deletes single candidates elsewhere would have to advance
  // it as well.
  const unsigned generation = m_generation;
  for (BaseUpData* candidate : snapshot) {
    // A reset under way has deleted the rest.
    if (generation != m_generation) return false;
    test(*candidate);
  }
  // Checked once more because the last test may itself have led to a reset; false then keeps the
  // caller from recounting an emptied model.
  return generation == m_generation;
}

// If two candidates listen to the item, both are re-tested and one recount follows. An item
// without listeners costs one map lookup and raises nothing.
void UpCheckModel::updateItemData(int itemId) {
  if (retest(m_itemListeners, itemId, [](BaseUpData& c) { c.updateItem(); })) updateAllNotice();
}

void UpCheckModel::updateBuildingLevelData(const BuildingInfoData& building) {
  if (retest(m_buildingListeners, building.buildingType, [](BaseUpData& c) { c.updateLevel(); })) {
    updateAllNotice();
  }
}

void UpCheckModel::updateResData(int resId, int /*value*/) {
  if (retest(m_resListeners, resId, [](BaseUpData& c) { c.updateRes(); })) updateAllNotice();
}

void UpCheckModel::updateListDatas() {
  if (!m_built) return;
  const unsigned generation = m_generation;
  // A receiver of a candidate's announcement may reset the model.
  initPetDatas();
  // Going on after a reset would fill the emptied model with new candidates while m_built is
  // false, so each step checks before the next starts.
  if (generation != m_generation) return;
  initSoldierDatas();
  if (generation != m_generation) return;
  initAirForceDatas();
  if (generation != m_generation || !retestAll()) return;
  updateAllNotice();
}

bool UpCheckModel::retestAll() {
  // Candidates whose record left with the list were not re-aimed above.
  std::vector<BaseUpData*> all;
  // Generic because each map holds another candidate type. Gathering all pointers first means that
  // candidates entered during a test cannot disturb the loop below.
  auto collect = [&all](const auto& candidates) {
    for (const auto& entry : candidates) all.push_back(entry.second.get());
  };
  collect(m_pets);
  collect(m_soldiers);
  collect(m_airForces);
  collect(m_accessories);
  collect(m_skills);
  collect(m_techs);
  const unsigned generation = m_generation;
  for (BaseUpData* candidate : all) {
    for (void (BaseUpData::*test)() :
         {&BaseUpData::updateLevel, &BaseUpData::updateItem, &BaseUpData::updateRes}) {
      // Checked before each of the three tests, not once per candidate: a reset set off by
      // updateLevel deletes this very candidate before updateItem would run on it.
      if (generation != m_generation) return false;
      (candidate->*test)();
    }
  }
  return generation == m_generation;
}

// Settled at the time of the call. Officers added to or removed from m_petCanAddExp later do not
// change the flag until the next call.
void UpCheckModel::updateExpPoolData(int value) { m_expPool = value >= 1 && !m_petCanAddExp.empty(); }

// Accessories and skills add at most 1 each, however many are OK: 2 officers, 3 accessories and 1
// skill give 2 + 1 + 1 = 4. getAllOkData lists by the same rule, so a change to one needs the same
// change in the other.
short UpCheckModel::countOk() const {
  short n = 0;
  n += countOkIn(m_pets);
  n += countOkIn(m_soldiers);
  n += countOkIn(m_airForces);
  n += anyOk(m_accessories) ? 1 : 0;
  n += anyOk(m_skills) ? 1 : 0;
  n += countOkIn(m_techs);
  return n;
}

void UpCheckModel::updateAllNotice() {
  const short old = m_count;
  // Stored before the dispatches, so a receiver that calls getCount reads the new value. If one
  // candidate becomes OK while another stops being so, the count stays equal and only
  // kEventRecounted tells of it.
  m_count = countOk();
  if (m_count != old) ResponderManager::dispatch<kEventCountChanged>();
  ResponderManager::dispatch<kEventRecounted>();
}

void UpCheckModel::addItemEvent(int itemId, BaseUpData* candidate) {
  addListener(m_itemListeners, itemId, candidate);
}
void UpCheckModel::addBuildingLevelEvent(int buildingType, BaseUpData* candidate) {
  addListener(m_buildingListeners, buildingType, candidate);
}
void UpCheckModel::addResEvent(int resId, BaseUpData* candidate) {
  addListener(m_resListeners, resId, candidate);
}
void UpCheckModel::removeItemEvent(int itemId, BaseUpData* candidate) {
  removeListener(m_itemListeners, itemId, candidate);
}
void UpCheckModel::removeBuildingLevelEvent(int buildingType, BaseUpData* candidate) {
  removeListener(m_buildingListeners, buildingType, candidate);
}
void UpCheckModel::removeResEvent(int resId, BaseUpData* candidate) {
  removeListener(m_resListeners, resId, candidate);
}

// A second entry under the same id replaces the first, and removal goes by id alone, whichever
// candidate entered it.
void UpCheckModel::addPetCanAddExp(int id, PetUpData* candidate) { m_petCanAddExp[id] = candidate; }
void UpCheckModel::removePetCanAddExp(int id) { m_petCanAddExp.erase(id); }

// --- reading ---

void UpCheckModel::getAllOkData(std::vector<UpData>& out) const {
  out.clear();
  appendOk(m_pets, out, false);
  appendOk(m_soldiers, out, false);
  appendOk(m_airForces, out, false);
  appendOk(m_accessories, out, true);
  appendOk(m_skills, out, true);
  appendOk(m_techs, out, false);
}

bool UpCheckModel::isPetHasNotice(int rootId, int* have, int* need) const {
  auto it = m_pets.find(rootId);
  if (it == m_pets.end()) return false;
  const bool ok = it->second->isOk();
  const PetTemplate* target = it->second->getTarget();
  // The outputs stay untouched when the officer is OK, has no candidate or needs no item, so
  // callers set them beforehand.
  if (!ok && have && need && target)
    itemNeed(target->rebornNeedItem1Id, target->rebornNeedItem1Count, have, need);
  return ok;
}

bool UpCheckModel::isSoldierHasNotice(int baseId, int* have, int* need) const {
  auto upgrade = m_soldiers.find(baseId);
  auto accessory = m_accessories.find(baseId);
  auto skill = m_skills.find(baseId);
  const bool ok = (upgrade != m_soldiers.end() && upgrade->second->isOk()) ||
                  (accessory != m_accessories.end() && accessory->second->isOk()) ||
                  (skill != m_skills.end() && skill->second->isOk());
  // The counts follow the upgrade alone, whatever the result. With an accessory OK and the upgrade
  // short of its item, the method returns true and still fills both outputs.
  if (upgrade != m_soldiers.end() && !upgrade->second->isOk() && have && need) {
    if (const SoldierTemplate* target = upgrade->second->getTarget())
      itemNeed(target->itemId1, target->itemNum1, have, need);
  }
  return ok;
}

bool UpCheckModel::isAirForceHasNotice(int baseId) const {
  auto it = m_airForces.find(baseId);
  return it != m_airForces.end() && it->second->isOk();
}

}  // namespace zarn
