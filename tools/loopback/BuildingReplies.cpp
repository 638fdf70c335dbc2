#include "tools/loopback/BuildingReplies.h"

#include "net/protocol/BuildingCGMessage.h"
#include "net/protocol/BuildingWire.h"
#include "net/protocol/CdCGMessage.h"
#include "net/protocol/CdWire.h"
#include "net/protocol/PetCGMessage.h"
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
  server.on<BuildingRequests::CG_SHOW_BUILDING_LIST>(
      [&state](LoopbackGameServer& s) { replyWith(s, 802, state.buildings); });
  server.on<BuildingRequests::CG_LEVELUP_BUILDING>([&state](LoopbackGameServer& s, short type) {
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
  server.on<CdRequests::CG_KILL_CD_TIME>([&state](LoopbackGameServer& s, short type, short index) {
    CdQueueInfoData* slot = findSlot(state, type, index);
    if (!slot) return;
    slot->remaining = 0;
    slot->idle = true;
    sendSlotUpdate(s, *slot);
  });
  server.on<CdRequests::CG_ADD_CD>([&state](LoopbackGameServer& s, short type, short index) {
    CdQueueInfoData* slot = findSlot(state, type, index);
    if (!slot || slot->opened) return;
    slot->opened = true;
    slot->idle = true;
    sendSlotUpdate(s, *slot);
  });
  server.on<PetRequests::CG_PET_LIST>([&state](LoopbackGameServer& s) { replyWith(s, 952, state.pets); });
  server.on<PetRequests::CG_PET_TRAINING_LIST>(
      [&state](LoopbackGameServer& s) { replyWith(s, 959, state.trainingValue, 0, state.training); });
}

void pushCityState(LoopbackGameServer& server, const BuildingServerState& state) {
  replyWith(server, 802, state.buildings);
  replyWith(server, 851, state.queues);
  replyWith(server, 952, state.pets);
}

}  // namespace zarn::loopback
