#include "tools/loopback/SoldierReplies.h"

#include "net/ByteArray.h"
#include "net/protocol/SoldierWire.h"
#include "net/protocol/TechWire.h"
#include "net/protocol/Wire.h"

namespace zarn::loopback {
namespace {

template <typename... Values>
void sendValues(LoopbackGameServer& server, short id, const Values&... values) {
  ByteArray body;
  (writeWire(body, values), ...);
  server.send(id, bytesOf(body));
}

// The request's values in order; false for a short body.
template <typename... Values>
bool readValues(const Frame& frame, Values&... values) {
  ByteArray in;
  readRequest(frame, in);
  WireReader reader(in);
  return (reader.read(values) && ...);
}

template <typename Records, typename Match>
auto findIn(Records& records, Match match) -> decltype(&records.front()) {
  for (auto& record : records)
    if (match(record)) return &record;
  return nullptr;
}

}  // namespace

void installSoldierReplies(LoopbackGameServer& server, SoldierServerState& state) {
  server.on(3258, [&state](const Frame& frame, LoopbackGameServer& s) {
    int templateId = 0;
    int count = 0;
    if (!readValues(frame, templateId, count)) return;
    SoldierDetailInfoData* soldier = findIn(
        state.soldiers, [&](const SoldierDetailInfoData& each) { return each.templateId == templateId; });
    if (!soldier || count < 1) {
      sendValues(s, 3259, false);
      return;
    }
    soldier->count += count;
    sendValues(s, 3273, *soldier);
    sendValues(s, 3259, true);
  });
  server.on(3260, [&state](const Frame& frame, LoopbackGameServer& s) {
    int templateId = 0;
    if (!readValues(frame, templateId)) return;
    const bool listed = findIn(state.research, [&](const SoldierTmplInfoData& each) {
                          return each.templateId == templateId;
                        }) != nullptr;
    const bool owned = findIn(state.soldiers, [&](const SoldierDetailInfoData& each) {
                         return each.templateId == templateId;
                       }) != nullptr;
    if (!listed || owned) {
      sendValues(s, 3261, false);
      return;
    }
    SoldierDetailInfoData soldier;
    soldier.uuid = state.nextUuid++;
    soldier.templateId = templateId;
    soldier.level = 1;
    state.soldiers.push_back(soldier);
    sendValues(s, 3273, soldier);
    sendValues(s, 3261, true);
  });
  server.on(3262, [&state](const Frame& frame, LoopbackGameServer& s) {
    int index = 0;
    std::vector<ArraySoldierEasyInfoData> slots;
    if (!readValues(frame, index, slots)) return;
    ArrayInfoData* array =
        findIn(state.arrays, [&](const ArrayInfoData& each) { return each.index == index; });
    if (!array || static_cast<int>(slots.size()) > state.openArmySlots) {
      sendValues(s, 3263, false);
      return;
    }
    std::vector<ArrayArmyInfoData> armies;
    for (const ArraySoldierEasyInfoData& slot : slots) {
      const SoldierDetailInfoData* soldier = findIn(
          state.soldiers, [&](const SoldierDetailInfoData& each) { return each.uuid == slot.soldierUuid; });
      armies.emplace_back();
      armies.back().slot = slot.slot;
      armies.back().soldierUuid = slot.soldierUuid;
      armies.back().count = soldier ? soldier->count : 0;
    }
    array->armies = std::move(armies);
    sendValues(s, 3276, *array);
    sendValues(s, 3263, true);
  });
  server.on(3290, [&state](const Frame& frame, LoopbackGameServer& s) {
    int index = 0;
    if (!readValues(frame, index)) return;
    const bool known =
        findIn(state.arrays, [&](const ArrayInfoData& each) { return each.index == index; }) != nullptr;
    if (known) state.mainArray = index;
    sendValues(s, 3291, known);
  });
  server.on(2451, [&state](const Frame&, LoopbackGameServer& s) { sendValues(s, 2452, state.techs); });
  server.on(2454, [&state](const Frame& frame, LoopbackGameServer& s) {
    int type = 0;
    if (!readValues(frame, type)) return;
    TechInfoData* tech = findIn(state.techs, [&](const TechInfoData& each) { return each.techType == type; });
    if (!tech || tech->level >= state.maxTechLevel) return;
    ++tech->level;
    sendValues(s, 2453, *tech);
  });
}

void pushSoldierState(LoopbackGameServer& server, const SoldierServerState& state) {
  sendValues(server, 3272, state.soldiers);
  sendValues(server, 3306, state.research);
  sendValues(server, 3275, state.arrays, state.openedArrays, state.nextArrayLevel, state.openedCrews,
             state.nextCrewLevel, state.openArmySlots, state.mainArray);
}

}  // namespace zarn::loopback
