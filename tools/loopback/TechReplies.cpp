/*
 * Runs technology research on a clock of its own. An upgrade request raises the level at once when
 * no time is needed, or else takes an idle queue slot and records a job with its end time. Jobs
 * end through advanceTechClock when due, or early through the cooldown request; both go through
 * finish, which frees the slot and then raises the level. The army's technologies, the city's
 * queues and the job list are shared by all these steps and must stay consistent.
 */
#include "tools/loopback/TechReplies.h"

#include "data/template/EconomyTemplates.h"
#include "net/protocol/CdCGMessage.h"
#include "net/protocol/CdWire.h"
#include "net/protocol/TechCGMessage.h"
#include "net/protocol/TechWire.h"
#include "tools/loopback/Reply.h"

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

// Scans the whole table, since rows are not looked up by type and level; null means the type has
// no such level.
const TechLevelTemplate* levelRow(int type, int level) {
  const auto* rows = TechLevelTemplate::Instance();
  if (!rows) return nullptr;
  for (const auto& [id, row] : rows->getAll())
    if (row.techTypeId == type && row.level == level) return &row;
  return nullptr;
}

bool typeInTable(int type) {
  const auto* rows = TechLevelTemplate::Instance();
  if (!rows) return false;
  for (const auto& [id, row] : rows->getAll())
    if (row.techTypeId == type) return true;
  return false;
}

void addCost(std::vector<ResourceInfoData>& costs, int resId, int amount) {
  // Resources the next level does not need are left out instead of being listed with 0.
  if (amount <= 0) return;
  ResourceInfoData cost;
  cost.resId = static_cast<uint8_t>(resId);
  cost.amount = amount;
  costs.push_back(cost);
}

// The record of a technology at a level: its name and text from the row of
// that level (or of the first), the next level's costs, institute level
// and time.
TechInfoData recordAt(int type, int level) {
  TechInfoData tech;
  tech.techType = static_cast<int16_t>(type);
  tech.level = static_cast<int16_t>(level);
  tech.image = std::to_string(type);
  const TechLevelTemplate* next = levelRow(type, level + 1);
  // At level 0 there may be no row of that level, so the name comes from level 1.
  const TechLevelTemplate* shown = levelRow(type, level) ? levelRow(type, level) : next;
  if (shown) {
    tech.name = shown->techName;
    tech.text = shown->techDesc;
  }
  // At the top level the record keeps no costs and no time.
  if (!next) return tech;
  tech.needLevel = static_cast<int16_t>(next->needRcLevel);
  addCost(tech.costs, 3, next->goldCost);
  addCost(tech.costs, 4, next->foodCost);
  addCost(tech.costs, 5, next->oilCost);
  addCost(tech.costs, 6, next->ironCost);
  addCost(tech.costs, 7, next->honorCost);
  // The table holds seconds, the record milliseconds: 90 becomes 90000. Widening before
  // multiplying avoids an int overflow.
  tech.time = static_cast<int64_t>(next->needCdTime) * 1000;
  return tech;
}

// One level up (2453); nothing at the top: past the table's last row for a
// technology of the table, past the state's top for another.
void raise(LoopbackGameServer& server, SoldierServerState& army, int type) {
  TechInfoData* tech = techOf(army, type);
  if (!tech || tech->level >= army.maxTechLevel) return;
  // A table technology is rebuilt whole, since its costs and time must now describe the level
  // after the new one. One outside the table has no such rows and only counts up.
  if (typeInTable(type)) {
    if (!levelRow(type, tech->level + 1)) return;
    *tech = recordAt(type, tech->level + 1);
  } else {
    ++tech->level;
  }
  reply<&TechHandler::GC_TECH_UPDATE>(server, *tech);
}

// The job's slot idle again (852), then the level (2453).
void finish(LoopbackGameServer& server, SoldierServerState& army, BuildingServerState& city, TechServerState& state,
            std::size_t i) {
  // Copied because the erase destroys the entry, and job is still needed below.
  const TechServerState::Job job = state.jobs[i];
  state.jobs.erase(state.jobs.begin() + static_cast<std::ptrdiff_t>(i));
  if (CdQueueInfoData* slot = slotOf(city, job.slotIndex)) {
    slot->remaining = 0;
    slot->idle = true;
    reply<&CdHandler::GC_CD_QUEUE_UPDATE>(server, std::vector<CdQueueInfoData>{*slot});
  }
  raise(server, army, job.techType);
}

}  // namespace

// Builds one record per technology type in the table, keeping the level already held or starting
// at 0. Held technologies that the table does not know are dropped.
void techsFromTable(std::vector<TechInfoData>& techs) {
  const auto* rows = TechLevelTemplate::Instance();
  if (!rows) return;
  std::vector<TechInfoData> out;
  for (const auto& [id, row] : rows->getAll()) {
    bool listed = false;
    // The table has a row for each level, so a type turns up repeatedly; only its first row adds a
    // record.
    for (const TechInfoData& each : out) listed = listed || each.techType == row.techTypeId;
    if (listed) continue;
    int level = 0;
    for (const TechInfoData& held : techs)
      if (held.techType == row.techTypeId) level = held.level;
    out.push_back(recordAt(row.techTypeId, level));
  }
  // An empty table leaves the given list as it was.
  if (!out.empty()) techs = std::move(out);
}

void installTechReplies(LoopbackGameServer& server, SoldierServerState& army, BuildingServerState& city,
                        TechServerState& state) {
  server.on<TechRequests::CG_TECH_UPGRADE>([&army, &city, &state](LoopbackGameServer& s, int type) {
    TechInfoData* tech = techOf(army, type);
    if (!tech || tech->level >= army.maxTechLevel) return;
    // Checked before a slot is taken, so no job is started that would end without a level to give.
    if (typeInTable(type) && !levelRow(type, tech->level + 1)) return;
    if (tech->time <= 0) {
      raise(s, army, type);
      return;
    }
    for (CdQueueInfoData& slot : city.queues) {
      // Takes the first opened, idle technology slot; when all are busy the request gets no reply.
      if (slot.queueType != kTechQueue || !slot.opened || !slot.idle) continue;
      slot.idle = false;
      slot.remaining = static_cast<int32_t>(tech->time / 1000);
      // The slot shows seconds, the job counts milliseconds: a time of 90000 sets remaining to 90
      // and the end to nowMs + 90000.
      state.jobs.push_back({type, slot.slotIndex, state.nowMs + tech->time});
      reply<&CdHandler::GC_CD_QUEUE_UPDATE>(s, std::vector<CdQueueInfoData>{slot});
      return;
    }
  });
  server.on<CdRequests::CG_KILL_CD_TIME>([&army, &city, &state](LoopbackGameServer& s, short type, short index) {
    if (type == kTechQueue) {
      for (std::size_t i = 0; i < state.jobs.size(); ++i) {
        if (state.jobs[i].slotIndex != index) continue;
        // finish removes the job from the list being walked, so the loop must stop here.
        finish(s, army, city, state, i);
        return;
      }
    }
    // Reached for other queues and for a technology slot without a job.
    killCdTime(s, city, type, index);
  });
}

void advanceTechClock(LoopbackGameServer& server, SoldierServerState& army, BuildingServerState& city,
                      TechServerState& state, int64_t ms) {
  state.nowMs += ms;
  // i moves on only when a job stays: finish erases entry i and the next job slides into its
  // place. A large step can finish several jobs, in list order and not by end time.
  for (std::size_t i = 0; i < state.jobs.size();) {
    if (state.jobs[i].endMs <= state.nowMs) {
      finish(server, army, city, state, i);
    } else {
      ++i;
    }
  }
}

}  // namespace zarn::loopback
