/*
 * Keeps item stacks in five maps keyed by uuid and answers lookups over them. Whole lists and
 * single changes pass through the same insert-or-overwrite step, whose result tells a single
 * change whether to raise a new-item counter; a whole list ignores it. Lookups by template id
 * first read the item table to learn which map to search, so they find nothing without it, while
 * uuid lookups try the maps in turn. List queries clear the caller's vector and fill it with
 * copies; single lookups hand out pointers into the maps.
 */
#include "data/ItemModel.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "core/ResponderManager.h"
#include "data/StoredTime.h"
#include "data/UpCheckModel.h"
#include "data/template/WorldTemplates.h"
#include "platform/Log.h"

namespace zarn {

namespace {

const ItemTemplate* itemRow(int templateId) {
  const ItemTemplate::Store* items = ItemTemplate::Instance();
  return items ? items->get(templateId) : nullptr;
}

// The third bag's counter of a fragment kind; kCounterCount for none.
ItemModel::Counter thirdBagCounter(int fragmentTypeId) {
  switch (fragmentTypeId) {
    case ItemModel::kSubBag22:
      return ItemModel::kNewThird22;
    case ItemModel::kSubBag23:
      return ItemModel::kNewThird23;
    case ItemModel::kSubBag21:
      return ItemModel::kNewThird21;
    default:
      // One past the last valid counter index, so callers must test for it before indexing
      // m_newCounts.
      return ItemModel::kCounterCount;
  }
}

// The sub-bag code and fragment kind that a list kind 1, 2, 3 stands for.
int codeOfKind(int kind) {
  switch (kind) {
    case 1:
      return ItemModel::kSubBag22;
    case 2:
      return ItemModel::kSubBag23;
    case 3:
      return ItemModel::kSubBag21;
    default:
      return 0;
  }
}

// Appends copies and does not clear out, so each caller empties the vector first.
template <typename Keep>
void copyIf(const ItemModel::BagMap& bag, std::vector<SItemData>& out, Keep keep) {
  for (const auto& entry : bag)
    if (keep(entry.second)) out.push_back(entry.second);
}

// The upgrade marks follow the bag-2 items.
void upCheckItem(int templateId) {
  if (UpCheckModel* checks = UpCheckModel::Instance()) checks->updateItemData(templateId);
}

}  // namespace

bool ItemModel::saveItemIntoBag(BagMap& bag, const CommonItem& item) {
  SItemData data;
  data.item = item;
  data.item.storedTime = storedTimeNow();
  auto it = bag.find(item.uuid);
  if (it == bag.end()) {
    bag.emplace(item.uuid, std::move(data));
    return true;
  }
  // Compared before the overwrite below, which destroys the old count. A stack going 5, 3, 5
  // returns true for the first save, false for the drop to 3 and true again for the rise to 5.
  const bool grew = it->second.item.count < item.count;
  it->second = std::move(data);
  return grew;
}

ItemModel::BagMap* ItemModel::getSubBag(int code) {
  switch (code) {
    case kSubBag21:
      return &m_subBag21;
    case kSubBag22:
      return &m_subBag22;
    case kSubBag23:
      return &m_subBag23;
    default:
      return nullptr;
  }
}

// The bag comes from the argument, the sub-bag from each item. An item without a target is logged
// and skipped, and the rest of the list is still stored.
void ItemModel::saveItems(short bag, const std::vector<CommonItem>& items) {
  for (const CommonItem& item : items) {
    BagMap* target = nullptr;
    if (bag == kMainBag) {
      target = &m_mainBag;
    } else if (bag == kSubBags) {
      target = getSubBag(item.subBag);
    } else if (bag == kThirdBag) {
      target = &m_thirdBag;
    }
    if (!target) {
      plat::log("[ItemModel] item %s of bag %d, sub-bag %d not stored", item.uuid.c_str(), bag, item.subBag);
      continue;
    }
    saveItemIntoBag(*target, item);
  }
}

// The counter stays kCounterCount until a bag has taken the item, so an item that could not be
// stored raises no badge. The event goes out in either case.
void ItemModel::itemUpdate(const CommonItem& item) {
  Counter counter = kCounterCount;
  bool grew = false;
  if (item.bag == kMainBag) {
    grew = saveItemIntoBag(m_mainBag, item);
    counter = kNewMain;
  } else if (item.bag == kSubBags) {
    if (BagMap* sub = getSubBag(item.subBag)) {
      grew = saveItemIntoBag(*sub, item);
      // getSubBag has already ruled out every other code, so the last branch can only be sub-bag
      // 21.
      counter = item.subBag == kSubBag22 ? kNewSub22 : item.subBag == kSubBag23 ? kNewSub23 : kNewSub21;
    } else {
      plat::log("[ItemModel] item %s of sub-bag %d not stored", item.uuid.c_str(), item.subBag);
    }
  } else if (item.bag == kThirdBag) {
    grew = saveItemIntoBag(m_thirdBag, item);
    const ItemTemplate* row = itemRow(item.templateId);
    // The badge kind is found only in the table row. An item without a row is stored all the same
    // but counts towards no badge.
    counter = row ? thirdBagCounter(row->fragmentTypeId) : kCounterCount;
  } else {
    plat::log("[ItemModel] item %s of bag %d not stored", item.uuid.c_str(), item.bag);
  }
  // A badge saturates rather than wrapping to a negative number.
  if (grew && counter != kCounterCount && m_newCounts[counter] < std::numeric_limits<short>::max())
    ++m_newCounts[counter];
  if (item.bag == kSubBags) upCheckItem(item.templateId);
  ResponderManager::dispatch<kEventItemChanged>();
}

void ItemModel::itemRemove(short bag, long long, const std::string& uuid) {
  if (bag == kMainBag) {
    m_mainBag.erase(uuid);
  } else if (bag == kThirdBag) {
    m_thirdBag.erase(uuid);
  } else if (bag == kSubBags) {
    // The message names no sub-bag, so all three are searched until one holds the uuid.
    for (BagMap* sub : {&m_subBag22, &m_subBag23, &m_subBag21}) {
      auto it = sub->find(uuid);
      if (it == sub->end()) continue;
      // Copied out before the erase, which destroys the entry; the upgrade marks are then updated
      // with the item already gone from the bag.
      const int templateId = it->second.item.templateId;
      sub->erase(it);
      if (templateId != 0) upCheckItem(templateId);
      break;
    }
  }
}

void ItemModel::reset() {
  m_mainBag.clear();
  m_subBag22.clear();
  m_subBag23.clear();
  m_subBag21.clear();
  m_thirdBag.clear();
}

// A linear scan of an unordered map: when several stacks share the template, which one comes first
// is not defined.
SItemData* ItemModel::getItemInBagByTmpId(BagMap& bag, int templateId) {
  for (auto& entry : bag)
    if (entry.second.item.templateId == templateId) return &entry.second;
  return nullptr;
}

SItemData* ItemModel::getItemByTmpId(int templateId) {
  const ItemTemplate* row = itemRow(templateId);
  if (!row) return nullptr;
  BagMap* bag = nullptr;
  if (row->identityTypeId == kMainBag) {
    bag = &m_mainBag;
  } else if (row->identityTypeId == kSubBags) {
    // Here the sub-bag code is the row's typeId, while saving goes by the item's own subBag. The
    // two must agree for a stored item to be found.
    bag = getSubBag(row->typeId);
  } else if (row->identityTypeId == kThirdBag) {
    bag = &m_thirdBag;
  }
  return bag ? getItemInBagByTmpId(*bag, templateId) : nullptr;
}

int ItemModel::getItemCount(int templateId) {
  const SItemData* data = getItemByTmpId(templateId);
  return data ? data->item.count : 0;
}

// Needs a stack to exist even when n is 0 or less, and looks at one stack only: stacks of 5 and 5
// do not satisfy n = 8.
bool ItemModel::isEnoughItem(int templateId, int n) {
  const SItemData* data = getItemByTmpId(templateId);
  return data && data->item.count >= n;
}

SItemData* ItemModel::getItemInBagByUuid(BagMap& bag, const std::string& uuid) {
  auto it = bag.find(uuid);
  return it == bag.end() ? nullptr : &it->second;
}

SItemData* ItemModel::getItemByUuid(const std::string& uuid) {
  for (BagMap* bag : {&m_mainBag, &m_subBag22, &m_subBag23, &m_subBag21, &m_thirdBag})
    if (SItemData* data = getItemInBagByUuid(*bag, uuid)) return data;
  return nullptr;
}

void ItemModel::getItemsByBagId(int bag, std::vector<SItemData>& out, int kind) {
  out.clear();
  if (bag == kMainBag) {
    copyIf(m_mainBag, out, [](const SItemData&) { return true; });
    return;
  }
  const int code = codeOfKind(kind);
  if (code == 0) return;
  if (bag == kSubBags) {
    // Every non-zero result of codeOfKind is a code getSubBag knows, so the pointer is never null
    // here.
    copyIf(*getSubBag(code), out, [](const SItemData&) { return true; });
  } else if (bag == kThirdBag) {
    copyIf(m_thirdBag, out, [code](const SItemData& data) {
      const ItemTemplate* row = data.getTemplate();
      return row && row->fragmentTypeId == code;
    });
  }
}

void ItemModel::getItemsByFunctionId(int bag, std::vector<SItemData>& out, int functionId) {
  out.clear();
  const BagMap* source = bag == kMainBag ? &m_mainBag : bag == kThirdBag ? &m_thirdBag : nullptr;
  if (!source) return;
  copyIf(*source, out, [functionId](const SItemData& data) {
    const ItemTemplate* row = data.getTemplate();
    return row && row->functionId == functionId;
  });
}

void ItemModel::getTokenItem(std::vector<SItemData>& out) {
  out.clear();
  copyIf(m_mainBag, out, [](const SItemData& data) {
    const ItemTemplate* row = data.getTemplate();
    return row && row->iconId == "101";
  });
}

void ItemModel::getATokenItem(std::vector<SItemData>& out) {
  out.clear();
  copyIf(m_mainBag, out, [](const SItemData& data) {
    const ItemTemplate* row = data.getTemplate();
    return row && row->iconId == "102";
  });
}

// A scan of the whole mapping table, as is the reverse lookup below.
int ItemModel::getFragmentItemId(int itemId) {
  const FragmentMappingTemplate::Store* mappings = FragmentMappingTemplate::Instance();
  if (!mappings) return 0;
  for (const auto& entry : mappings->getAll())
    if (entry.second.itemId == itemId) return entry.second.fragmentId;
  return 0;
}

const FragmentMappingTemplate* ItemModel::getItemIdByFragmentId(int fragmentId) {
  const FragmentMappingTemplate::Store* mappings = FragmentMappingTemplate::Instance();
  if (!mappings) return nullptr;
  for (const auto& entry : mappings->getAll())
    if (entry.second.fragmentId == fragmentId) return &entry.second;
  return nullptr;
}

// Equal rows compare false both ways, which std::sort requires of its ordering.
bool ItemModel::compairMissionDropTemplate(const MissionDropTemplate* a, const MissionDropTemplate* b) {
  if (a->npcLevel != b->npcLevel) return a->npcLevel < b->npcLevel;
  return a->missionId < b->missionId;
}

// A level equal to npcLevel counts as reached: at level 10, a row with npcLevel 10 goes to reached
// and one with 11 to notReached.
void ItemModel::getMissionDropData(int itemId, int level, std::vector<MissionDropTemplate*>& reached,
                                   std::vector<MissionDropTemplate*>& notReached) {
  reached.clear();
  notReached.clear();
  MissionDropTemplate::Store* drops = MissionDropTemplate::Instance();
  if (!drops) return;
  for (const auto& entry : drops->getAll()) {
    if (entry.second.itemId != itemId) continue;
    // The table's own row, for the tip to read.
    MissionDropTemplate* row = drops->get(entry.first);
    (level < row->npcLevel ? notReached : reached).push_back(row);
  }
  std::sort(reached.begin(), reached.end(), &compairMissionDropTemplate);
  std::sort(notReached.begin(), notReached.end(), &compairMissionDropTemplate);
}

int ItemModel::getCapacity(int bag) const {
  // Bags count from 1 and the array from 0, so bag 3 uses index 2; the check keeps other numbers
  // from indexing outside it.
  if (bag < kMainBag || bag > kThirdBag) return 0;
  return m_capacities[bag - 1];
}

bool ItemModel::setCapacity(int bag, int capacity) {
  if (bag < kMainBag || bag > kThirdBag) return false;
  m_capacities[bag - 1] = capacity;
  return true;
}

}  // namespace zarn
