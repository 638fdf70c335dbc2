/*
 * Supplies the soldier side of the line logic in LineUpData as stateless functions over template
 * rows and owned soldiers. Rows come from the soldier template table and owned records from the
 * soldier model; both lookups give null when their source is not there. Ids link the two sides:
 * rowOf gives an owned soldier's template id, and firstOf resolves a row's base id through row.
 */
#include "data/upcheck/SoldierUpData.h"

#include "core/ResponderManager.h"
#include "data/SoldierModel.h"
#include "data/template/ArmyTemplates.h"

namespace zarn {

// Id 0 means no row and gives null without a lookup, which covers the 0 that firstOf can return.
const SoldierTemplate* SoldierLine::row(int id) {
  const auto* table = SoldierTemplate::Instance();
  return id && table ? table->get(id) : nullptr;
}

int SoldierLine::idOf(const SoldierTemplate& row) { return row.id; }

int SoldierLine::key(const SoldierTemplate& row) { return row.baseTempId; }

// The research aims at the type's base row, which the table must hold.
int SoldierLine::firstOf(const SoldierTemplate& row) {
  // A row 103 with baseTempId 100 gives 100 if the table holds row 100, else 0.
  const SoldierTemplate* base = SoldierLine::row(row.baseTempId);
  return base ? base->id : 0;
}

int SoldierLine::nextOf(const SoldierTemplate& row) { return row.nextLevelId; }

int SoldierLine::needLevel(const SoldierTemplate& row) { return row.researchNeedLevel; }

void SoldierLine::needItems(const SoldierTemplate& row, int (&items)[3][2]) {
  const int need[3][2] = {{row.itemId1, row.itemNum1}, {row.itemId2, row.itemNum2}, {row.itemId3, row.itemNum3}};
  for (int i = 0; i < 3; ++i) items[i][0] = need[i][0], items[i][1] = need[i][1];
}

const SoldierDetailInfoData* SoldierLine::ownedOfKey(int key) {
  const SoldierModel* soldiers = SoldierModel::Instance();
  return soldiers ? soldiers->getSoldierDetailInfoByTmpId(key, true) : nullptr;
}

const SoldierDetailInfoData* SoldierLine::ownedOfId(int64_t id) {
  const SoldierModel* soldiers = SoldierModel::Instance();
  return soldiers ? soldiers->getSoldierDetailInfoByUuid(id) : nullptr;
}

int64_t SoldierLine::idOf(const SoldierDetailInfoData& owned) { return owned.uuid; }

int SoldierLine::rowOf(const SoldierDetailInfoData& owned) { return owned.templateId; }

int SoldierLine::levelOf(const SoldierDetailInfoData& owned) { return owned.level; }

void SoldierLine::noticeReady(int targetId) { ResponderManager::dispatch<kEventSoldierResearchable>(targetId); }

}  // namespace zarn
