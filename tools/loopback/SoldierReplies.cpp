/*
 * Plays the server's side of the army and technology requests. Handlers find their records in one
 * shared SoldierServerState, check the request, edit the state in place and send the changed
 * record, followed by a flag where the request has one. Timed production spans several calls: a
 * handler books a queue slot and a job, and advanceSoldierClock later frees the slot and delivers
 * the units. The handlers keep a reference to the state, so it must stay alive and in place for as
 * long as the server can call them.
 */
#include "tools/loopback/SoldierReplies.h"

#include <algorithm>

#include "data/template/ArmyTemplates.h"
#include "net/protocol/CdWire.h"
#include "net/protocol/SoldierCGMessage.h"
#include "net/protocol/SoldierWire.h"
#include "net/protocol/TechCGMessage.h"
#include "net/protocol/TechWire.h"
#include "tools/loopback/Reply.h"

namespace zarn::loopback {
namespace {

// Gives a pointer to the first matching record inside the container, or null. The pointer is const
// when the records are, and it must not be used after the vector grows or loses elements.
template <typename Records, typename Match>
auto findIn(Records& records, Match match) -> decltype(&records.front()) {
  for (auto& record : records)
    if (match(record)) return &record;
  return nullptr;
}

constexpr int kProductionQueue = 5;

void sendCounts(LoopbackGameServer& server, const SoldierDetailInfoData& soldier) {
  reply<&SoldierHandler::GC_SOLDIER_NUM_UPDATE>(server, static_cast<long long>(soldier.uuid), 0, soldier.count, soldier.injured, 0);
}

// A unit's production time: its row's, as the production window shows it,
// else the state's.
int64_t makeMsOf(const SoldierServerState& state, int templateId) {
  const auto* rows = SoldierTemplate::Instance();
  const SoldierTemplate* row = rows ? rows->get(templateId) : nullptr;
  // A table that is not there, a template without a row and a row without a time all fall back to
  // the state's time per unit.
  return row && row->makeNeedTime > 0 ? row->makeNeedTime : state.makeMsPerUnit;
}

// An idle opened production slot made busy for the job (852); false when
// every slot is busy.
bool startJob(LoopbackGameServer& server, SoldierServerState& state, const SoldierDetailInfoData& soldier,
              int count) {
  for (CdQueueInfoData& slot : *state.queues) {
    if (slot.queueType != kProductionQueue || !slot.opened || !slot.idle) continue;
    // The product is formed in 64 bits. For 3 units of 1500 ms the job lasts 4500 ms: the slot
    // shows 4 whole seconds, while the job's end keeps the exact milliseconds.
    const int64_t ms = makeMsOf(state, soldier.templateId) * count;
    slot.idle = false;
    slot.remaining = static_cast<int32_t>(ms / 1000);
    // The job remembers the uuid and slot index, not pointers, because the soldiers and the queues
    // may change before it ends.
    state.jobs.push_back({static_cast<long long>(soldier.uuid), count, slot.slotIndex, state.nowMs + ms});
    reply<&CdHandler::GC_CD_QUEUE_UPDATE>(server, std::vector<CdQueueInfoData>{slot});
    return true;
  }
  return false;
}

// Frees the slot before looking for the soldier, so the slot becomes idle even if that soldier is
// gone by then; in that case no units are added.
void finishJob(LoopbackGameServer& server, SoldierServerState& state, const SoldierServerState::Job& job) {
  for (CdQueueInfoData& slot : *state.queues) {
    if (slot.queueType != kProductionQueue || slot.slotIndex != job.slotIndex) continue;
    slot.remaining = 0;
    slot.idle = true;
    reply<&CdHandler::GC_CD_QUEUE_UPDATE>(server, std::vector<CdQueueInfoData>{slot});
  }
  SoldierDetailInfoData* soldier =
      findIn(state.soldiers, [&](const SoldierDetailInfoData& each) { return each.uuid == job.uuid; });
  if (!soldier) return;
  soldier->count += job.count;
  sendCounts(server, *soldier);
}


// The index is a field of the formation, not its place in the vector, so the list has to be
// searched.
ArrayInfoData* arrayOf(SoldierServerState& state, int index) {
  return findIn(state.arrays, [&](const ArrayInfoData& each) { return each.index == index; });
}

SoldierDetailInfoData* soldierOf(SoldierServerState& state, long long uuid) {
  return findIn(state.soldiers, [&](const SoldierDetailInfoData& each) { return each.uuid == uuid; });
}

// A position without an entry in armies is empty, so null means free here. The entries are in no
// fixed order.
ArrayArmyInfoData* armyAt(ArrayInfoData& array, int slot) {
  return findIn(array.armies, [&](const ArrayArmyInfoData& each) { return each.slot == slot; });
}

// The changed formation (3276).
void formationReply(LoopbackGameServer& server, const ArrayInfoData* array) {
  // Null stands for a refused edit or an unknown formation, and nothing is sent for it.
  if (array) reply<&SoldierHandler::GC_ARRAY_UPDATE>(server, *array);
}

// The changed formation, then the flag of the request's own reply.
template <auto Flag>
void formationReply(LoopbackGameServer& server, const ArrayInfoData* array) {
  formationReply(server, array);
  reply<Flag>(server, array != nullptr);
}

// Formation edits. Units placed in a formation leave the soldier's count
// and come back when taken out; a refused edit changes nothing.
void installFormationReplies(LoopbackGameServer& server, SoldierServerState& state) {
  // Positions run from 0 to 15.
  constexpr int kPositions = 16;
  server.on<SoldierRequests::CG_SOLDIER_UP_ARRAY>(
      [&state](LoopbackGameServer& s, long long uuid, int index, int slot, int count) {
        ArrayInfoData* array = arrayOf(state, index);
        SoldierDetailInfoData* soldier = soldierOf(state, uuid);
        // The formation needs at least one crew member, the position must be free, and the soldier
        // may hold only one position in this formation. The count is checked against units not yet
        // placed, so after 30 of 100 are placed, at most 70 remain for other formations.
        const bool ok = array && soldier && !array->crews.empty() && slot >= 0 && slot < kPositions &&
                        count >= 1 && count <= soldier->count && !armyAt(*array, slot) &&
                        static_cast<int>(array->armies.size()) < state.openArmySlots &&
                        !findIn(array->armies, [&](const ArrayArmyInfoData& each) { return each.soldierUuid == uuid; });
        if (!ok) return formationReply<&SoldierHandler::GC_SOLDIER_UP_ARRAY>(s, nullptr);
        ArrayArmyInfoData army;
        army.slot = slot;
        army.soldierUuid = uuid;
        army.count = count;
        array->armies.push_back(army);
        soldier->count -= count;
        sendCounts(s, *soldier);
        formationReply<&SoldierHandler::GC_SOLDIER_UP_ARRAY>(s, array);
      });
  server.on<SoldierRequests::CG_SOLDIER_DOWN_ARRAY>([&state](LoopbackGameServer& s, long long uuid, int index, int slot) {
    ArrayInfoData* array = arrayOf(state, index);
    ArrayArmyInfoData* army = array ? armyAt(*array, slot) : nullptr;
    SoldierDetailInfoData* soldier = soldierOf(state, uuid);
    if (!army || !soldier || army->soldierUuid != uuid) return formationReply<&SoldierHandler::GC_SOLDIER_DOWN_ARRAY>(s, nullptr);
    // The units go back before the erase, because army points into the vector and is no longer
    // valid afterwards.
    soldier->count += army->count;
    // The distance from the start of the vector's storage turns the pointer into the iterator that
    // erase needs.
    array->armies.erase(array->armies.begin() + (army - array->armies.data()));
    sendCounts(s, *soldier);
    formationReply<&SoldierHandler::GC_SOLDIER_DOWN_ARRAY>(s, array);
  });
  server.on<SoldierRequests::CG_SOLDIER_CHANGE_ARRAY>(
      [&state](LoopbackGameServer& s, long long uuid, int index, int slot, int count) {
        ArrayInfoData* array = arrayOf(state, index);
        ArrayArmyInfoData* army = array ? armyAt(*array, slot) : nullptr;
        SoldierDetailInfoData* soldier = soldierOf(state, uuid);
        // Only the difference has to be available: with 10 units placed and 5 free, a request for
        // 15 passes and one for 16 is refused.
        if (!army || !soldier || army->soldierUuid != uuid || count < 1 ||
            count - army->count > soldier->count)
          return formationReply<&SoldierHandler::GC_SOLDIER_CHANGE_ARRAY>(s, nullptr);
        // A smaller count makes the difference negative, which returns units: going from 10 to 4
        // adds 6 to the soldier.
        soldier->count -= count - army->count;
        army->count = count;
        sendCounts(s, *soldier);
        formationReply<&SoldierHandler::GC_SOLDIER_CHANGE_ARRAY>(s, array);
      });
  server.on<SoldierRequests::CG_SOLDIER_MOVE_ARRAY>(
      [&state](LoopbackGameServer& s, long long uuid, int index, int from, int to) {
        ArrayInfoData* array = arrayOf(state, index);
        ArrayArmyInfoData* army = array ? armyAt(*array, from) : nullptr;
        if (!army || army->soldierUuid != uuid || to < 0 || to >= kPositions) return formationReply<&SoldierHandler::GC_SOLDIER_MOVE_ARRAY>(s, nullptr);
        // An occupied target swaps places with the moved unit. The lookup must come before the
        // slot is rewritten, or it could find the moved unit itself. If both positions are the
        // same, nothing changes.
        if (ArrayArmyInfoData* other = armyAt(*array, to)) other->slot = from;
        army->slot = to;
        formationReply<&SoldierHandler::GC_SOLDIER_MOVE_ARRAY>(s, array);
      });
  server.on<SoldierRequests::CG_CREW_UP_ARRAY>(
      [&state](LoopbackGameServer& s, long long petId, int index, long long replaced) {
        ArrayInfoData* array = arrayOf(state, index);
        // Also gives null when the formation is unknown, so the lookups below need no check of
        // their own.
        const auto crewOf = [&](long long id) {
          return array ? findIn(array->crews, [&](const ArrayCrewInfoData& each) { return each.petId == id; })
                       : nullptr;
        };
        // A replaced id of 0 asks for an addition; another value must name a crew member already
        // in this formation.
        ArrayCrewInfoData* old = replaced ? crewOf(replaced) : nullptr;
        const bool room = array && static_cast<int>(array->crews.size()) < state.openedCrews;
        // A crew member already present is refused either way. The limit on opened crews matters
        // only for an addition, as a replacement keeps the number the same.
        if (!array || crewOf(petId) || (replaced ? !old : !room)) return formationReply<&SoldierHandler::GC_CREW_UP_ARRAY>(s, nullptr);
        if (old) {
          // Only the id changes, so the new crew member takes over the entry's place in the list
          // and its other fields.
          old->petId = petId;
        } else {
          array->crews.emplace_back();
          array->crews.back().petId = petId;
        }
        formationReply<&SoldierHandler::GC_CREW_UP_ARRAY>(s, array);
      });
  server.on<SoldierRequests::CG_CREW_DOWN_ARRAY>([&state](LoopbackGameServer& s, long long petId, int index) {
    ArrayInfoData* array = arrayOf(state, index);
    ArrayCrewInfoData* crew =
        array ? findIn(array->crews, [&](const ArrayCrewInfoData& each) { return each.petId == petId; }) : nullptr;
    if (!crew) return formationReply<&SoldierHandler::GC_CREW_DOWN_ARRAY>(s, nullptr);
    array->crews.erase(array->crews.begin() + (crew - array->crews.data()));
    formationReply<&SoldierHandler::GC_CREW_DOWN_ARRAY>(s, array);
  });
  server.on<SoldierRequests::CG_ARRAY_SET_AUTO_SUPPLY>([&state](LoopbackGameServer& s, int index, bool on) {
    ArrayInfoData* array = arrayOf(state, index);
    if (array) array->autoSupply = on;
    // There is no flag for this request, so an unknown formation gets no reply at all.
    formationReply(s, array);
  });
  server.on<SoldierRequests::CG_ARRAY_CHECK>(
      [&state](LoopbackGameServer& s, int index) { formationReply(s, arrayOf(state, index)); });
  server.on<SoldierRequests::CG_ARRAY_SUPPLY>([&state](LoopbackGameServer& s, int index) {
    ArrayInfoData* array = arrayOf(state, index);
    if (!array) return;
    for (ArrayArmyInfoData& army : array->armies) {
      SoldierDetailInfoData* soldier = soldierOf(state, army.soldierUuid);
      // With 50 units per position, 30 placed and 12 free, room is 20 and 12 move, leaving 42
      // placed and none free. An overfull position gives a negative room, which the clamp below
      // turns into 0.
      const int room = state.unitsPerPosition - army.count;
      const int moved = soldier ? std::max(0, std::min(room, soldier->count)) : 0;
      if (moved == 0) continue;
      army.count += moved;
      soldier->count -= moved;
      sendCounts(s, *soldier);
    }
    // The formation goes out once, after all positions are filled, and also when nothing moved.
    formationReply(s, array);
  });
  server.on<SoldierRequests::CG_SOLDIER_UP_RANK>([&state](LoopbackGameServer& s, long long uuid) {
    SoldierDetailInfoData* soldier = soldierOf(state, uuid);
    // An unknown soldier and a template without a next rank both end at the map's end, so past the
    // check below soldier is not null.
    const auto next = soldier ? state.nextRanks.find(soldier->templateId) : state.nextRanks.end();
    if (next == state.nextRanks.end()) {
      reply<&SoldierHandler::GC_SOLDIER_UP_RANK>(s, false);
      return;
    }
    // The rank-up changes the template in place; the uuid and the unit counts stay, so formations
    // that refer to the soldier still find it.
    soldier->templateId = next->second;
    reply<&SoldierHandler::GC_SOLDIER_UPDATE>(s, *soldier);
    reply<&SoldierHandler::GC_SOLDIER_UP_RANK>(s, true);
  });
}

}  // namespace

// Registers the handlers only; nothing is sent until a request arrives or the clock is advanced.
void installSoldierReplies(LoopbackGameServer& server, SoldierServerState& state) {
  installSoldierUpgradeReplies(server, state);
  server.on<SoldierRequests::CG_MAKE_SOLDER>([&state](LoopbackGameServer& s, int templateId, int count) {
    // Production names a template, not a uuid, so the first soldier of that template gets the
    // units. One that is not owned has to be researched first.
    SoldierDetailInfoData* soldier = findIn(
        state.soldiers, [&](const SoldierDetailInfoData& each) { return each.templateId == templateId; });
    if (!soldier || count < 1) {
      reply<&SoldierHandler::GC_MAKE_SOLDER>(s, false);
      return;
    }
    if (state.makeMsPerUnit > 0 && state.queues) {
      // startJob runs before the reply is made, so the busy slot reaches the client ahead of the
      // flag.
      reply<&SoldierHandler::GC_MAKE_SOLDER>(s, startJob(s, state, *soldier, count));
      return;
    }
    soldier->count += count;
    reply<&SoldierHandler::GC_SOLDIER_UPDATE>(s, *soldier);
    reply<&SoldierHandler::GC_MAKE_SOLDER>(s, true);
  });
  server.on<SoldierRequests::CG_SELL_SOLDIER>([&state](LoopbackGameServer& s, long long uuid, int count) {
    SoldierDetailInfoData* soldier =
        findIn(state.soldiers, [&](const SoldierDetailInfoData& each) { return each.uuid == uuid; });
    // Units placed by the formation edits have already left this count, so they cannot be sold
    // from here.
    if (!soldier || count < 1 || count > soldier->count) {
      reply<&SoldierHandler::GC_SELL_SOLDIER>(s, false);
      return;
    }
    soldier->count -= count;
    sendCounts(s, *soldier);
    reply<&SoldierHandler::GC_SELL_SOLDIER>(s, true);
  });
  // Injured units back into service (3295, all with 3307) or dismissed (3297).
  // True once the counts changed and went out.
  auto injuredChange = [&state](LoopbackGameServer& s, long long uuid, int count, bool repair) {
    SoldierDetailInfoData* soldier =
        findIn(state.soldiers, [&](const SoldierDetailInfoData& each) { return each.uuid == uuid; });
    if (!soldier || count < 1 || count > soldier->injured) return false;
    // With 10 in service and 4 injured, repairing 3 gives 13 and 1, while dismissing 3 gives 10
    // and 1.
    soldier->injured -= count;
    if (repair) soldier->count += count;
    sendCounts(s, *soldier);
    return true;
  };
  // The helper is captured by value because it is a local of this function and would be gone when
  // the request arrives; its copy still refers to the same state.
  server.on<SoldierRequests::CG_REPAIR_INJURY_SOLDIER>([injuredChange](LoopbackGameServer& s, long long uuid, int count) {
    reply<&SoldierHandler::GC_REPAIR_INJURY_SOLDIER>(s, injuredChange(s, uuid, count, true));
  });
  server.on<SoldierRequests::CG_DESTROY_INJURY_SOLDIER>([injuredChange](LoopbackGameServer& s, long long uuid, int count) {
    reply<&SoldierHandler::GC_DESTROY_INJURY_SOLDIER>(s, injuredChange(s, uuid, count, false));
  });
  server.on<SoldierRequests::CG_REPAIR_ALL_SOLDIER>([&state](LoopbackGameServer& s) {
    for (SoldierDetailInfoData& soldier : state.soldiers) {
      // Soldiers without injured units are skipped, so the client gets updates only for counts
      // that changed, and none if nobody is injured.
      if (soldier.injured <= 0) continue;
      soldier.count += soldier.injured;
      soldier.injured = 0;
      sendCounts(s, soldier);
    }
  });
  server.on<SoldierRequests::CG_RESEARCH_SOLDER>([&state](LoopbackGameServer& s, int templateId) {
    const bool listed = findIn(state.research, [&](const SoldierTmplInfoData& each) {
                          return each.templateId == templateId;
                        }) != nullptr;
    const bool owned = findIn(state.soldiers, [&](const SoldierDetailInfoData& each) {
                         return each.templateId == templateId;
                       }) != nullptr;
    // Each kind can be researched once: it must be on the research list and not be owned yet.
    if (!listed || owned) {
      reply<&SoldierHandler::GC_RESEARCH_SOLDER>(s, false);
      return;
    }
    // A uuid the player already holds is never handed out again.
    while (soldierOf(state, state.nextUuid)) ++state.nextUuid;
    SoldierDetailInfoData soldier;
    // If 0x5001 is already owned, the new soldier gets 0x5002 and the next search starts at
    // 0x5003.
    soldier.uuid = state.nextUuid++;
    soldier.templateId = templateId;
    soldier.level = 1;
    // The vector may move its elements here, so pointers to soldiers taken earlier must not be
    // used past this line. The reply uses the local record instead.
    state.soldiers.push_back(soldier);
    reply<&SoldierHandler::GC_SOLDIER_UPDATE>(s, soldier);
    reply<&SoldierHandler::GC_RESEARCH_SOLDER>(s, true);
  });
  server.on<SoldierRequests::CG_SOLDIER_SAVE_ARRAYS>(
      [&state](LoopbackGameServer& s, int index, const std::vector<ArraySoldierEasyInfoData>& slots) {
        ArrayInfoData* array =
            findIn(state.arrays, [&](const ArrayInfoData& each) { return each.index == index; });
        // The number of positions is checked before anything is built, so a refusal leaves the
        // saved formation untouched.
        if (!array || static_cast<int>(slots.size()) > state.openArmySlots) {
          reply<&SoldierHandler::GC_SOLDIER_SAVE_ARRAYS>(s, false);
          return;
        }
        // The new list is built aside and then replaces the old one whole: positions left out of
        // the request disappear, and an empty request clears the formation.
        std::vector<ArrayArmyInfoData> armies;
        for (const ArraySoldierEasyInfoData& slot : slots) {
          const SoldierDetailInfoData* soldier =
              findIn(state.soldiers,
                     [&](const SoldierDetailInfoData& each) { return each.uuid == slot.soldierUuid; });
          armies.emplace_back();
          armies.back().slot = slot.slot;
          armies.back().soldierUuid = slot.soldierUuid;
          // A uuid that no soldier holds keeps its position, with 0 units.
          armies.back().count = soldier ? soldier->count : 0;
        }
        array->armies = std::move(armies);
        reply<&SoldierHandler::GC_ARRAY_UPDATE>(s, *array);
        reply<&SoldierHandler::GC_SOLDIER_SAVE_ARRAYS>(s, true);
      });
  installFormationReplies(server, state);
  server.on<SoldierRequests::CG_ARRAY_SET_MAIN>([&state](LoopbackGameServer& s, int index) {
    const bool known =
        findIn(state.arrays, [&](const ArrayInfoData& each) { return each.index == index; }) != nullptr;
    // An unknown index leaves the main formation as it was and is answered with false.
    if (known) state.mainArray = index;
    reply<&SoldierHandler::GC_ARRAY_SET_MAIN>(s, known);
  });
  server.on<TechRequests::CG_TECH_LIST>([&state](LoopbackGameServer& s) { reply<&TechHandler::GC_TECH_LIST>(s, state.techs); });
  server.on<TechRequests::CG_TECH_UPGRADE>([&state](LoopbackGameServer& s, int type) {
    TechInfoData* tech = findIn(state.techs, [&](const TechInfoData& each) { return each.techType == type; });
    // An unknown technology or one at the limit gets no reply. With a limit of 10, level 9 rises
    // to 10 and the next request is ignored.
    if (!tech || tech->level >= state.maxTechLevel) return;
    ++tech->level;
    reply<&TechHandler::GC_TECH_UPDATE>(s, *tech);
  });
}

void advanceSoldierClock(LoopbackGameServer& server, SoldierServerState& state, int64_t ms) {
  state.nowMs += ms;
  // Jobs still running move to the front and both groups keep their order, so jobs finish in the
  // order they were started, not by end time. A job ending at exactly the new time is finished: at
  // 5000, an end of 5000 is done and 5001 still runs.
  const auto running = std::stable_partition(state.jobs.begin(), state.jobs.end(),
                                             [&](const SoldierServerState::Job& job) { return job.endMs > state.nowMs; });
  // The finished jobs are copied out and removed before any of them is completed, so the state's
  // list holds only running jobs while the replies go out.
  const std::vector<SoldierServerState::Job> done(running, state.jobs.end());
  state.jobs.erase(running, state.jobs.end());
  for (const SoldierServerState::Job& job : done) finishJob(server, state, job);
}

// Sends the state as it stands and changes nothing, so the test should fill it before calling
// this.
void pushSoldierState(LoopbackGameServer& server, const SoldierServerState& state) {
  reply<&SoldierHandler::GC_SOLDIER_LIST>(server, state.soldiers);
  reply<&SoldierHandler::GC_SOLDIER_TMPL_LIST>(server, state.research);
  reply<&SoldierHandler::GC_ARRAY_LIST>(server, state.arrays, state.openedArrays, state.nextArrayLevel, state.openedCrews,
            state.nextCrewLevel, state.openArmySlots, state.mainArray);
  pushAirForceList(server, state.airForce);
}

}  // namespace zarn::loopback
