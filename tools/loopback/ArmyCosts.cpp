/*
 * Prices the army and officer requests and takes the price from the player. armyPrice tries the
 * frame as one request after another, tests whether the world would grant it, and fills a Price
 * from the template rows or from a technology's own costs. pay then compares that Price with the
 * resource record and the bags, and takes and pushes the amounts when everything is held. The
 * order matters: armyPrice reads the world as it stands before the grant, so an officer already
 * added to the city's list would no longer be priced.
 */
#include "tools/loopback/ArmyCosts.h"

#include <algorithm>
#include <limits>

#include "data/template/ArmyTemplates.h"
#include "data/template/EconomyTemplates.h"
#include "net/protocol/ItemWire.h"
#include "net/protocol/PetCGMessage.h"
#include "net/protocol/SoldierCGMessage.h"
#include "net/protocol/TechCGMessage.h"
#include "tools/loopback/CityReplies.h"
#include "tools/loopback/Reply.h"

namespace zarn::loopback {
namespace {

// Property codes of 707: resource i is 109 + i.
constexpr int kResourcePropertyBase = 109;
// Queue types that idleSlot looks for: a timed batch needs a free slot of type 5, a timed
// technology one of type 2.
constexpr int kProductionQueue = 5;
constexpr int kTechQueue = 2;

// Null stands both for a table without an instance and for an unknown id, so callers test one
// pointer.
template <typename Row>
const Row* rowOf(int id) {
  const auto* rows = Row::Instance();
  return rows ? rows->get(id) : nullptr;
}

// Zero or negative ids and amounts are dropped, so unused cost columns leave no entry and a free
// request ends with empty lists. Larger amounts are capped to fit an int: 3,000,000,000 becomes
// 2,147,483,647.
void add(std::vector<std::pair<int, int>>& list, int id, long long amount) {
  if (id <= 0 || amount <= 0) return;
  list.emplace_back(id, static_cast<int>(std::min<long long>(amount, std::numeric_limits<int>::max())));
}

// An officer row's hire or rank-up costs (diamonds 1, gold 3, iron 6, food
// 4, oil 5, and up to three items).
void officerCosts(const PetTemplate& row, Price& price) {
  add(price.resources, 1, row.rebornNeedDiamond);
  add(price.resources, 3, row.rebornNeedGold);
  add(price.resources, 6, row.rebornNeedIron);
  add(price.resources, 4, row.rebornNeedFood);
  add(price.resources, 5, row.rebornNeedOil);
  add(price.items, row.rebornNeedItem1Id, row.rebornNeedItem1Count);
  add(price.items, row.rebornNeedItem2Id, row.rebornNeedItem2Count);
  add(price.items, row.rebornNeedItem3Id, row.rebornNeedItem3Count);
}

// A slot has to be both opened and idle; one such slot of the type is enough.
bool idleSlot(const PlayerWorld& world, int queueType) {
  return std::any_of(world.city.queues.begin(), world.city.queues.end(), [&](const CdQueueInfoData& slot) {
    return slot.queueType == queueType && slot.opened && slot.idle;
  });
}

// A soldier matches by its own template id or by its row's baseTempId, so any template with that
// base counts as owned. The pointer leads into the world's list and holds only until that list
// changes.
const SoldierDetailInfoData* ownedOfBase(const PlayerWorld& world, int baseId) {
  for (const SoldierDetailInfoData& soldier : world.army.soldiers) {
    const SoldierTemplate* row = rowOf<SoldierTemplate>(soldier.templateId);
    if (soldier.templateId == baseId || (row && row->baseTempId == baseId)) return &soldier;
  }
  return nullptr;
}

// One template may lie in several stacks and bags, so all of them are summed: stacks of 3 and 4
// give 7.
int heldItems(const PlayerWorld& world, int templateId) {
  int held = 0;
  for (const auto& [bag, items] : world.items.bags)
    for (const CommonItem& item : items)
      if (item.templateId == templateId) held += item.count;
  return held;
}

}  // namespace

bool armyPrice(const Frame& frame, const PlayerWorld& world, Price& price) {
  // Emptied first, so a Price can be used again and a false return leaves it empty.
  price = Price();
  if (const auto hire = readRequest<PetRequests::CG_HIRE_PET>(frame)) {
    const int templateId = std::get<0>(*hire);
    const bool owned = std::any_of(world.city.pets.begin(), world.city.pets.end(),
                                   [&](const PetData& pet) { return pet.templateId == templateId; });
    const PetTemplate* row = rowOf<PetTemplate>(templateId);
    if (owned || !row) return false;
    officerCosts(*row, price);
  } else if (const auto reborn = readRequest<PetRequests::CG_REBORN_PET>(frame)) {
    // The request names the officer by its own id, not by its template. The price comes from the
    // row of the next rank, so an officer without an entry in nextRank has none.
    const long long id = std::get<0>(*reborn);
    auto pet = std::find_if(world.city.pets.begin(), world.city.pets.end(),
                            [&](const PetData& each) { return each.id == id; });
    if (pet == world.city.pets.end()) return false;
    auto next = world.officers.nextRank.find(pet->templateId);
    const PetTemplate* row = next != world.officers.nextRank.end() ? rowOf<PetTemplate>(next->second) : nullptr;
    if (!row) return false;
    officerCosts(*row, price);
  } else if (const auto make = readRequest<SoldierRequests::CG_MAKE_SOLDER>(frame)) {
    const int templateId = std::get<0>(*make);
    const int count = std::get<1>(*make);
    const bool owned = std::any_of(world.army.soldiers.begin(), world.army.soldiers.end(),
                                   [&](const SoldierDetailInfoData& each) { return each.templateId == templateId; });
    const SoldierTemplate* row = rowOf<SoldierTemplate>(templateId);
    // With makeMsPerUnit at 0 the batch is made without a queue, so a busy queue does not refuse
    // it.
    const bool timed = world.army.makeMsPerUnit > 0;
    if (!owned || !row || count < 1 || (timed && !idleSlot(world, kProductionQueue))) return false;
    // Widened before multiplying, so that a large batch reaches the cap in add instead of
    // overflowing an int. 50 soldiers at 120 gold cost 6000.
    const long long n = count;
    add(price.resources, 1, n * row->makeneedDiamond);
    add(price.resources, 3, n * row->makeneedGold);
    add(price.resources, 6, n * row->makeneedIronmine);
    add(price.resources, 4, n * row->makeneedFood);
    add(price.resources, 5, n * row->makeneedFueloil);
  } else if (const auto research = readRequest<SoldierRequests::CG_RESEARCH_SOLDER>(frame)) {
    const int templateId = std::get<0>(*research);
    const bool listed = std::any_of(world.army.research.begin(), world.army.research.end(),
                                    [&](const SoldierTmplInfoData& each) { return each.templateId == templateId; });
    const SoldierTemplate* row = rowOf<SoldierTemplate>(templateId);
    // The kind must be on the research list, and no soldier with the same base may be held yet.
    if (!listed || !row || ownedOfBase(world, row->baseTempId)) return false;
    add(price.resources, 1, row->needDiamond);
    add(price.resources, 3, row->needGold);
    add(price.resources, 6, row->needIronmine);
    add(price.resources, 4, row->needFood);
    add(price.resources, 5, row->needFueloil);
    add(price.items, row->itemId1, row->itemNum1);
    add(price.items, row->itemId2, row->itemNum2);
    add(price.items, row->itemId3, row->itemNum3);
  } else if (const auto tech = readRequest<TechRequests::CG_TECH_UPGRADE>(frame)) {
    const int type = std::get<0>(*tech);
    auto held = std::find_if(world.army.techs.begin(), world.army.techs.end(),
                             [&](const TechInfoData& each) { return each.techType == type; });
    if (held == world.army.techs.end() || held->level >= world.army.maxTechLevel) return false;
    // A technology that takes no time needs no slot.
    if (held->time > 0 && !idleSlot(world, kTechQueue)) return false;
    for (const ResourceInfoData& cost : held->costs) add(price.resources, cost.resId, cost.amount);
  } else {
    return false;
  }
  // A granted request that costs nothing also returns false, so true means there is something to
  // pay.
  return !price.resources.empty() || !price.items.empty();
}

bool pay(LoopbackGameServer& server, PlayerWorld& world, std::vector<int32_t>& resources, const Price& price) {
  // The resource id is the index into the record; an id outside it counts as not held. Both checks
  // run before the first deduction, so a refused payment needs no undoing.
  for (const auto& [id, amount] : price.resources)
    if (id < 0 || static_cast<std::size_t>(id) >= resources.size() || resources[static_cast<std::size_t>(id)] < amount)
      return false;
  for (const auto& [templateId, count] : price.items)
    if (heldItems(world, templateId) < count) return false;
  std::vector<KeyValuePairIntData> changes;
  for (const auto& [id, amount] : price.resources) {
    int32_t& held = resources[static_cast<std::size_t>(id)];
    held -= amount;
    // The client gets the amount left, not the amount taken: resource 3 goes out as property 112.
    changes.push_back(propertyChange(kResourcePropertyBase + id, held));
  }
  if (!changes.empty()) pushProperties(server, changes);
  for (const auto& [templateId, count] : price.items) {
    // Counts down across stacks and bags. A price of 5 with stacks of 3 and 4 removes the first
    // stack and leaves 2 in the second.
    int left = count;
    for (auto& [bag, items] : world.items.bags) {
      for (auto it = items.begin(); it != items.end() && left > 0;) {
        if (it->templateId != templateId) {
          ++it;
          continue;
        }
        const int taken = std::min<int>(left, it->count);
        left -= taken;
        it->count = static_cast<int16_t>(it->count - taken);
        if (it->count > 0) {
          reply<&ItemHandler::GC_ITEM_UPDATE>(server, *it);
          ++it;
        } else {
          // Sent before the erase, which makes the iterator to this item unusable; the loop goes
          // on from the one erase returns.
          reply<&ItemHandler::GC_REMOVE_ITEM>(server, bag, world.items.playerId, it->uuid);
          it = items.erase(it);
        }
      }
    }
  }
  return true;
}

}  // namespace zarn::loopback
