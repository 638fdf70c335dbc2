/*
 * Plays the city's side of the server: buildings, queue slots, levies, the merit activity and
 * officers are answered from one BuildingServerState, and changes go straight back to the client.
 * A level-up either raises the building at once or, when upgradeMs is above zero, takes an idle
 * slot and leaves a job. advanceBuildingClock ends the jobs that are due and killCdTime ends one
 * early, both through finishJob. The clock is the state's nowMs, which moves only when
 * advanceBuildingClock is called. The handlers keep a reference to the state, so it must outlive
 * them.
 */
#include "tools/loopback/BuildingReplies.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>

#include "net/protocol/ActivityCGMessage.h"
#include "net/protocol/ActivityWire.h"
#include "net/protocol/HumanCGMessage.h"
#include "net/protocol/HumanWire.h"
#include "net/protocol/BuildingCGMessage.h"
#include "net/protocol/BuildingWire.h"
#include "net/protocol/CdCGMessage.h"
#include "net/protocol/CdWire.h"
#include "net/protocol/PetCGMessage.h"
#include "net/protocol/PetWire.h"
#include "net/protocol/Wire.h"
#include "platform/Json.h"
#include "tools/loopback/Reply.h"

namespace zarn::loopback {
namespace {

// Type and index together name a slot. The pointer leads into state.queues, and null means there
// is no such slot.
CdQueueInfoData* findSlot(BuildingServerState& state, short type, short index) {
  for (CdQueueInfoData& slot : state.queues)
    if (slot.queueType == type && slot.slotIndex == index) return &slot;
  return nullptr;
}

// A changed slot goes out alone, as an update.
void sendSlotUpdate(LoopbackGameServer& server, const CdQueueInfoData& slot) {
  reply<&CdHandler::GC_CD_QUEUE_UPDATE>(server, std::vector<CdQueueInfoData>{slot});
}

// Never fails: an unknown type gets a new building at the end of the list. That append can move
// the others, so a reference from an earlier call must not be kept across this one.
BuildingInfoData& buildingOf(BuildingServerState& state, short type) {
  for (BuildingInfoData& building : state.buildings)
    if (building.buildingType == type) return building;
  state.buildings.emplace_back();
  state.buildings.back().buildingType = type;
  return state.buildings.back();
}

// One level up and its 803; nothing at the top.
void raise(LoopbackGameServer& server, BuildingServerState& state, short type) {
  BuildingInfoData& building = buildingOf(state, type);
  if (building.level >= state.maxLevel) return;
  ++building.level;
  reply<&BuildingHandler::GC_BUILDING_UPDATE>(server, building);
}

// The feature string with the numbers set (an unreadable one starts anew).
void setFeature(BuildingInfoData& building, std::initializer_list<std::pair<const char*, double>> values) {
  // The existing text is read first so that members not named in values survive the change.
  rapidjson::Document doc;
  std::string unread;
  if (!plat::readJson(doc, building.featureStr, unread) || !doc.IsObject()) doc.SetObject();
  for (const auto& [key, value] : values) {
    auto it = doc.FindMember(key);
    if (it != doc.MemberEnd()) {
      it->value.SetDouble(value);
    } else {
      doc.AddMember(rapidjson::Value(key, doc.GetAllocator()), rapidjson::Value(value), doc.GetAllocator());
    }
  }
  rapidjson::StringBuffer text;
  rapidjson::Writer<rapidjson::StringBuffer> writer(text);
  doc.Accept(writer);
  building.featureStr = text.GetString();
}

// Unreadable text, a missing key and a value that is not a number all give 0, so callers can
// calculate without testing.
double featureValue(const BuildingInfoData& building, const char* key) {
  rapidjson::Document doc;
  std::string unread;
  if (!plat::readJson(doc, building.featureStr, unread) || !doc.IsObject()) return 0;
  auto it = doc.FindMember(key);
  return it != doc.MemberEnd() && it->value.IsNumber() ? it->value.GetDouble() : 0;
}

// The job's slot goes idle (852), then its building rises (803).
void finishJob(LoopbackGameServer& server, BuildingServerState& state, std::size_t index) {
  // Copied, because the erase on the next line would leave a reference pointing at another job or
  // past the end.
  const BuildingServerState::Job job = state.jobs[index];
  state.jobs.erase(state.jobs.begin() + static_cast<std::ptrdiff_t>(index));
  // Type 1 is the queue the level-up handler takes its slots from. If the slot is gone, the
  // building still rises.
  if (CdQueueInfoData* slot = findSlot(state, 1, static_cast<short>(job.slotIndex))) {
    slot->remaining = 0;
    slot->idle = true;
    sendSlotUpdate(server, *slot);
  }
  raise(server, state, job.buildingType);
}

// The whole merit list is sent each time, so the request for it and both actions on it share this
// answer.
void sendMerit(LoopbackGameServer& server, const BuildingServerState& state) { reply<&ActivityHandler::GC_MERIT_ACTIVITY_INFO>(server, state.merit); }

}  // namespace

void installBuildingReplies(LoopbackGameServer& server, BuildingServerState& state) {
  server.on<BuildingRequests::CG_SHOW_BUILDING_LIST>(
      [&state](LoopbackGameServer& s) { reply<&BuildingHandler::GC_SHOW_BUILDING_LIST>(s, state.buildings); });
  server.on<BuildingRequests::CG_LEVELUP_BUILDING>([&state](LoopbackGameServer& s, short type) {
    // Without an upgrade time the level rises at once, using neither slot nor job.
    if (state.upgradeMs <= 0) {
      raise(s, state, type);
      return;
    }
    // Tested before a slot is taken, so a building at the top does not occupy one.
    if (buildingOf(state, type).level >= state.maxLevel) return;
    for (CdQueueInfoData& slot : state.queues) {
      // The first opened and idle slot of type 1 gets the job. When none is free the request goes
      // unanswered.
      if (slot.queueType != 1 || !slot.opened || !slot.idle) continue;
      slot.idle = false;
      // The slot shows whole seconds while the job keeps the exact end: 90,500 ms is sent as 90,
      // but the job ends 90,500 ms after nowMs.
      slot.remaining = static_cast<int32_t>(state.upgradeMs / 1000);
      state.jobs.push_back({type, slot.slotIndex, state.nowMs + state.upgradeMs});
      sendSlotUpdate(s, slot);
      return;
    }
  });
  server.on<BuildingRequests::CG_RESOURCE_BUILDING_BOOST>([&state](LoopbackGameServer& s, short type) {
    BuildingInfoData& building = buildingOf(state, type);
    // The boost's added output counts once, while it runs.
    const double output = featureValue(building, "currOp") +
                          (featureValue(building, "buffTime") > 0 ? 0 : featureValue(building, "boostValue"));
    // The output had to be worked out before buffTime is overwritten here. With currOp 100 and
    // boostValue 20 the first boost gives 120, and a second one with buffTime still above 0 leaves
    // it at 120.
    setFeature(building, {{"buffTime", state.boostSeconds}, {"currOp", output}});
    reply<&BuildingHandler::GC_BUILDING_UPDATE>(s, building);
  });
  server.on<BuildingRequests::CG_REPAIR_DEFENSE>([&state](LoopbackGameServer& s, short type, int amount) {
    BuildingInfoData& building = buildingOf(state, type);
    // A building without an hp member starts from 0, so a repair of 50 gives it 50.
    setFeature(building, {{"hp", featureValue(building, "hp") + amount}});
    reply<&BuildingHandler::GC_REPAIR_DEFENSE>(s, true);
    reply<&BuildingHandler::GC_BUILDING_UPDATE>(s, building);
  });
  server.on<BuildingRequests::CG_LEVY_RESOURCE_INFO>(
      [&state](LoopbackGameServer& s) { reply<&BuildingHandler::GC_LEVY_RESOURCE_INFO>(s, state.levyActivity, state.levies); });
  server.on<BuildingRequests::CG_LEVY_RESOURCE>([&state](LoopbackGameServer& s, int resId) {
    for (LevyResourceInfoData& levy : state.levies) {
      if (levy.resId != resId) continue;
      // The count is not taken below zero: 3 becomes 2, and 0 stays 0. A resource without a levy
      // gets no answer.
      if (levy.amount1 > 0) --levy.amount1;
      reply<&BuildingHandler::GC_LEVY_RESOURCE>(s, 0, 0, true, levy);
      return;
    }
  });
  server.on<HumanRequests::CG_RESOURCE_OVERALL_INFO>(
      [&state](LoopbackGameServer& s) { reply<&HumanHandler::GC_RESOURCE_OVERALL_INFO>(s, state.overview); });
  server.on<ActivityRequests::CG_MERIT_ACTIVITY_INFO>([&state](LoopbackGameServer& s) { sendMerit(s, state); });
  server.on<ActivityRequests::CG_BEGIN_MERIT_ACTIVITY>([&state](LoopbackGameServer& s, short mode) {
    state.meritStarted.push_back(mode);
    // Mode 2 copies entry 3 into entry 6, any other mode entry 0. Entry 7 is used by the draw
    // below, so the list needs at least eight entries.
    state.merit[6] = mode == 2 ? state.merit[3] : state.merit[0];
    sendMerit(s, state);
  });
  server.on<ActivityRequests::CG_DRAW_MERIT_ACTIVITY_BONUS>([&state](LoopbackGameServer& s) {
    // Added to the total before it is cleared; a second draw in a row adds 0.
    state.meritCollected += state.merit[7];
    state.merit[7] = 0;
    sendMerit(s, state);
  });
  server.on<CdRequests::CG_KILL_CD_TIME>(
      [&state](LoopbackGameServer& s, short type, short index) { killCdTime(s, state, type, index); });
  server.on<CdRequests::CG_ADD_CD>([&state](LoopbackGameServer& s, short type, short index) {
    CdQueueInfoData* slot = findSlot(state, type, index);
    if (!slot || slot->opened) return;
    slot->opened = true;
    // Opening alone is not enough: the level-up handler passes over slots that are not idle.
    slot->idle = true;
    sendSlotUpdate(s, *slot);
  });
  server.on<PetRequests::CG_PET_LIST>([&state](LoopbackGameServer& s) { reply<&PetHandler::GC_PET_LIST>(s, state.pets); });
  server.on<PetRequests::CG_PET_TRAINING_LIST>(
      [&state](LoopbackGameServer& s) { reply<&PetHandler::GC_PET_TRAINING_LIST>(s, state.trainingValue, 0, state.training); });
}

// A type 1 slot with a job must end through finishJob, or it would go idle while its building
// never rose. Other slots, and a type 1 slot without a job, are only set idle.
void killCdTime(LoopbackGameServer& s, BuildingServerState& state, short type, short index) {
  if (type == 1) {
    for (std::size_t i = 0; i < state.jobs.size(); ++i) {
      if (state.jobs[i].slotIndex != index) continue;
      finishJob(s, state, i);
      // Leaves at once, since finishJob has just erased from the list being walked.
      return;
    }
  }
  CdQueueInfoData* slot = findSlot(state, type, index);
  if (!slot) return;
  slot->remaining = 0;
  slot->idle = true;
  sendSlotUpdate(s, *slot);
}

// One large step can end several jobs; they finish in list order, not by their end times.
void advanceBuildingClock(LoopbackGameServer& server, BuildingServerState& state, int64_t ms) {
  state.nowMs += ms;
  for (std::size_t i = 0; i < state.jobs.size();) {
    // A job due exactly now is finished. The index then stays, because the erase moves the next
    // job into its place.
    if (state.jobs[i].endMs <= state.nowMs) {
      finishJob(server, state, i);
    } else {
      ++i;
    }
  }
}

// Sends the given timer without touching any state, so a later building list does not reflect it.
void pushBuildingTime(LoopbackGameServer& server, short buildingType, int64_t timer) {
  BuildingCdInfoData time;
  time.buildingType = buildingType;
  time.timer = timer;
  reply<&BuildingHandler::GC_BUILDING_CD_UPDATE>(server, std::vector<BuildingCdInfoData>{time});
}

// Pushes the buildings, the queues and the officers unasked, as they stand in the state at the
// moment of the call.
void pushCityState(LoopbackGameServer& server, const BuildingServerState& state) {
  reply<&BuildingHandler::GC_SHOW_BUILDING_LIST>(server, state.buildings);
  reply<&CdHandler::GC_CD_QUEUE_INFO>(server, state.queues);
  reply<&PetHandler::GC_PET_LIST>(server, state.pets);
}

}  // namespace zarn::loopback
