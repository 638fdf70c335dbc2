/*
 * Stores the player's soldiers, research list, formations and air force, and answers questions
 * about them by joining the records with template rows looked up by id. The save and update
 * methods fill the containers and then, where the upgrade marks depend on them, have those
 * refreshed. Many getters hand out pointers into the same containers, so such a pointer should not
 * be kept across a later store. The pre-checks take a template row or unit id, compare its level
 * need and its costs with buildings, bag and resources, and stop at the first shortfall, with a
 * tip if asked.
 */
#include "data/SoldierModel.h"

#include <algorithm>
#include <cstdint>

#include "core/LangManager.h"
#include "core/PlayerFaction.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/BuildingModel.h"
#include "data/ItemModel.h"
#include "data/ModelUi.h"
#include "data/PlayerModel.h"
#include "data/RecordStore.h"
#include "data/UpCheckModel.h"
#include "data/template/AirForceTemplates.h"
#include "data/template/ArmyTemplates.h"
#include "data/template/EconomyTemplates.h"
#include "data/template/TemplateDataUtil.h"
#include "net/protocol/SoldierCGMessage.h"
#include "platform/Log.h"
#include "platform/NodePath.h"
#include "platform/Sprite.h"
#include "platform/SpriteFrameCache.h"
#include "platform/ui/ImageView.h"

namespace zarn {

const plat::Color3B SoldierModel::QCOLOR_1(255, 255, 255);
const plat::Color3B SoldierModel::QCOLOR_2(110, 242, 52);
const plat::Color3B SoldierModel::QCOLOR_3(76, 190, 255);
const plat::Color3B SoldierModel::QCOLOR_4(167, 65, 247);
const plat::Color3B SoldierModel::QCOLOR_5(250, 249, 77);
const plat::Color3B SoldierModel::QCOLOR_6(255, 12, 10);
const plat::Color3B SoldierModel::QCOLOR_7(248, 141, 15);

namespace {

constexpr short kHeadquarters = 1;
constexpr short kMilitaryFactory = 2;
constexpr short kAirForceBase = 14;
// The research list looks this many levels past the military factory.
constexpr int kResearchLookAhead = 15;

// Null when there is no building model or no record, and the callers differ in what they make of
// it: the research list assumes level 0, the pre-checks skip their level test, and
// updateArrayStatus does nothing.
const BuildingInfoData* building(short type) {
  const BuildingModel* buildings = BuildingModel::Instance();
  return buildings ? buildings->getBuildingData(type) : nullptr;
}

// Goes through the row type's own store. Callers treat a missing store just like an id that has no
// row.
template <typename Row>
const Row* rowOf(int id) {
  const auto* store = Row::Instance();
  return store ? store->get(id) : nullptr;
}

// What a research, upgrade or skill costs: up to three items, then the five
// resources in the order they are tested.
struct SCosts {
  // Each entry is an id followed by an amount. An amount below 1 is no requirement, so entries
  // left at zero pass every test.
  int items[3][2] = {};
  int resources[5][2] = {};
};

// Works on any type with these field names, which is why soldier, skill and accessory rows and the
// combined air-force detail can share the checks below.
template <typename Row>
SCosts costsOf(const Row& row) {
  SCosts costs;
  const int items[3][2] = {
      {row.itemId1, row.itemNum1}, {row.itemId2, row.itemNum2}, {row.itemId3, row.itemNum3}};
  // The first number of each pair is the resource id handed to isResEnough; it does not follow the
  // position in the table.
  const int resources[5][2] = {{1, row.needDiamond},
                               {3, row.needGold},
                               {6, row.needIronmine},
                               {4, row.needFood},
                               {5, row.needFueloil}};
  // Copies the pairs as one flat run of ints: 3 pairs make 6 and 5 pairs make 10. These lengths
  // must change together with the array sizes.
  std::copy(&items[0][0], &items[0][0] + 6, &costs.items[0][0]);
  std::copy(&resources[0][0], &resources[0][0] + 10, &costs.resources[0][0]);
  return costs;
}

// False when the requirement counts and the bag cannot meet it.
bool itemOk(int itemId, int count) {
  // An id without an item template is no requirement either, whatever its count. For one that does
  // count, a missing item model means failure.
  if (count < 1 || !rowOf<ItemTemplate>(itemId)) return true;
  ItemModel* items = ItemModel::Instance();
  return items && items->isEnoughItem(itemId, count);
}

bool resourceOk(int resId, int amount) {
  // Amounts below 1 pass even without a player model; a positive amount without one fails.
  if (amount < 1) return true;
  const PlayerModel* player = PlayerModel::Instance();
  return player && player->isResEnough(resId, amount);
}

bool itemsOk(const SCosts& costs) {
  for (const auto& item : costs.items)
    if (!itemOk(item[0], item[1])) return false;
  return true;
}

// discount scales each amount that counts; the product is truncated.
bool resourcesOk(const SCosts& costs, float discount = 1.0f) {
  for (const auto& res : costs.resources) {
    // Tested on the unscaled amount. With a discount of 0.5, 125 becomes 62, and 1 becomes 0,
    // which resourceOk then lets through.
    if (res[1] < 1) continue;
    if (!resourceOk(res[0], static_cast<int>(static_cast<float>(res[1]) * discount))) return false;
  }
  return true;
}

// Reads one value out of a property block, so the soldier's own block and its accessory block can
// be added code by code. Codes that only air-force units have, such as kAttackTurns, give 0.
float propertyOf(const SoldierPropertyInfoData& p, int code) {
  switch (code) {
    case SoldierModel::kDamage:
      return p.damage;
    case SoldierModel::kMoveSpeed:
      return p.moveSpeed;
    case SoldierModel::kHp:
      return static_cast<float>(p.hp);
    case SoldierModel::kAccuracy:
      return p.accuracy;
    case SoldierModel::kArmor:
      return p.armor;
    case SoldierModel::kCrit:
      return p.crit;
    case SoldierModel::kAttackSpeed:
      return p.attackSpeed;
    case SoldierModel::kTurnBack:
      return p.turnBack;
    case SoldierModel::kAttackRange:
      return p.attackRange;
    default:
      return 0;
  }
}

plat::Node* child(plat::Node* root, const std::string& path) {
  return root ? plat::findByPath(root, path) : nullptr;
}

// A frame missing from the cache leaves the picture as it is.
void setImage(plat::Node* root, const std::string& path, const std::string& frameName) {
  if (!plat::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName)) return;
  plat::Node* node = child(root, path);
  // The picture may be a sprite or an image view. A missing node fails both casts and nothing
  // happens. PLIST tells the image view that the name is a sprite frame rather than a file.
  if (auto* sprite = dynamic_cast<plat::Sprite*>(node)) {
    sprite->setSpriteFrame(frameName);
  } else if (auto* image = dynamic_cast<plat::ui::ImageView*>(node)) {
    image->loadTexture(frameName, plat::ui::TextureResType::PLIST);
  }
}

void setVisible(plat::Node* root, const std::string& path, bool visible) {
  if (plat::Node* node = child(root, path)) node->setVisible(visible);
}

// Uses at most one of the two rows, the airborne one first. With both null, out keeps its initial
// values; preCheckAirForce recognises an unknown unit by its id of 0.
template <typename Summary>
void fillSummary(Summary& out, const AirBorneTemplate* borne, const AirPlaneTemplate* plane) {
  auto fill = [&out](const auto& row, int kind) {
    out.id = row.id;
    out.kind = kind;
    out.level = row.level;
    out.nextLevelId = row.nextLevelId;
    out.researchNeedLevel = row.researchNeedLevel;
    out.baseTmplId = row.baseTmplId;
    out.showImageId = row.showImageId;
    out.name = row.name;
  };
  if (borne) {
    fill(*borne, SAirForceTemplateData::kAirborne);
  } else if (plane) {
    fill(*plane, SAirForceTemplateData::kAeroplane);
  }
}

// Copies only the fields both kinds of unit have; getAirForceDetailTmplData adds those that belong
// to one kind.
template <typename Row>
void fillDetail(SAirForceDetailTmplData& out, const Row& row) {
  out.category = row.category;
  out.soldierType = row.soldierType;
  out.camp = row.camp;
  out.damage = row.damage;
  out.num = row.num;
  out.accuracy = row.accuracy;
  out.crit = row.crit;
  out.skillId1 = row.skillId1;
  out.skillId2 = row.skillId2;
  out.skillId3 = row.skillId3;
  out.skillId4 = row.skillId4;
  out.skillId5 = row.skillId5;
  out.desc = row.desc;
  out.needDiamond = row.needDiamond;
  out.needGold = row.needGold;
  out.needIronmine = row.needIronmine;
  out.needFood = row.needFood;
  out.needFueloil = row.needFueloil;
  out.needHonor = row.needHonor;
  out.itemId1 = row.itemId1;
  out.itemNum1 = row.itemNum1;
  out.itemId2 = row.itemId2;
  out.itemNum2 = row.itemNum2;
  out.itemId3 = row.itemId3;
  out.itemNum3 = row.itemNum3;
}

// Walks an opening table in id order: every row the level reaches sets the
// count to its id; the first it does not reach gives the next level.
template <typename Table>
void walkOpenings(int level, int& count, int& nextLevel) {
  // With ids 1, 2 and 3 opening at levels 1, 10 and 20, level 12 leaves count at 2 and nextLevel
  // at 20. When every row is reached, nextLevel keeps what the caller put there. The opening
  // levels must rise with the ids, because the walk stops at the first row out of reach.
  const auto* store = Table::Instance();
  if (!store) return;
  for (const auto& [id, row] : store->getAll()) {
    if (row.openLevel > level) {
      nextLevel = row.openLevel;
      return;
    }
    count = id;
  }
}

// The upgrade marks read the soldiers, the research list and the air force.
void upCheckLists() {
  if (UpCheckModel* checks = UpCheckModel::Instance()) checks->updateListDatas();
}

}  // namespace

// --- storing ---

void SoldierModel::saveSoldierDetailInfos(const std::vector<SoldierDetailInfoData>& soldiers) {
  saveRecords(m_soldiers, soldiers, [](const SoldierDetailInfoData& s) { return s.uuid; });
  // Runs after the map is filled, since the marks are worked out from the stored soldiers.
  upCheckLists();
}

void SoldierModel::updateSoldierDetailInfo(const SoldierDetailInfoData& soldier) {
  // The second part of the result is true only for a new key, so a change to a soldier already
  // held raises no event. The event carries the template id, not the uuid.
  const bool added = m_soldiers.insert_or_assign(soldier.uuid, soldier).second;
  if (added) ResponderManager::dispatch<kEventSoldierAdded>(soldier.templateId);
  // Looked up again: a receiver of the event may have refilled the map.
  UpCheckModel* checks = UpCheckModel::Instance();
  if (!checks) return;
  if (const SoldierDetailInfoData* stored = getSoldierDetailInfoByUuid(soldier.uuid))
    checks->updateSoldierData(*stored);
}

// Changes the two counts in place and leaves the rest of the record alone. An unknown uuid is not
// inserted; the false result tells the caller so. Neither an event nor a refresh of the marks
// follows.
bool SoldierModel::updateSoldierNum(int64_t uuid, int count, int injured) {
  auto it = m_soldiers.find(uuid);
  if (it == m_soldiers.end()) return false;
  it->second.count = count;
  it->second.injured = injured;
  return true;
}

void SoldierModel::saveSoldierReInfos(const std::vector<SoldierTmplInfoData>& list) {
  saveRecords(m_research, list, [](const SoldierTmplInfoData& r) { return r.templateId; });
  upCheckLists();
}

void SoldierModel::saveArrayInfos(const std::vector<ArrayInfoData>& arrays, int opened, int nextLevel,
                                  int openedCrews, int nextCrewLevel, int openArmySlots) {
  // The opened counts and next levels are taken over as given. updateArrayStatus later works out
  // the same four again from the headquarters level, while the number of open army slots changes
  // only here.
  m_arrays = arrays;
  m_openedArrays = opened;
  m_nextArrayLevel = nextLevel;
  m_openedCrews = openedCrews;
  m_nextCrewLevel = nextCrewLevel;
  m_openArmySlots = openArmySlots;
}

void SoldierModel::updateArrayInfo(const ArrayInfoData& array) {
  // Matched by the formation's own index, not by its place in the vector; an index not stored yet
  // goes to the end.
  if (ArrayInfoData* stored = findArray(array.index)) {
    *stored = array;
  } else {
    m_arrays.push_back(array);
  }
}

void SoldierModel::saveAirForceList(const std::vector<AirForceInfoData>& list,
                                    const std::vector<int>& selected, int airborneSlots, int planeSlots) {
  m_airForces = list;
  const int faction = PlayerFaction::get();
  // Completes the list with units the player does not have yet. Each placeholder carries just a
  // template id and a category, with its other fields at their defaults.
  auto addPlaceholders = [&](const auto* store) {
    if (!store) return;
    for (const auto& [id, row] : store->getAll()) {
      // Only first-level rows qualify. camp is a bit mask: camp 5 suits faction 1 or 4 but not 2.
      // The last test compares base ids in the incoming list, so a unit already raised to a higher
      // level gets no first-level placeholder beside it.
      if (row.level != 1 || (row.camp & faction) == 0 || isAirForceOpend(row.baseTmplId, list)) continue;
      AirForceInfoData placeholder;
      placeholder.templateId = id;
      placeholder.category = row.category;
      m_airForces.push_back(placeholder);
    }
  };
  addPlaceholders(AirBorneTemplate::Instance());
  addPlaceholders(AirPlaneTemplate::Instance());
  updateAirForceSelect(selected, airborneSlots, planeSlots);
  // Left until the list, its placeholders and the selection are all in place.
  upCheckLists();
}

void SoldierModel::updateAirForceSelect(const std::vector<int>& selected, int airborneSlots, int planeSlots) {
  m_airSelected = selected;
  m_airborneSlots = airborneSlots;
  m_planeSlots = planeSlots;
  m_airSelectedBase.clear();
  // The bases are kept so that isAirForceSet can match a unit at whatever level it has. An id
  // without a base is left out, so this vector can be shorter than m_airSelected and their
  // positions need not correspond.
  for (int id : selected)
    if (const int base = TemplateDataUtil::getBaseIdOfAirforce(id)) m_airSelectedBase.push_back(base);
}

void SoldierModel::updateAirForce(int oldId, const AirForceInfoData& entry) {
  for (AirForceInfoData& stored : m_airForces) {
    // Found by the template id it had before, because the new entry may carry a different one.
    // Only the first match is replaced.
    if (stored.templateId != oldId) continue;
    stored = entry;
    if (UpCheckModel* checks = UpCheckModel::Instance()) checks->updateAirForceData(oldId, stored);
    break;
  }
  // Sent whether or not an entry was found, with both ids so that a receiver can follow the
  // change.
  ResponderManager::dispatch<kEventAirForceChanged>(oldId, entry.templateId);
}

void SoldierModel::reset() {
  m_airForces.clear();
  m_airSelected.clear();
  m_airSelectedBase.clear();
  m_airborneSlots = 0;
  m_planeSlots = 0;
}

// --- soldiers ---

const SoldierDetailInfoData* SoldierModel::getSoldierDetailInfoByUuid(int64_t uuid) const {
  return findRecord(m_soldiers, uuid);
}

const SoldierDetailInfoData* SoldierModel::getSoldierDetailInfoByTmpId(int id, bool byBase) const {
  // With byBase set, id names a base template and a soldier at any level of it matches; otherwise
  // the template id must be equal. The first match in map order is returned, and in the base
  // search a soldier whose template has no row is passed over.
  for (const auto& [uuid, soldier] : m_soldiers) {
    if (!byBase) {
      if (soldier.templateId == id) return &soldier;
      continue;
    }
    const SoldierTemplate* row = rowOf<SoldierTemplate>(soldier.templateId);
    if (row && row->baseTempId == id) return &soldier;
  }
  return nullptr;
}

void SoldierModel::getSoldierDetailInfosVector(std::vector<SoldierDetailInfoData>& out,
                                               const std::vector<int64_t>* excluded,
                                               bool onlyWithUnits) const {
  // Appends to out without clearing it, so a caller that wants only these soldiers passes an empty
  // vector. A null excluded list leaves nobody out.
  for (const auto& [uuid, soldier] : m_soldiers) {
    if (excluded && std::find(excluded->begin(), excluded->end(), uuid) != excluded->end()) continue;
    if (onlyWithUnits && soldier.count <= 0) continue;
    out.push_back(soldier);
  }
}

int SoldierModel::getInjurySoldierDetailInfos(std::vector<SoldierDetailInfoData>& out) const {
  // Added up in 64 bits and capped on return: two soldiers with 2,000,000,000 injured each give
  // 2,147,483,647 instead of overflowing. The soldiers themselves are appended to out, which is
  // not cleared.
  long long sum = 0;
  for (const auto& [uuid, soldier] : m_soldiers) {
    if (soldier.injured <= 0) continue;
    out.push_back(soldier);
    sum += soldier.injured;
  }
  return static_cast<int>(std::min<long long>(sum, INT32_MAX));
}

void SoldierModel::getSoldierTemplatesByReData(std::vector<const SoldierTemplate*>& out) const {
  out.clear();
  const BuildingInfoData* factory = building(kMilitaryFactory);
  // Without a factory the level is 0, so only rows that need level 15 or less remain.
  const int level = factory ? factory->level : 0;
  for (const auto& [id, entry] : m_research) {
    const SoldierTemplate* row = rowOf<SoldierTemplate>(id);
    // A row that is its own base stands for the whole line of levels, so each soldier is listed
    // once. With the factory at level 5, rows needing up to level 20 are shown, because 20 - 15 is
    // 5.
    if (row && row->baseTempId == row->id && level >= row->researchNeedLevel - kResearchLookAhead)
      out.push_back(row);
  }
}

void SoldierModel::getSoldierTemplatesByReData(std::vector<SoldierTemplate>& out) const {
  // Filters through the pointer version, then copies the rows, so the result does not depend on
  // the template store staying as it is.
  std::vector<const SoldierTemplate*> rows;
  getSoldierTemplatesByReData(rows);
  out.clear();
  for (const SoldierTemplate* row : rows) out.push_back(*row);
}

void SoldierModel::getSoldierTemplatesByAllianceId(int faction, std::vector<SoldierTemplate>& out) const {
  const SoldierTemplate::Store* store = SoldierTemplate::Instance();
  if (!store) return;
  // Here camp has to equal the faction exactly, unlike the bit test for air-force units. Matches
  // are appended to whatever out already holds.
  for (const auto& [id, row] : store->getAll())
    if (row.camp == faction) out.push_back(row);
}

// --- formations ---

ArrayInfoData* SoldierModel::findArray(int index) {
  // index is the number stored in the record. The cur...Position members and isPetInArray count
  // places in the vector from 0 instead, so the two must not be mixed.
  for (ArrayInfoData& array : m_arrays)
    if (array.index == index) return &array;
  return nullptr;
}

const ArrayInfoData* SoldierModel::getArrayByIdx(int index) const {
  for (const ArrayInfoData& array : m_arrays)
    if (array.index == index) return &array;
  return nullptr;
}

const ArrayInfoData* SoldierModel::getOpenedArrayByIdx(int index) const {
  // A formation can be stored without being open: with 2 opened, index 2 is looked up and index 3
  // gives null at once.
  return index > m_openedArrays ? nullptr : getArrayByIdx(index);
}

bool SoldierModel::isArrayEmpty(int index) const {
  const ArrayInfoData* array = getOpenedArrayByIdx(index);
  // A formation that is not open, or not stored, counts as empty, as does one whose armies all
  // have no units left.
  if (!array) return true;
  return std::none_of(array->armies.begin(), array->armies.end(),
                      [](const ArrayArmyInfoData& army) { return army.count > 0; });
}

const ArrayInfoData* SoldierModel::getCurSettingArray() const {
  // Null when the position falls outside the list, which includes the time before any formation
  // has been stored.
  if (curArrayPosition < 0 || curArrayPosition >= static_cast<int>(m_arrays.size())) return nullptr;
  return &m_arrays[static_cast<std::size_t>(curArrayPosition)];
}

const ArrayCrewInfoData* SoldierModel::getCurSettingCrew() const {
  const ArrayInfoData* array = getCurSettingArray();
  // The position counts within the current formation's crews, so it can go out of range when
  // another formation is chosen.
  if (!array || curCrewPosition < 0 || curCrewPosition >= static_cast<int>(array->crews.size()))
    return nullptr;
  return &array->crews[static_cast<std::size_t>(curCrewPosition)];
}

const ArrayArmyInfoData* SoldierModel::getCurSettingArmy() const {
  const ArrayInfoData* array = getCurSettingArray();
  if (!array) return nullptr;
  // Armies are found by slot number, not by place as crews are. A slot without an entry therefore
  // gives null.
  for (const ArrayArmyInfoData& army : array->armies)
    if (army.slot == curArmySlot) return &army;
  return nullptr;
}

const ArrayArmyInfoData* SoldierModel::getArmyAt(const ArrayInfoData& array, int position) {
  if (position < 0 || position >= static_cast<int>(array.armies.size())) return nullptr;
  return &array.armies[static_cast<std::size_t>(position)];
}

int SoldierModel::getMyArrayIndexByPetId(int64_t petId) const {
  // The first formation that holds the pet decides; 0 means it is in none.
  // getMyArrayIndexBySoldierId works the same way for soldiers.
  for (const ArrayInfoData& array : m_arrays)
    for (const ArrayCrewInfoData& crew : array.crews)
      if (crew.petId == petId) return array.index;
  return 0;
}

int SoldierModel::getMyArrayIndexBySoldierId(int64_t uuid) const {
  for (const ArrayInfoData& array : m_arrays)
    for (const ArrayArmyInfoData& army : array.armies)
      if (army.soldierUuid == uuid) return array.index;
  return 0;
}

bool SoldierModel::isPetInArray(int64_t petId, int position) const {
  // Takes the place in the list, counted from 0, and answers false for a place that does not
  // exist.
  if (position < 0 || position >= static_cast<int>(m_arrays.size())) return false;
  const std::vector<ArrayCrewInfoData>& crews = m_arrays[static_cast<std::size_t>(position)].crews;
  return std::any_of(crews.begin(), crews.end(),
                     [petId](const ArrayCrewInfoData& c) { return c.petId == petId; });
}

int SoldierModel::isArrayArmyNotFull(int index) const {
  const ArrayInfoData* array = getOpenedArrayByIdx(index);
  // A formation that is not open has no room to offer, so it answers the same as a full one.
  if (!array) return kArmyFull;
  // A slot is of use only if there is a soldier to put in it: 5 open slots and 3 soldiers make 3,
  // so a formation with 3 armies has no empty slot and is then checked for room within its slots.
  const int usable = std::min(m_openArmySlots, static_cast<int>(m_soldiers.size()));
  if (static_cast<int>(array->armies.size()) < usable) return kArmyEmptySlot;
  for (const ArrayArmyInfoData& army : array->armies) {
    const SoldierDetailInfoData* soldier = getSoldierDetailInfoByUuid(army.soldierUuid);
    const SoldierTemplate* row = soldier ? rowOf<SoldierTemplate>(soldier->templateId) : nullptr;
    // A unit that takes no room cannot be counted against the capacity:
    // its slot counts as full.
    if (!row || row->population <= 0) continue;
    // Whole units only: a capacity of 100 with a population of 3 holds 33, so an army of 33 is
    // full although 1 remains unused.
    if (army.count < array->capacity / row->population) return kArmySlotRoom;
  }
  return kArmyFull;
}

void SoldierModel::saveSoldierArraysToServer(int index) const {
  const ArrayInfoData* array = getArrayByIdx(index);
  if (!array) return;
  std::vector<ArraySoldierEasyInfoData> slots;
  slots.reserve(array->armies.size());
  // Only the soldier and its slot are sent, not the unit counts. The whole formation goes in one
  // message, and an unknown index sends nothing.
  for (const ArrayArmyInfoData& army : array->armies) {
    ArraySoldierEasyInfoData slot;
    slot.soldierUuid = army.soldierUuid;
    slot.slot = army.slot;
    slots.push_back(slot);
  }
  SoldierCGMessage::CG_SOLDIER_SAVE_ARRAYS(index, slots);
}

void SoldierModel::updateArrayStatus() {
  const BuildingInfoData* headquarters = building(kHeadquarters);
  if (!headquarters) return;
  const int level = headquarters->level;

  // -1 stands for no further opening level. It is set first because the walk writes a level only
  // when it meets a row out of reach.
  m_nextCrewLevel = -1;
  const HumanLevelCrewsTemplate* crews = rowOf<HumanLevelCrewsTemplate>(m_openedCrews);
  // The walk starts only if the headquarters has reached the row of the present count. Otherwise
  // the count stays: with 3 opened and the third row at level 20, level 12 does not bring it down.
  if (crews && crews->openLevel <= level)
    walkOpenings<HumanLevelCrewsTemplate>(level, m_openedCrews, m_nextCrewLevel);

  m_nextArrayLevel = -1;
  const HumanLevelArraysTemplate* arrays = rowOf<HumanLevelArraysTemplate>(m_openedArrays);
  // Returning here is possible because the crews are already done and nothing follows the
  // formations. A new step has to go above this or replace the return.
  if (!arrays || arrays->openLevel > level) return;
  walkOpenings<HumanLevelArraysTemplate>(level, m_openedArrays, m_nextArrayLevel);
}

// --- air force ---

const AirForceInfoData* SoldierModel::getAirForceInfoData(int id) const {
  for (const AirForceInfoData& entry : m_airForces)
    if (entry.templateId == id) return &entry;
  return nullptr;
}

int SoldierModel::getIdOfAirForceIndex(int position) const {
  // Positions count from 1, so position 1 reads the first element; 0 is the answer for one that is
  // out of range.
  if (position < 1 || position > static_cast<int>(m_airSelected.size())) return 0;
  return m_airSelected[static_cast<std::size_t>(position - 1)];
}

bool SoldierModel::isAirForceSet(int id) const {
  // Compared by base, so a selected unit still counts as set under the template id of another
  // level. Base 0 is never stored in the vector, so an id without a base is not set.
  const int base = TemplateDataUtil::getBaseIdOfAirforce(id);
  return std::find(m_airSelectedBase.begin(), m_airSelectedBase.end(), base) != m_airSelectedBase.end();
}

bool SoldierModel::isAirForceOpend(int baseId, const std::vector<AirForceInfoData>& list) {
  for (const AirForceInfoData& entry : list) {
    // The id alone does not tell the kind, so the airborne table is tried first and the plane
    // table only when that has no row. An entry found in neither is skipped.
    if (const AirBorneTemplate* borne = rowOf<AirBorneTemplate>(entry.templateId)) {
      if (borne->baseTmplId == baseId) return true;
    } else if (const AirPlaneTemplate* plane = rowOf<AirPlaneTemplate>(entry.templateId)) {
      if (plane->baseTmplId == baseId) return true;
    }
  }
  return false;
}

SAirForceTemplateData SoldierModel::getAirForceTemplateData(int id) {
  SAirForceTemplateData out;
  const AirBorneTemplate* borne = rowOf<AirBorneTemplate>(id);
  // The plane table is asked only when the airborne one has no row. An unknown id returns the
  // untouched default summary.
  fillSummary(out, borne, borne ? nullptr : rowOf<AirPlaneTemplate>(id));
  return out;
}

SAirForceDetailTmplData SoldierModel::getAirForceDetailTmplData(int id) {
  SAirForceDetailTmplData out;
  // Each branch fills the shared fields and then those of its own kind. The other kind's fields
  // keep their defaults, so an aeroplane has no move speed or hp of its own here.
  if (const AirBorneTemplate* borne = rowOf<AirBorneTemplate>(id)) {
    fillSummary(out, borne, nullptr);
    fillDetail(out, *borne);
    out.moveSpeed = borne->moveSpeed;
    out.hp = borne->hp;
    out.armor = borne->armor;
    out.attackSpeed = borne->attackSpeed;
    out.turnBack = borne->turnBack;
    out.attackRange = borne->attackRange;
    out.damageRadius = borne->damageRadius;
  } else if (const AirPlaneTemplate* plane = rowOf<AirPlaneTemplate>(id)) {
    fillSummary(out, nullptr, plane);
    fillDetail(out, *plane);
    out.attackTurns = plane->attackTurns;
    out.attackInterval = plane->attackInterval;
  }
  return out;
}

// --- values and icons ---

float SoldierModel::getPropertyNumBySoldierTmp(const SoldierTemplate* row, int code) {
  // Gives the bare template value, without level growth or accessories; the methods below add
  // those.
  if (!row) return 0;
  switch (code) {
    case kDamage:
      return row->damage;
    case kMoveSpeed:
      return row->moveSpeed;
    case kHp:
      return row->hp;
    case kAccuracy:
      return row->accuracy;
    case kArmor:
      return row->armor;
    case kCrit:
      return row->crit;
    case kAttackSpeed:
      return row->attackSpeed;
    case kTurnBack:
      return row->turnBack;
    case kAttackRange:
      return row->attackRange;
    default:
      return 0;
  }
}

float SoldierModel::getPropertyNumBySoldierData(const SoldierDetailInfoData* soldier, int code) {
  return soldier ? getPropertyNumBySoldierTmp(rowOf<SoldierTemplate>(soldier->templateId), code) : 0;
}

float SoldierModel::getTotalPropertyNumBySoldierData(const SoldierDetailInfoData* soldier, int code) {
  if (!soldier) return 0;
  if (code == kHp) {
    // hp is added as 64-bit integers before the conversion, so the sum cannot overflow and is
    // rounded once rather than for each part.
    const long long hp = static_cast<long long>(soldier->property.hp) + soldier->accessoryProperty.hp;
    return static_cast<float>(hp);
  }
  return propertyOf(soldier->property, code) + propertyOf(soldier->accessoryProperty, code);
}

float SoldierModel::getSoldierAccessoryPropertyAdd(int code, const SoldierDetailInfoData* soldier) {
  const SoldierTemplate* row = soldier ? rowOf<SoldierTemplate>(soldier->templateId) : nullptr;
  if (!row) return 0;
  // The first difference is whatever the soldier's own value has gained over its template row, and
  // the accessory block comes on top. With 130 damage on a row of 100 and 20 from accessories, the
  // result is 30 + 20 = 50.
  return (propertyOf(soldier->property, code) - getPropertyNumBySoldierTmp(row, code)) +
         propertyOf(soldier->accessoryProperty, code);
}

float SoldierModel::getUpTotalPropertyNumBySoldierData(const SoldierDetailInfoData* soldier, int code) {
  const SoldierTemplate* row = soldier ? rowOf<SoldierTemplate>(soldier->templateId) : nullptr;
  const SoldierTemplate* next = row ? rowOf<SoldierTemplate>(row->nextLevelId) : nullptr;
  // No soldier, no row or no next level all give 0.
  if (!next) return 0;
  // Starts from the next row's base plus the present gain, then adds growth for damage, hp and
  // armor only. A next damage of 120, a gain of 50, level 10 and a growth of 2 give 120 + 50 + 20
  // = 190.
  float value = getPropertyNumBySoldierTmp(next, code) + getSoldierAccessoryPropertyAdd(code, soldier);
  const float level = static_cast<float>(soldier->level);
  if (code == kDamage) value += level * next->damageGrow;
  if (code == kHp) value += level * next->hpGrow;
  if (code == kArmor) value += level * next->armorGrow;
  return value;
}

// Takes the merged detail, so one lookup serves both kinds of unit. A value the unit's kind lacks
// comes back as the default left in the detail.
float SoldierModel::getPropertyNumByAirForceData(const SAirForceDetailTmplData& unit, int code) {
  switch (code) {
    case kDamage:
      return unit.damage;
    case kMoveSpeed:
      return unit.moveSpeed;
    case kHp:
      return unit.hp;
    case kAccuracy:
      return unit.accuracy;
    case kArmor:
      return unit.armor;
    case kCrit:
      return unit.crit;
    case kAttackSpeed:
      return unit.attackSpeed;
    case kTurnBack:
      return unit.turnBack;
    case kAttackRange:
      return unit.attackRange;
    case kUnitsPerCall:
      return unit.num;
    case kAttackTurns:
      return static_cast<float>(unit.attackTurns);
    case kAttackInterval:
      return unit.attackInterval;
    case kDamageRadius:
      return unit.damageRadius;
    default:
      return 0;
  }
}

void SoldierModel::getPropertyText1(std::string& out, const char* key, float value, bool oneDecimal) {
  // Rounded for display: 12.34 becomes "12.3" with one decimal and "12" without. If there is no
  // language manager, the bare number is the text.
  const std::string number = StringUtil::Format(oneDecimal ? "%1.1f" : "%1.0f", static_cast<double>(value));
  const LangManager* lang = LangManager::Instance();
  out = lang ? LangManager::getFormatStr(key, number.c_str()) : number;
}

plat::Color3B SoldierModel::getColorByQuality(int quality) {
  switch (quality) {
    case 2:
      return QCOLOR_2;
    case 3:
      return QCOLOR_3;
    case 4:
      return QCOLOR_4;
    case 5:
      return QCOLOR_5;
    case 6:
      return QCOLOR_6;
    case 7:
      return QCOLOR_7;
    default:
      // Quality 1 and everything outside 2 to 7 share the first colour.
      return QCOLOR_1;
  }
}

void SoldierModel::getSoldierIconName(int id, std::string& out) {
  out = StringUtil::Format("army_photo_%d.png", id);
}

void SoldierModel::getSoldierIconName(const std::string& id, std::string& out) {
  out = StringUtil::Format("army_photo_%s.png", id.c_str());
}

void SoldierModel::getSoldierSkilIconName(int id, std::string& out) {
  out = StringUtil::Format("army_skill_%d.jpg", id);
}

int SoldierModel::getSoliderCornIconId(int category, int type) {
  // The icons run through the categories in the order 1, 3, 2, 4: types 1 to 3 of category 1 have
  // icons 1 to 3, category 3 has 4 and 5, category 2 has 6 and 7, and category 4 has 8 for any
  // type. Unknown combinations fall back to 1.
  switch (category) {
    case 1:
      return type >= 1 && type <= 3 ? type : 1;
    case 3:
      return type == 1 ? 4 : type == 2 ? 5 : 1;
    case 2:
      return type == 1 ? 6 : type == 2 ? 7 : 1;
    case 4:
      return 8;
    default:
      return 1;
  }
}

void SoldierModel::setupItemIcon(const SoldierTemplate& row, plat::Node* node, const std::string& prefix) {
  if (!node) return;
  std::string photo;
  getSoldierIconName(row.showImageId, photo);
  setImage(node, prefix + ".army_photo", photo);
  setImage(node, prefix + ".bg", StringUtil::Format("icon_longbg_%d.png", row.quality));
  setImage(node, prefix + ".icon_frame", StringUtil::Format("icon_longframe_%d.png", row.quality));
  // Each star is set either way, so a node used before for another soldier shows the right number:
  // 3 stars show the first three and hide the other two.
  for (int star = 1; star <= 5; ++star)
    setVisible(node, prefix + StringUtil::Format(".icon_star_%d", star), row.star > star - 1);
}

void SoldierModel::setupItemIcon(const SAirForceTemplateData& unit, plat::Node* node,
                                 const std::string& prefix) {
  std::string photo;
  getSoldierIconName(unit.showImageId, photo);
  // Air-force units set only the photo; background, frame and stars stay as the node has them.
  setImage(node, prefix + ".army_photo", photo);
}

void SoldierModel::setupItemIcon(const SAirForceDetailTmplData& unit, plat::Node* node,
                                 const std::string& prefix) {
  std::string photo;
  getSoldierIconName(unit.showImageId, photo);
  setImage(node, prefix + ".army_photo", photo);
}

// --- pre-checks ---

void SoldierModel::showResNotEnoughTip(bool research) {
  ModelUi::showTip(research ? "res_not_enough_tip_army_research" : "res_not_enough_tip_army_upgrade");
}

bool SoldierModel::preCheckSoldier(const SoldierTemplate* row, bool showTip, int* have, int* need) const {
  if (!row) return false;
  // Owning the soldier at any level makes this an upgrade, owning none makes it research. That
  // choice picks both the level test and the wording of the tip.
  const SoldierDetailInfoData* owned = getSoldierDetailInfoByTmpId(row->baseTempId, true);
  const bool research = owned == nullptr;
  if (owned) {
    // The same field is read in two ways: for an upgrade it is the level the soldier needs, for
    // research the level of the military factory.
    if (owned->level < row->researchNeedLevel) {
      if (showTip) ModelUi::showTip("research_army_level_notenough_tip_1");
      return false;
    }
  } else {
    const BuildingInfoData* factory = building(kMilitaryFactory);
    // Without a factory record this test is skipped and the costs alone decide.
    if (factory && factory->level < row->researchNeedLevel) {
      if (showTip) ModelUi::showTip("research_army_level_notenough_tip");
      return false;
    }
  }
  // The first item is tested ahead of the others so that its numbers can be reported. have and
  // need are written only on this failure, so the caller has to set them beforehand.
  if (!itemOk(row->itemId1, row->itemNum1)) {
    if (showTip) showResNotEnoughTip(research);
    if (have) {
      ItemModel* items = ItemModel::Instance();
      *have = items ? items->getItemCount(row->itemId1) : 0;
    }
    if (need) *need = row->itemNum1;
    return false;
  }
  const SCosts costs = costsOf(*row);
  // The first item is tested again here and passes; what can still fail is the other items, then
  // the resources.
  if (!itemsOk(costs) || !resourcesOk(costs)) {
    if (showTip) showResNotEnoughTip(research);
    return false;
  }
  return true;
}

bool SoldierModel::preCheckAirForce(int id, bool showTip) const {
  const SAirForceDetailTmplData unit = getAirForceDetailTmplData(id);
  // An id in neither air-force table ends here, without a tip.
  if (unit.id == 0) return false;
  const BuildingInfoData* base = building(kAirForceBase);
  if (base && base->level < unit.researchNeedLevel) {
    if (showTip) ModelUi::showTip("airforce_army_level_notenough_tip");
    return false;
  }
  const SCosts costs = costsOf(unit);
  if (!itemsOk(costs) || !resourcesOk(costs)) {
    // A unit of level 1 is being researched, a higher one upgraded, and the tip is worded
    // accordingly.
    if (showTip) showResNotEnoughTip(unit.level < 2);
    return false;
  }
  return true;
}

bool SoldierModel::preCheckSoldierSkill(const SoldierSkillTemplate* row, int soldierLevel,
                                        bool showTip) const {
  // No row passes, unlike in preCheckSoldier, where it fails. preCheckAccessories follows this
  // method.
  if (!row) return true;
  if (soldierLevel < row->nextNeedLevel) {
    if (showTip) ModelUi::showFormatTip("accessory_txt_tips_1", row->nextNeedLevel);
    return false;
  }
  const SCosts costs = costsOf(*row);
  if (!itemsOk(costs) || !resourcesOk(costs)) {
    if (showTip) ModelUi::showTip("res_not_enough_tip");
    return false;
  }
  return true;
}

bool SoldierModel::preCheckAccessories(const AccessoriesTemplate* row, int soldierLevel, bool showTip) const {
  if (!row) return true;
  if (row->type == 1) {
    const BuildingInfoData* factory = building(kMilitaryFactory);
    // The accessory's level has to stay below the limit, so equal is refused: level 10 needs a
    // factory of level 11. Type 1 is bound by the factory, the other types by the soldier's level,
    // and their tip names the level needed, 11 in this example.
    if (factory && row->level >= factory->level) {
      if (showTip) ModelUi::showTip("accessory_txt_tips_2");
      return false;
    }
  } else if (row->level >= soldierLevel) {
    if (showTip) ModelUi::showFormatTip("accessory_txt_tips_1", row->level + 1);
    return false;
  }
  const PlayerModel* player = PlayerModel::Instance();
  const float discount = player ? player->getAccessorieUpgradeDiscount() : 1.0f;
  const SCosts costs = costsOf(*row);
  // The discount lowers the resource amounts only; items are needed in full.
  if (!itemsOk(costs) || !resourcesOk(costs, discount)) {
    if (showTip) ModelUi::showTip("res_not_enough_tip");
    return false;
  }
  return true;
}

}  // namespace zarn
