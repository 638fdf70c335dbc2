#include "tools/loopback/TechReplies.h"

#include "net/protocol/CdCGMessage.h"
#include "net/protocol/CdWire.h"
#include "net/protocol/TechCGMessage.h"
#include "net/protocol/TechWire.h"

namespace zarn::loopback {
namespace {

constexpr int kTechQueue = 2;

TechInfoData* techOf(SoldierServerState& army, int type) {
  for (TechInfoData& tech : army.techs)
    if (tech.techType == type) return &tech;
  return nullptr;
}

CdQueueInfoData* slotOf(BuildingServerState& city, int index) {
  for (CdQueueInfoData& slot : city.queues)
    if (slot.queueType == kTechQueue && slot.slotIndex == index) return &slot;
  return nullptr;
}

void raise(LoopbackGameServer& server, SoldierServerState& army, int type) {
  TechInfoData* tech = techOf(army, type);
  if (!tech || tech->level >= army.maxTechLevel) return;
  ++tech->level;
  replyWith(server, 2453, *tech);
}

// The job's slot idle again (852), then the level (2453).
void finish(LoopbackGameServer& server, SoldierServerState& army, BuildingServerState& city, TechServerState& state,
            std::size_t i) {
  const TechServerState::Job job = state.jobs[i];
  state.jobs.erase(state.jobs.begin() + static_cast<std::ptrdiff_t>(i));
  if (CdQueueInfoData* slot = slotOf(city, job.slotIndex)) {
    slot->remaining = 0;
    slot->idle = true;
    replyWith(server, 852, std::vector<CdQueueInfoData>{*slot});
  }
  raise(server, army, job.techType);
}

}  // namespace

void installTechReplies(LoopbackGameServer& server, SoldierServerState& army, BuildingServerState& city,
                        TechServerState& state) {
  server.on<TechRequests::CG_TECH_UPGRADE>([&army, &city, &state](LoopbackGameServer& s, int type) {
    TechInfoData* tech = techOf(army, type);
    if (!tech || tech->level >= army.maxTechLevel) return;
    if (tech->time <= 0) {
      raise(s, army, type);
      return;
    }
    for (CdQueueInfoData& slot : city.queues) {
      if (slot.queueType != kTechQueue || !slot.opened || !slot.idle) continue;
      slot.idle = false;
      slot.remaining = static_cast<int32_t>(tech->time / 1000);
      state.jobs.push_back({type, slot.slotIndex, state.nowMs + tech->time});
      replyWith(s, 852, std::vector<CdQueueInfoData>{slot});
      return;
    }
  });
  server.on<CdRequests::CG_KILL_CD_TIME>([&army, &city, &state](LoopbackGameServer& s, short type, short index) {
    if (type == kTechQueue) {
      for (std::size_t i = 0; i < state.jobs.size(); ++i) {
        if (state.jobs[i].slotIndex != index) continue;
        finish(s, army, city, state, i);
        return;
      }
    }
    killCdTime(s, city, type, index);
  });
}

void advanceTechClock(LoopbackGameServer& server, SoldierServerState& army, BuildingServerState& city,
                      TechServerState& state, int64_t ms) {
  state.nowMs += ms;
  for (std::size_t i = 0; i < state.jobs.size();) {
    if (state.jobs[i].endMs <= state.nowMs) {
      finish(server, army, city, state, i);
    } else {
      ++i;
    }
  }
}

}  // namespace zarn::loopback
