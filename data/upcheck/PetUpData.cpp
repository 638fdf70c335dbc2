/*
 * Supplies LineUpData with the officer side of its rules: rows from PetTemplate, owned records
 * from PetModel and the hire notice. Lookups go by id each time and give null when the table,
 * model or record is absent, which LineUpData takes as no target or not owned.
 */
#include "data/upcheck/PetUpData.h"

#include "core/ResponderManager.h"
#include "data/PetModel.h"
#include "data/template/EconomyTemplates.h"

namespace zarn {

const PetTemplate* PetLine::row(int id) {
  const auto* table = PetTemplate::Instance();
  // Id 0 means no row, so a rebornPetTmplId of 0 ends the line without a table lookup.
  return id && table ? table->get(id) : nullptr;
}

int PetLine::idOf(const PetTemplate& row) { return row.id; }

int PetLine::key(const PetTemplate& row) { return row.rootTmplId; }

// Returns the given row itself, not its root, so an unowned line aims at whichever row setData
// received.
int PetLine::firstOf(const PetTemplate& row) { return row.id; }

int PetLine::nextOf(const PetTemplate& row) { return row.rebornPetTmplId; }

int PetLine::needLevel(const PetTemplate& row) { return row.rebornNeedLevel; }

void PetLine::needItems(const PetTemplate& row, int (&items)[3][2]) {
  const int need[3][2] = {{row.rebornNeedItem1Id, row.rebornNeedItem1Count},
                          {row.rebornNeedItem2Id, row.rebornNeedItem2Count},
                          {row.rebornNeedItem3Id, row.rebornNeedItem3Count}};
  for (int i = 0; i < 3; ++i) items[i][0] = need[i][0], items[i][1] = need[i][1];
}

const PetData* PetLine::ownedOfKey(int key) {
  const PetModel* pets = PetModel::Instance();
  return pets ? pets->getPetDataByTmpid(key, true) : nullptr;
}

const PetData* PetLine::ownedOfId(int64_t id) {
  const PetModel* pets = PetModel::Instance();
  return pets ? pets->getPetDataByUuid(id) : nullptr;
}

int64_t PetLine::idOf(const PetData& owned) { return owned.id; }

int PetLine::rowOf(const PetData& owned) { return owned.templateId; }

int PetLine::levelOf(const PetData& owned) { return owned.level; }

void PetLine::noticeReady(int targetId) { ResponderManager::dispatch<kEventPetHireable>(targetId); }

}  // namespace zarn
