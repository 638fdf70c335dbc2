/*
 * Plays the server side of the world map on one WorldServerState that the handlers share by
 * reference. A request is first noted in the state's lists, then changes the scene or mine data,
 * and the answer is built from the changed data. Attacks with a battle finish later: the handler
 * leaves a callback in the battle state, and the callback takes the mine or strikes the revenge
 * row. Time moves only through advanceWorldClock, which runs the move cool-down.
 */
#include "tools/loopback/WorldReplies.h"

#include <algorithm>

#include "net/protocol/CdCGMessage.h"
#include "net/protocol/CdWire.h"
#include "net/protocol/HumanCGMessage.h"
#include "net/protocol/SceneCGMessage.h"
#include "net/protocol/SceneWire.h"
#include "net/protocol/Wire.h"
#include "tools/loopback/CityReplies.h"
#include "tools/loopback/Reply.h"

namespace zarn::loopback {
namespace {

// One page size serves the mine lists and both war rankings through pageOf.
constexpr int kPageSize = 20;
constexpr int kMoveQueue = 4;
constexpr int kPropAttackTokens = 123;

void sendWorldInfo(LoopbackGameServer& server, const SceneServerState& scene) {
  reply<&SceneHandler::GC_WORLD_INFO>(server, scene.self, scene.cities, scene.weakAlliances, scene.outputUpCities, scene.selfMines);
}

// Zero or less gives an idle slot. With 1500 ms left, (1500 + 999) / 1000 sends 2 seconds; with 1
// ms left it sends 1.
void sendCoolDown(LoopbackGameServer& server, int64_t leftMs) {
  CdQueueInfoData slot;
  slot.queueType = kMoveQueue;
  slot.slotIndex = 0;
  slot.opened = true;
  // Whole seconds, a started one counting as one.
  slot.remaining = static_cast<int32_t>(std::max<int64_t>((leftMs + 999) / 1000, 0));
  // Taken from the rounded seconds, not from leftMs, so the slot can't be idle with time
  // remaining.
  slot.idle = slot.remaining == 0;
  reply<&CdHandler::GC_CD_QUEUE_UPDATE>(server, std::vector<CdQueueInfoData>{slot});
}

// The spot, with the group that lists it.
CityMineInfoData* findMine(WorldServerState& state, const std::string& mineId, int* key = nullptr) {
  // The first spot with the id wins. The result points into the state's own vector, so callers can
  // edit the spot in place, but must not keep the pointer once that vector changes. The key is
  // written only when a spot is found.
  for (auto& [group, spots] : state.groupMines)
    for (CityMineInfoData& spot : spots)
      if (spot.mineId == mineId) {
        if (key) *key = group;
        return &spot;
      }
  return nullptr;
}

// The city and resource point of a mine group, from the world's cities.
bool placeOfGroup(const SceneServerState& scene, int key, SelfMineInfoData& out) {
  // Groups are nested in points and points in cities, hence the three loops. On false, out is left
  // as it was.
  for (const WorldCityInfoData& city : scene.cities)
    for (const CityResourcePointData& point : city.resourcePoints)
      for (const CityMineGroupData& group : point.mineGroups)
        if (group.groupId == key) {
          out.cityId = city.cityId;
          out.pointId = point.pointId;
          out.groupId = group.groupId;
          return true;
        }
  return false;
}

// The last attack won: the spot is the player's, and so is its mine.
void takeMine(LoopbackGameServer& server, WorldServerState& state) {
  if (state.mineAttacks.empty()) return;
  const WorldServerState::MineAttack& attack = state.mineAttacks.back();
  // The group comes from the list that holds the spot, not from the key the client sent, and both
  // the own-mine entry and the answer use it.
  int key = 0;
  CityMineInfoData* spot = findMine(state, attack.mineId, &key);
  if (!spot) return;
  spot->occupierId = state.playerId;
  spot->occupierName = state.playerName;
  SelfMineInfoData own;
  if (placeOfGroup(state.scene, key, own)) {
    auto& mines = state.scene.selfMines;
    // The list holds one own mine per city, so the city's earlier entry goes before the new one is
    // added. With group 31 of city 3 on the list, taking a spot of group 32 in city 3 leaves only
    // group 32.
    mines.erase(std::remove_if(mines.begin(), mines.end(),
                               [&own](const SelfMineInfoData& m) { return m.cityId == own.cityId; }),
                mines.end());
    mines.push_back(own);
  }
  // Sent even when the group is in none of the world's cities; then only the own-mine list stays
  // unchanged.
  reply<&SceneHandler::GC_ATTACK_MINE_SUCCESS>(server, key, attack.mineId);
}

// Entries page * 20 on, at most 20.
template <typename Row>
std::vector<Row> pageOf(const std::vector<Row>& all, short page) {
  // Both ends are cut to the list's size. With 45 rows, page 2 covers rows 40 to 44, and page 3
  // starts at 60, cut to 45, which gives an empty page.
  const std::size_t from = std::min(all.size(), static_cast<std::size_t>(page) * kPageSize);
  const std::size_t to = std::min(all.size(), from + kPageSize);
  return std::vector<Row>(all.begin() + from, all.begin() + to);
}

void sendMinePage(LoopbackGameServer& server, WorldServerState& state, int key, short page) {
  if (page < 0) return;
  // The index operator adds an empty list for an unknown group, so such a request is answered with
  // a total of 0.
  const std::vector<CityMineInfoData>& all = state.groupMines[key];
  // The total travels as a short, so it is capped: 40000 spots are sent as 32767 instead of
  // wrapping to a negative number.
  reply<&SceneHandler::GC_CITY_MINE_LIST>(server, key, page, static_cast<short>(std::min<std::size_t>(all.size(), 32767)), pageOf(all, page));
}

// Page is the handler method that names the answer, so one function serves both rankings. The
// total is an int here and needs no cap.
template <auto Page, typename Row>
void sendRankPage(LoopbackGameServer& server, short page, const std::vector<Row>& all) {
  if (page < 0) return;
  reply<Page>(server, page, static_cast<int>(all.size()), pageOf(all, page));
}

}  // namespace

void installWorldReplies(LoopbackGameServer& server, WorldServerState& state) {
  installSceneReplies(server, state.scene);
  // The hook already set is captured before the new one replaces it and runs first. Without this
  // chain, another family's messages before the scene would be lost.
  server.config().beforeEnterScene = [previous = server.config().beforeEnterScene,
                                      &state](LoopbackGameServer& s) {
    if (previous) previous(s);
    // Read when the hook runs, not at installation, so the flag may still be changed after
    // installWorldReplies.
    if (!state.pushMoveQueue) return;
    CdQueueInfoData slot;
    slot.queueType = kMoveQueue;
    slot.opened = true;
    slot.idle = true;
    reply<&CdHandler::GC_CD_QUEUE_INFO>(s, std::vector<CdQueueInfoData>{slot});
  };

  server.on<SceneRequests::CG_CITY_MOVE_IN>([&state](LoopbackGameServer& s, int cityId) {
    // A refused move is not noted in movedTo and leaves the city as it is.
    if (state.coolDownLeftMs > 0) {
      sendCoolDown(s, state.coolDownLeftMs);
      return;
    }
    state.movedTo.push_back(cityId);
    state.scene.self.cityId = cityId;
    reply<&SceneHandler::GC_CITY_MOVE_IN>(s);
    // Negative seconds count as no cool-down. The widening comes before the multiplication, since
    // 3000000 seconds times 1000 would overflow an int.
    state.coolDownLeftMs = static_cast<int64_t>(std::max(state.moveCoolDownSeconds, 0)) * 1000;
    if (state.coolDownLeftMs > 0) sendCoolDown(s, state.coolDownLeftMs);
    // Sent last, so that the world info already carries the new city.
    sendWorldInfo(s, state.scene);
  });
  server.on<CdRequests::CG_KILL_CD_TIME>([&state](LoopbackGameServer& s, short type, short index) {
    if (clearsMoveCoolDown(state, type, index)) sendCoolDown(s, 0);
  });

  server.on<SceneRequests::CG_CITY_MINE_LIST>(
      [&state](LoopbackGameServer& s, int key, short page) { sendMinePage(s, state, key, page); });
  server.on<SceneRequests::CG_ATTACK_MINE_SPOT>(
      [&state](LoopbackGameServer& s, bool free, int key, const std::string& mineId, int formation) {
        // Noted before anything else, because takeMine reads the newest entry of this list.
        state.mineAttacks.push_back({free, key, mineId, formation});
        // Without a battle state there is nothing to fight, and the spot changes hands at once.
        if (!state.battle) {
          takeMine(s, state);
          return;
        }
        // The callback replaces one left by an earlier attack or revenge, and is in place before
        // the battle starts.
        state.battle->afterReport = [&state](LoopbackGameServer& self) { takeMine(self, state); };
        pushBattleStart(s, *state.battle);
      });
  server.on<SceneRequests::CG_DROP_MINE_SPOT>([&state](LoopbackGameServer& s, const std::string& mineId) {
    int key = 0;
    CityMineInfoData* spot = findMine(state, mineId, &key);
    // Only a spot the player holds can be left; an unknown spot or another's gets no answer and is
    // not noted.
    if (!spot || spot->occupierId != state.playerId) return;
    state.dropped.push_back(mineId);
    spot->occupierId = 0;
    spot->occupierName.clear();
    spot->protectTime = 0;
    auto& mines = state.scene.selfMines;
    // Own-mine entries are matched by the group the spot was found in.
    mines.erase(std::remove_if(mines.begin(), mines.end(), [key](const SelfMineInfoData& m) { return m.groupId == key; }),
                mines.end());
    reply<&SceneHandler::GC_CITY_MINE_UPDATE>(s, mineId, 0);
  });

  server.on<SceneRequests::CG_REVENGE_ATTACK>([&state](LoopbackGameServer& s, long long playerId) {
    state.revenged.push_back(playerId);
    if (!state.battle) return;
    // The player id is captured by value, because the callback runs after this handler has
    // returned.
    state.battle->afterReport = [&state, playerId](LoopbackGameServer&) {
      // The result is searched as plain text, so the win must be written exactly so, with no space
      // after the colon. Without it the row and the count stay.
      if (state.battle->result.find("\"win\":1") == std::string::npos) return;
      auto& rows = state.revenge;
      const auto before = rows.size();
      rows.erase(std::remove_if(rows.begin(), rows.end(),
                                [playerId](const CityHumanData& row) { return row.playerId == playerId; }),
                 rows.end());
      // The count falls only when a row really went, and stops at 0.
      if (rows.size() != before) state.scene.self.revengeCount = std::max(state.scene.self.revengeCount - 1, 0);
    };
    pushBattleStart(s, *state.battle);
  });
  server.on<SceneRequests::CG_REVENGE_LIST>(
      [&state](LoopbackGameServer& s) { reply<&SceneHandler::GC_REVENGE_LIST>(s, static_cast<short>(0), state.revenge); });
  server.on<SceneRequests::CG_SCOUT_PLAYER>([&state](LoopbackGameServer& s, long long playerId) {
    state.scoutedPlayers.push_back(playerId);
    // The first match answers and ends the search, so a player listed in two cities is reported
    // once. An unknown player is noted but not answered.
    for (const auto& [city, players] : state.scene.cityPlayers)
      for (const CityHumanData& player : players)
        if (player.playerId == playerId) {
          reply<&SceneHandler::GC_SCOUT_PLAYER>(s, playerId, player.name, player.level, player.allianceId, player.power, player.resources,
                    state.scoutTroop, state.scoutDefenses);
          return;
        }
  });
  server.on<SceneRequests::CG_SCOUT_MINE>([&state](LoopbackGameServer& s, const std::string& mineId) {
    state.scoutedMines.push_back(mineId);
    const CityMineInfoData* spot = findMine(state, mineId);
    if (!spot) return;
    // The answer has room for one resource: the spot's first, or an empty record when it has none.
    const ResourceInfoData loot = spot->resources.empty() ? ResourceInfoData() : spot->resources.front();
    reply<&SceneHandler::GC_SCOUT_MINE>(s, mineId, spot->occupierName, spot->level, spot->allianceId, spot->power, loot, 0,
              state.scoutTroop);
  });

  server.on<SceneRequests::CG_WORLD_WAR_INFO>([&state](LoopbackGameServer& s) {
    reply<&SceneHandler::GC_WORLD_WAR_INFO>(s, std::string(), static_cast<short>(0), static_cast<short>(0), state.warSecondsLeft,
              state.warScore, state.warRank, state.warHumanBonus, state.warGuildScore, state.warGuildRank,
              state.warGuildBonus);
  });
  server.on<SceneRequests::CG_WORLD_WAR_HUMAN_RANK>(
      [&state](LoopbackGameServer& s, short page) { sendRankPage<&SceneHandler::GC_WORLD_WAR_HUMAN_RANK>(s, page, state.warHumanRanking); });
  server.on<SceneRequests::CG_WORLD_WAR_GUILD_RANK>(
      [&state](LoopbackGameServer& s, short page) { sendRankPage<&SceneHandler::GC_WORLD_WAR_GUILD_RANK>(s, page, state.warGuildRanking); });

  server.on<HumanRequests::CG_BUY_ATOKEN>([&state](LoopbackGameServer& s) {
    // At the cap the request is dropped without an answer.
    if (state.attackTokens >= state.attackTokenMax) return;
    ++state.attackTokens;
    ++state.tokensBought;
    KeyValuePairIntData tokens;
    tokens.key = kPropAttackTokens;
    // The push carries the new count, not the one token added.
    tokens.value = state.attackTokens;
    pushProperties(s, {tokens});
  });
}

bool clearsMoveCoolDown(WorldServerState& state, short queueType, short slotIndex) {
  // Only slot 0 of queue type 4 belongs to the move; for other slots the state is untouched and
  // the caller must answer. A matching kill is counted even when no cool-down was running.
  if (queueType != kMoveQueue || slotIndex != 0) return false;
  ++state.coolDownClears;
  state.coolDownLeftMs = 0;
  return true;
}

void advanceWorldClock(WorldServerState& state, int64_t ms) {
  // A negative step would lengthen the cool-down, so it is ignored. A step past the end stops at
  // 0: 5000 less 7000 gives 0. Nothing is sent from here.
  if (ms > 0) state.coolDownLeftMs = std::max<int64_t>(state.coolDownLeftMs - ms, 0);
}

}  // namespace zarn::loopback
