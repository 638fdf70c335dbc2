#include "tools/loopback/BuildingReplies.h"

#include "net/ByteArray.h"
#include "net/protocol/BuildingWire.h"
#include "net/protocol/CdWire.h"
#include "net/protocol/PetWire.h"
#include "net/protocol/Wire.h"

namespace zarn::loopback {
namespace {

CdQueueInfoData* findSlot(BuildingServerState& state, short type, short index) {
  for (CdQueueInfoData& slot : state.queues)
    if (slot.queueType == type && slot.slotIndex == index) return &slot;
  return nullptr;
}

// A changed slot goes out alone, as an update.
void sendSlotUpdate(LoopbackGameServer& server, const CdQueueInfoData& slot) {
  replyWith(server, 852, std::vector<CdQueueInfoData>{slot});
}

}  // namespace

void installBuildingReplies(LoopbackGameServer& server, BuildingServerState& state) {
  server.on(801, [&state](const Frame&, LoopbackGameServer& s) { replyWith(s, 802, state.buildings); });
  server.on(804, [&state](const Frame& frame, LoopbackGameServer& s) {
    short type = 0;
    if (!readRequestValues(frame, type)) return;
    BuildingInfoData* found = nullptr;
    for (BuildingInfoData& building : state.buildings)
      if (building.buildingType == type) found = &building;
    if (!found) {
      state.buildings.emplace_back();
      found = &state.buildings.back();
      found->buildingType = type;
    }
    if (found->level >= state.maxLevel) return;
    ++found->level;
    replyWith(s, 803, *found);
  });
  server.on(853, [&state](const Frame& frame, LoopbackGameServer& s) {
    short type = 0;
    short index = 0;
    if (!readRequestValues(frame, type, index)) return;
    CdQueueInfoData* slot = findSlot(state, type, index);
    if (!slot) return;
    slot->remaining = 0;
    slot->idle = true;
    sendSlotUpdate(s, *slot);
  });
  server.on(854, [&state](const Frame& frame, LoopbackGameServer& s) {
    short type = 0;
    short index = 0;
    if (!readRequestValues(frame, type, index)) return;
    CdQueueInfoData* slot = findSlot(state, type, index);
    if (!slot || slot->opened) return;
    slot->opened = true;
    slot->idle = true;
    sendSlotUpdate(s, *slot);
  });
  server.on(951, [&state](const Frame&, LoopbackGameServer& s) { replyWith(s, 952, state.pets); });
  server.on(958, [&state](const Frame&, LoopbackGameServer& s) {
    replyWith(s, 959, state.trainingValue, 0, state.training);
  });
}

void pushCityState(LoopbackGameServer& server, const BuildingServerState& state) {
  replyWith(server, 802, state.buildings);
  replyWith(server, 851, state.queues);
  replyWith(server, 952, state.pets);
}

}  // namespace zarn::loopback
