#include "tools/loopback/SoldierReplies.h"

#include <algorithm>

#include "data/template/ArmyTemplates.h"
#include "net/protocol/CdWire.h"
#include "net/protocol/SoldierCGMessage.h"
#include "net/protocol/SoldierWire.h"
#include "net/protocol/TechCGMessage.h"
#include "net/protocol/TechWire.h"

namespace zarn::loopback {
namespace {

template <typename Records, typename Match>
auto findIn(Records& records, Match match) -> decltype(&records.front()) {
  for (auto& record : records)
    if (match(record)) return &record;
  return nullptr;
}

constexpr int kProductionQueue = 5;

void sendCounts(LoopbackGameServer& server, const SoldierDetailInfoData& soldier) {
  replyWith(server, 3274, static_cast<long long>(soldier.uuid), 0, soldier.count, soldier.injured, 0);
}

// A unit's production time: its row's, as the production window shows it,
// else the state's.
int64_t makeMsOf(const SoldierServerState& state, int templateId) {
  const auto* rows = SoldierTemplate::Instance();
  const SoldierTemplate* row = rows ? rows->get(templateId) : nullptr;
  return row && row->makeNeedTime > 0 ? row->makeNeedTime : state.makeMsPerUnit;
}

// An idle opened production slot made busy for the job (852); false when
// every slot is busy.
bool startJob(LoopbackGameServer& server, SoldierServerState& state, const SoldierDetailInfoData& soldier,
              int count) {
  for (CdQueueInfoData& slot : *state.queues) {
    if (slot.queueType != kProductionQueue || !slot.opened || !slot.idle) continue;
    const int64_t ms = makeMsOf(state, soldier.templateId) * count;
    slot.idle = false;
    slot.remaining = static_cast<int32_t>(ms / 1000);
    state.jobs.push_back({static_cast<long long>(soldier.uuid), count, slot.slotIndex, state.nowMs + ms});
    replyWith(server, 852, std::vector<CdQueueInfoData>{slot});
    return true;
  }
  return false;
}

void finishJob(LoopbackGameServer& server, SoldierServerState& state, const SoldierServerState::Job& job) {
  for (CdQueueInfoData& slot : *state.queues) {
    if (slot.queueType != kProductionQueue || slot.slotIndex != job.slotIndex) continue;
    slot.remaining = 0;
    slot.idle = true;
    replyWith(server, 852, std::vector<CdQueueInfoData>{slot});
  }
  SoldierDetailInfoData* soldier =
      findIn(state.soldiers, [&](const SoldierDetailInfoData& each) { return each.uuid == job.uuid; });
  if (!soldier) return;
  soldier->count += job.count;
  sendCounts(server, *soldier);
}


ArrayInfoData* arrayOf(SoldierServerState& state, int index) {
  return findIn(state.arrays, [&](const ArrayInfoData& each) { return each.index == index; });
}

SoldierDetailInfoData* soldierOf(SoldierServerState& state, long long uuid) {
  return findIn(state.soldiers, [&](const SoldierDetailInfoData& each) { return each.uuid == uuid; });
}

ArrayArmyInfoData* armyAt(ArrayInfoData& array, int slot) {
  return findIn(array.armies, [&](const ArrayArmyInfoData& each) { return each.slot == slot; });
}

// The changed formation (3276), then the flag of the request's own reply
// when it has one.
void formationReply(LoopbackGameServer& server, const ArrayInfoData* array, short reply) {
  if (array) replyWith(server, 3276, *array);
  if (reply) replyWith(server, reply, array != nullptr);
}

// Formation edits. Units placed in a formation leave the soldier's count
// and come back when taken out; a refused edit changes nothing.
void installFormationReplies(LoopbackGameServer& server, SoldierServerState& state) {
  constexpr int kPositions = 16;
  server.on<SoldierRequests::CG_SOLDIER_UP_ARRAY>(
      [&state](LoopbackGameServer& s, long long uuid, int index, int slot, int count) {
        ArrayInfoData* array = arrayOf(state, index);
        SoldierDetailInfoData* soldier = soldierOf(state, uuid);
        const bool ok = array && soldier && !array->crews.empty() && slot >= 0 && slot < kPositions &&
                        count >= 1 && count <= soldier->count && !armyAt(*array, slot) &&
                        static_cast<int>(array->armies.size()) < state.openArmySlots &&
                        !findIn(array->armies, [&](const ArrayArmyInfoData& each) { return each.soldierUuid == uuid; });
        if (!ok) return formationReply(s, nullptr, 3278);
        ArrayArmyInfoData army;
        army.slot = slot;
        army.soldierUuid = uuid;
        army.count = count;
        array->armies.push_back(army);
        soldier->count -= count;
        sendCounts(s, *soldier);
        formationReply(s, array, 3278);
      });
  server.on<SoldierRequests::CG_SOLDIER_DOWN_ARRAY>([&state](LoopbackGameServer& s, long long uuid, int index, int slot) {
    ArrayInfoData* array = arrayOf(state, index);
    ArrayArmyInfoData* army = array ? armyAt(*array, slot) : nullptr;
    SoldierDetailInfoData* soldier = soldierOf(state, uuid);
    if (!army || !soldier || army->soldierUuid != uuid) return formationReply(s, nullptr, 3280);
    soldier->count += army->count;
    array->armies.erase(array->armies.begin() + (army - array->armies.data()));
    sendCounts(s, *soldier);
    formationReply(s, array, 3280);
  });
  server.on<SoldierRequests::CG_SOLDIER_CHANGE_ARRAY>(
      [&state](LoopbackGameServer& s, long long uuid, int index, int slot, int count) {
        ArrayInfoData* array = arrayOf(state, index);
        ArrayArmyInfoData* army = array ? armyAt(*array, slot) : nullptr;
        SoldierDetailInfoData* soldier = soldierOf(state, uuid);
        if (!army || !soldier || army->soldierUuid != uuid || count < 1 ||
            count - army->count > soldier->count)
          return formationReply(s, nullptr, 3282);
        soldier->count -= count - army->count;
        army->count = count;
        sendCounts(s, *soldier);
        formationReply(s, array, 3282);
      });
  server.on<SoldierRequests::CG_SOLDIER_MOVE_ARRAY>(
      [&state](LoopbackGameServer& s, long long uuid, int index, int from, int to) {
        ArrayInfoData* array = arrayOf(state, index);
        ArrayArmyInfoData* army = array ? armyAt(*array, from) : nullptr;
        if (!army || army->soldierUuid != uuid || to < 0 || to >= kPositions) return formationReply(s, nullptr, 3284);
        if (ArrayArmyInfoData* other = armyAt(*array, to)) other->slot = from;
        army->slot = to;
        formationReply(s, array, 3284);
      });
  server.on<SoldierRequests::CG_CREW_UP_ARRAY>(
      [&state](LoopbackGameServer& s, long long petId, int index, long long replaced) {
        ArrayInfoData* array = arrayOf(state, index);
        const auto crewOf = [&](long long id) {
          return array ? findIn(array->crews, [&](const ArrayCrewInfoData& each) { return each.petId == id; })
                       : nullptr;
        };
        ArrayCrewInfoData* old = replaced ? crewOf(replaced) : nullptr;
        const bool room = array && static_cast<int>(array->crews.size()) < state.openedCrews;
        if (!array || crewOf(petId) || (replaced ? !old : !room)) return formationReply(s, nullptr, 3286);
        if (old) {
          old->petId = petId;
        } else {
          array->crews.emplace_back();
          array->crews.back().petId = petId;
        }
        formationReply(s, array, 3286);
      });
  server.on<SoldierRequests::CG_CREW_DOWN_ARRAY>([&state](LoopbackGameServer& s, long long petId, int index) {
    ArrayInfoData* array = arrayOf(state, index);
    ArrayCrewInfoData* crew =
        array ? findIn(array->crews, [&](const ArrayCrewInfoData& each) { return each.petId == petId; }) : nullptr;
    if (!crew) return formationReply(s, nullptr, 3288);
    array->crews.erase(array->crews.begin() + (crew - array->crews.data()));
    formationReply(s, array, 3288);
  });
  server.on<SoldierRequests::CG_ARRAY_SET_AUTO_SUPPLY>([&state](LoopbackGameServer& s, int index, bool on) {
    ArrayInfoData* array = arrayOf(state, index);
    if (array) array->autoSupply = on;
    formationReply(s, array, 0);
  });
  server.on<SoldierRequests::CG_ARRAY_CHECK>(
      [&state](LoopbackGameServer& s, int index) { formationReply(s, arrayOf(state, index), 0); });
  server.on<SoldierRequests::CG_ARRAY_SUPPLY>([&state](LoopbackGameServer& s, int index) {
    ArrayInfoData* array = arrayOf(state, index);
    if (!array) return;
    for (ArrayArmyInfoData& army : array->armies) {
      SoldierDetailInfoData* soldier = soldierOf(state, army.soldierUuid);
      const int room = state.unitsPerPosition - army.count;
      const int moved = soldier ? std::max(0, std::min(room, soldier->count)) : 0;
      if (moved == 0) continue;
      army.count += moved;
      soldier->count -= moved;
      sendCounts(s, *soldier);
    }
    formationReply(s, array, 0);
  });
  server.on<SoldierRequests::CG_SOLDIER_UP_RANK>([&state](LoopbackGameServer& s, long long uuid) {
    SoldierDetailInfoData* soldier = soldierOf(state, uuid);
    const auto next = soldier ? state.nextRanks.find(soldier->templateId) : state.nextRanks.end();
    if (next == state.nextRanks.end()) {
      replyWith(s, 3257, false);
      return;
    }
    soldier->templateId = next->second;
    replyWith(s, 3273, *soldier);
    replyWith(s, 3257, true);
  });
}

}  // namespace

void installSoldierReplies(LoopbackGameServer& server, SoldierServerState& state) {
  installSoldierUpgradeReplies(server, state);
  server.on<SoldierRequests::CG_MAKE_SOLDER>([&state](LoopbackGameServer& s, int templateId, int count) {
    SoldierDetailInfoData* soldier = findIn(
        state.soldiers, [&](const SoldierDetailInfoData& each) { return each.templateId == templateId; });
    if (!soldier || count < 1) {
      replyWith(s, 3259, false);
      return;
    }
    if (state.makeMsPerUnit > 0 && state.queues) {
      replyWith(s, 3259, startJob(s, state, *soldier, count));
      return;
    }
    soldier->count += count;
    replyWith(s, 3273, *soldier);
    replyWith(s, 3259, true);
  });
  server.on<SoldierRequests::CG_SELL_SOLDIER>([&state](LoopbackGameServer& s, long long uuid, int count) {
    SoldierDetailInfoData* soldier =
        findIn(state.soldiers, [&](const SoldierDetailInfoData& each) { return each.uuid == uuid; });
    if (!soldier || count < 1 || count > soldier->count) {
      replyWith(s, 3294, false);
      return;
    }
    soldier->count -= count;
    sendCounts(s, *soldier);
    replyWith(s, 3294, true);
  });
  // Injured units back into service (3295, all with 3307) or dismissed (3297).
  auto injuredChange = [&state](LoopbackGameServer& s, short reply, long long uuid, int count, bool repair) {
    SoldierDetailInfoData* soldier =
        findIn(state.soldiers, [&](const SoldierDetailInfoData& each) { return each.uuid == uuid; });
    if (!soldier || count < 1 || count > soldier->injured) {
      replyWith(s, reply, false);
      return;
    }
    soldier->injured -= count;
    if (repair) soldier->count += count;
    sendCounts(s, *soldier);
    replyWith(s, reply, true);
  };
  server.on<SoldierRequests::CG_REPAIR_INJURY_SOLDIER>([injuredChange](LoopbackGameServer& s, long long uuid, int count) {
    injuredChange(s, 3296, uuid, count, true);
  });
  server.on<SoldierRequests::CG_DESTROY_INJURY_SOLDIER>([injuredChange](LoopbackGameServer& s, long long uuid, int count) {
    injuredChange(s, 3298, uuid, count, false);
  });
  server.on<SoldierRequests::CG_REPAIR_ALL_SOLDIER>([&state](LoopbackGameServer& s) {
    for (SoldierDetailInfoData& soldier : state.soldiers) {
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
    if (!listed || owned) {
      replyWith(s, 3261, false);
      return;
    }
    // A uuid the player already holds is never handed out again.
    while (soldierOf(state, state.nextUuid)) ++state.nextUuid;
    SoldierDetailInfoData soldier;
    soldier.uuid = state.nextUuid++;
    soldier.templateId = templateId;
    soldier.level = 1;
    state.soldiers.push_back(soldier);
    replyWith(s, 3273, soldier);
    replyWith(s, 3261, true);
  });
  server.on<SoldierRequests::CG_SOLDIER_SAVE_ARRAYS>(
      [&state](LoopbackGameServer& s, int index, const std::vector<ArraySoldierEasyInfoData>& slots) {
        ArrayInfoData* array =
            findIn(state.arrays, [&](const ArrayInfoData& each) { return each.index == index; });
        if (!array || static_cast<int>(slots.size()) > state.openArmySlots) {
          replyWith(s, 3263, false);
          return;
        }
        std::vector<ArrayArmyInfoData> armies;
        for (const ArraySoldierEasyInfoData& slot : slots) {
          const SoldierDetailInfoData* soldier =
              findIn(state.soldiers,
                     [&](const SoldierDetailInfoData& each) { return each.uuid == slot.soldierUuid; });
          armies.emplace_back();
          armies.back().slot = slot.slot;
          armies.back().soldierUuid = slot.soldierUuid;
          armies.back().count = soldier ? soldier->count : 0;
        }
        array->armies = std::move(armies);
        replyWith(s, 3276, *array);
        replyWith(s, 3263, true);
      });
  installFormationReplies(server, state);
  server.on<SoldierRequests::CG_ARRAY_SET_MAIN>([&state](LoopbackGameServer& s, int index) {
    const bool known =
        findIn(state.arrays, [&](const ArrayInfoData& each) { return each.index == index; }) != nullptr;
    if (known) state.mainArray = index;
    replyWith(s, 3291, known);
  });
  server.on<TechRequests::CG_TECH_LIST>([&state](LoopbackGameServer& s) { replyWith(s, 2452, state.techs); });
  server.on<TechRequests::CG_TECH_UPGRADE>([&state](LoopbackGameServer& s, int type) {
    TechInfoData* tech = findIn(state.techs, [&](const TechInfoData& each) { return each.techType == type; });
    if (!tech || tech->level >= state.maxTechLevel) return;
    ++tech->level;
    replyWith(s, 2453, *tech);
  });
}

void advanceSoldierClock(LoopbackGameServer& server, SoldierServerState& state, int64_t ms) {
  state.nowMs += ms;
  const auto running = std::stable_partition(state.jobs.begin(), state.jobs.end(),
                                             [&](const SoldierServerState::Job& job) { return job.endMs > state.nowMs; });
  const std::vector<SoldierServerState::Job> done(running, state.jobs.end());
  state.jobs.erase(running, state.jobs.end());
  for (const SoldierServerState::Job& job : done) finishJob(server, state, job);
}

void pushSoldierState(LoopbackGameServer& server, const SoldierServerState& state) {
  replyWith(server, 3272, state.soldiers);
  replyWith(server, 3306, state.research);
  replyWith(server, 3275, state.arrays, state.openedArrays, state.nextArrayLevel, state.openedCrews,
            state.nextCrewLevel, state.openArmySlots, state.mainArray);
  pushAirForceList(server, state.airForce);
}

}  // namespace zarn::loopback
