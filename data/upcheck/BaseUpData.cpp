/*
 * Holds what the upgrade candidates share: tests against the bag, resources and buildings, and the
 * record of listeners registered with UpCheckModel. A derived class's addEvents calls the listen
 * helpers, which note each key as they register it, and removeEvents works through those notes to
 * undo them.
 */
#include "data/upcheck/BaseUpData.h"

#include <algorithm>

#include "data/BuildingModel.h"
#include "data/ItemModel.h"
#include "data/PlayerModel.h"
#include "data/UpCheckModel.h"
#include "data/template/EconomyTemplates.h"

namespace zarn {

namespace {

// Appends key once; false when it was there already.
bool addKey(std::vector<int>& keys, int key) {
  if (std::find(keys.begin(), keys.end(), key) != keys.end()) return false;
  keys.push_back(key);
  return true;
}

}  // namespace

BaseUpData::BaseUpData(int family_, int kind_, bool res, bool item, bool level)
    : family(family_), kind(kind_), resOk(res), itemOk(item), levelOk(level) {}

// The model was given this pointer, so the registrations are withdrawn before the object goes
// away.
BaseUpData::~BaseUpData() { BaseUpData::removeEvents(); }

void BaseUpData::removeEvents() {
  if (UpCheckModel* model = m_listened) {
    for (int key : m_itemKeys) model->removeItemEvent(key, this);
    for (int key : m_buildingKeys) model->removeBuildingLevelEvent(key, this);
    for (int key : m_resKeys) model->removeResEvent(key, this);
  }
  m_itemKeys.clear();
  m_buildingKeys.clear();
  m_resKeys.clear();
  // With the keys cleared as well, a repeated call does nothing and the next listener may bind to
  // a new model instance.
  m_listened = nullptr;
}

void BaseUpData::listenItem(int itemId) {
  UpCheckModel* model = m_listened ? m_listened : UpCheckModel::Instance();
  // The model is tested first so that a key is not noted when there is nowhere to register it; a
  // later call can then still enter it.
  if (!model || !addKey(m_itemKeys, itemId)) return;
  m_listened = model;
  model->addItemEvent(itemId, this);
}

void BaseUpData::listenBuilding(int buildingType) {
  UpCheckModel* model = m_listened ? m_listened : UpCheckModel::Instance();
  if (!model || !addKey(m_buildingKeys, buildingType)) return;
  m_listened = model;
  model->addBuildingLevelEvent(buildingType, this);
}

void BaseUpData::listenRes(int resId) {
  UpCheckModel* model = m_listened ? m_listened : UpCheckModel::Instance();
  if (!model || !addKey(m_resKeys, resId)) return;
  m_listened = model;
  model->addResEvent(resId, this);
}

bool BaseUpData::itemCounts(int itemId, int count) {
  const auto* table = ItemTemplate::Instance();
  return count >= 1 && table && table->get(itemId);
}

bool BaseUpData::itemPasses(int itemId, int count) {
  // A requirement that does not count passes, so an unused slot never blocks. While ItemTemplate
  // is not loaded, this lets every item through.
  if (!itemCounts(itemId, count)) return true;
  ItemModel* items = ItemModel::Instance();
  return items && items->isEnoughItem(itemId, count);
}

int BaseUpData::bagCount(int itemId) {
  ItemModel* items = ItemModel::Instance();
  return items ? items->getItemCount(itemId) : 0;
}

bool BaseUpData::resPasses(int resId, int amount) {
  if (amount < 1) return true;
  const PlayerModel* player = PlayerModel::Instance();
  return player && player->isResEnough(resId, amount);
}

int BaseUpData::buildingLevel(short type) {
  const BuildingModel* buildings = BuildingModel::Instance();
  const BuildingInfoData* building = buildings ? buildings->getBuildingData(type) : nullptr;
  // Keeps a missing building apart from one at level 0, which callers treat differently.
  return building ? building->level : -1;
}

bool BaseUpData::itemsPass(const int (&items)[3][2]) {
  // Only the first slot feeds the displayed counts: needing 5 of an item with 3 in the bag gives
  // have 3 and need 5. If that slot does not count, both are 0 even when a later slot does.
  if (itemCounts(items[0][0], items[0][1])) {
    have = bagCount(items[0][0]);
    need = items[0][1];
  } else {
    have = need = 0;
  }
  bool ok = true;
  for (const auto& item : items) ok = itemPasses(item[0], item[1]) && ok;
  return ok;
}

void BaseUpData::listenItems(const int (&items)[3][2]) {
  for (const auto& item : items)
    if (itemCounts(item[0], item[1])) listenItem(item[0]);
}

}  // namespace zarn
