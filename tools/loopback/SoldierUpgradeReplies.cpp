/*
 * Answers the client's requests to upgrade or deploy air units and to upgrade a soldier's
 * accessory or skill. Each handler looks up the held record, checks it against the template
 * tables, and replies with a false flag and no state change when a check fails. On success it
 * changes the shared server state first, then sends a true flag followed by the updated data, so
 * the data sent is the new state.
 */
#include "tools/loopback/SoldierUpgradeReplies.h"

#include <cstddef>

#include "data/template/AirForceTemplates.h"
#include "data/template/ArmyTemplates.h"
#include "net/protocol/SoldierCGMessage.h"
#include "net/protocol/SoldierWire.h"
#include "tools/loopback/Reply.h"
#include "tools/loopback/SoldierReplies.h"

namespace zarn::loopback {
namespace {

constexpr int kAirborne = 4;
constexpr int kAeroplane = 5;
constexpr int kPlaces = 4;

// {row exists, category, next row} of an air-force template id.
struct AirRow {
  // Stays false when neither table has the id; the other fields are then zeros and mean nothing.
  bool found = false;
  int category = 0;
  int level = 0;
  int nextLevelId = 0;
  int baseId = 0;
};

// Works for both air tables because they use the same field names. A missing table or row returns
// false and leaves out untouched.
template <typename Table>
bool readAirRow(int id, AirRow& out) {
  const auto* rows = Table::Instance();
  const auto* row = rows ? rows->get(id) : nullptr;
  if (!row) return false;
  out.found = true;
  out.category = row->category;
  out.level = row->level;
  out.nextLevelId = row->nextLevelId;
  out.baseId = row->baseTmplId;
  return true;
}

// The airborne table is asked first, so an id present in both tables resolves to its airborne row.
AirRow airRowOf(int id) {
  AirRow row;
  if (!readAirRow<AirBorneTemplate>(id, row)) readAirRow<AirPlaneTemplate>(id, row);
  return row;
}

// The pointer refers into state.soldiers and holds only until that vector grows or shrinks.
SoldierDetailInfoData* soldierOf(SoldierServerState& state, long long uuid) {
  for (SoldierDetailInfoData& soldier : state.soldiers)
    if (soldier.uuid == uuid) return &soldier;
  return nullptr;
}

void upgradeAirForce(LoopbackGameServer& s, AirForceServerState& air, int templateId) {
  const AirRow row = airRowOf(templateId);
  AirForceInfoData* held = nullptr;
  for (AirForceInfoData& unit : air.units)
    if (unit.templateId == templateId) held = &unit;
  // Refuses an unknown id, a held unit at its last level, and an unheld unit asked for above level
  // 1. With rows 201 -> 202, asking for 202 while holding neither is refused, but asking for 201
  // adds it.
  if (!row.found || (held && row.nextLevelId == 0) || (!held && row.level != 1)) {
    reply<&SoldierHandler::GC_AIR_FORCE_UPGRADE>(s, false);
    return;
  }
  AirForceInfoData next;
  next.category = row.category;
  if (held) {
    next.templateId = row.nextLevelId;
    next.researched = held->researched + 1;
    *held = next;
  } else {
    next.templateId = templateId;
    next.researched = 1;
    air.units.push_back(next);
  }
  reply<&SoldierHandler::GC_AIR_FORCE_UPGRADE>(s, true);
  // Carries the id that was asked for beside the new record, so after an upgrade the two ids
  // differ.
  reply<&SoldierHandler::GC_AIR_FORCE_UPDATE>(s, templateId, next);
}

void selectAirForce(LoopbackGameServer& s, AirForceServerState& air, int templateId, int place) {
  // The unit held of that kind, at whichever level the player brought it.
  const int base = airRowOf(templateId).baseId;
  const AirForceInfoData* held = nullptr;
  for (const AirForceInfoData& unit : air.units) {
    // Units of one kind share a base id across levels. The test for 0 matters because ids without
    // a row also read as base 0 and would otherwise match one another.
    const bool sameKind = unit.templateId == templateId || (base != 0 && airRowOf(unit.templateId).baseId == base);
    if (sameKind && unit.researched > 0) held = &unit;
  }
  const bool airborne = place == 0 || place == 1;
  // Places 0 and 1 are airborne, 2 and 3 aeroplanes counted from 0 again. With planeSlots 1, place
  // 2 is open (0 < 1) and place 3 is closed (1 < 1 fails).
  const bool open = airborne ? place < air.airborneSlots : place >= 2 && place - 2 < air.planeSlots;
  const int kind = airborne ? kAirborne : kAeroplane;
  if (!held || place < 0 || place >= kPlaces || !open || held->category != kind) {
    reply<&SoldierHandler::GC_AIR_FORCE_SELECT>(s, false);
    return;
  }
  // Guarantees that all four places exist before indexing, even if the state was set up with a
  // shorter list.
  air.selected.resize(kPlaces, 0);
  air.selected[static_cast<std::size_t>(place)] = held->templateId;
  reply<&SoldierHandler::GC_AIR_FORCE_SELECT>(s, true);
  reply<&SoldierHandler::GC_AIR_FORCE_SELECT_UPDATE>(s, air.selected, air.airborneSlots, air.planeSlots);
}

void upgradeAccessory(LoopbackGameServer& s, SoldierServerState& state, long long uuid, int slot) {
  SoldierDetailInfoData* soldier = soldierOf(state, uuid);
  const auto* rows = AccessoriesTemplate::Instance();
  SoldierAccessoriesInfoData* accessory = nullptr;
  if (soldier)
    for (SoldierAccessoriesInfoData& each : soldier->accessories)
      if (each.accessoryId == slot) accessory = &each;
  const AccessoriesTemplate* row = accessory && rows ? rows->get(accessory->templateId) : nullptr;
  // A non-null row implies that soldier, accessory and rows are all non-null, which the lines
  // below rely on. The next row must exist too, so an accessory never points at a missing
  // template.
  if (!row || row->nextLevel == 0 || !rows->get(row->nextLevel)) {
    reply<&SoldierHandler::GC_SOLDIER_UP_ACCESS>(s, false);
    return;
  }
  accessory->templateId = row->nextLevel;
  reply<&SoldierHandler::GC_SOLDIER_UP_ACCESS>(s, true);
  reply<&SoldierHandler::GC_SOLDIER_UPDATE>(s, *soldier);
}

void upgradeSkill(LoopbackGameServer& s, SoldierServerState& state, long long uuid, int skillId) {
  SoldierDetailInfoData* soldier = soldierOf(state, uuid);
  const auto* rows = SoldierSkillTemplate::Instance();
  SoldierSkillInfoData* skill = nullptr;
  if (soldier)
    for (SoldierSkillInfoData& each : soldier->skills)
      if (each.skillId == skillId) skill = &each;
  const SoldierSkillTemplate* row = skill && rows ? rows->get(skill->skillId) : nullptr;
  if (!row || row->nextLevelId == 0 || !rows->get(row->nextLevelId)) {
    reply<&SoldierHandler::GC_SOLDIER_UPGRADE_SKILL>(s, false);
    return;
  }
  // The skill's id is also its level row, so the next upgrade must name the new id; the old one no
  // longer matches.
  skill->skillId = row->nextLevelId;
  reply<&SoldierHandler::GC_SOLDIER_UPGRADE_SKILL>(s, true);
  reply<&SoldierHandler::GC_SOLDIER_UPDATE>(s, *soldier);
}

}  // namespace

// The handlers keep a reference to state, so it must outlive every request the server dispatches
// to them.
void installSoldierUpgradeReplies(LoopbackGameServer& server, SoldierServerState& state) {
  server.on<SoldierRequests::CG_AIR_FORCE_UPGRADE>(
      [&state](LoopbackGameServer& s, int templateId) { upgradeAirForce(s, state.airForce, templateId); });
  server.on<SoldierRequests::CG_AIR_FORCE_SELECT>([&state](LoopbackGameServer& s, int templateId, int place) {
    selectAirForce(s, state.airForce, templateId, place);
  });
  server.on<SoldierRequests::CG_SOLDIER_UP_ACCESS>(
      [&state](LoopbackGameServer& s, long long uuid, int slot) { upgradeAccessory(s, state, uuid, slot); });
  server.on<SoldierRequests::CG_SOLDIER_UPGRADE_SKILL>(
      [&state](LoopbackGameServer& s, long long uuid, int skillId) { upgradeSkill(s, state, uuid, skillId); });
}

void pushAirForceList(LoopbackGameServer& server, const AirForceServerState& air) {
  reply<&SoldierHandler::GC_AIR_FORCE_LIST>(server, air.units, air.selected, air.airborneSlots, air.planeSlots);
}

}  // namespace zarn::loopback
