/*
 * Registers the campaign and expedition handlers, which share one MissionServerState held by
 * reference. Lookups return pointers into that state, so a handler edits a record in place and
 * then sends it. An attack runs in two steps: the handler leaves a closure in the battle's
 * afterReport and starts the battle, and the closure later reads the battle's result and applies a
 * win. Items from rewards, sweeps and purchases go through toBag, which updates the bag and tells
 * the client. A request whose conditions fail is often left without an answer.
 */
#include "tools/loopback/MissionReplies.h"

#include <algorithm>
#include <string>

#include "net/protocol/ExpeditionCGMessage.h"
#include "net/protocol/ItemHandler.h"
#include "net/protocol/ItemWire.h"
#include "net/protocol/ExpeditionWire.h"
#include "net/protocol/MissionCGMessage.h"
#include "net/protocol/MissionWire.h"
#include "net/protocol/Wire.h"
#include "tools/loopback/Reply.h"

namespace zarn::loopback {
namespace {

// Searches the cities in turn and returns the held record itself, or null. cityId is written only
// on a match. The pointer lasts until that city's vector changes.
NpcInfoData* findNpc(MissionServerState& state, int npcId, int* cityId = nullptr) {
  for (auto& [city, npcs] : state.cityNpcs)
    for (NpcInfoData& npc : npcs)
      if (npc.npcId == npcId) {
        if (cityId) *cityId = city;
        return &npc;
      }
  return nullptr;
}

// Works like findNpc; map, when asked for, is set whenever the result is not null.
CityInfoData* findCity(MissionServerState& state, int cityId, MapInfoData** map = nullptr) {
  for (auto& [mapId, details] : state.mapDetails)
    for (CityInfoData& city : details.cities)
      if (city.cityId == cityId) {
        if (map) *map = &details;
        return &city;
      }
  return nullptr;
}

// Each reward onto the main bag's stack of its item (1251 for each stack).
void toBag(LoopbackGameServer& server, MissionServerState& state, const std::vector<ItemBonusTemplateData>& rewards) {
  // Without a bag attached the rewards are still announced by the callers but stored nowhere.
  if (!state.bag) return;
  std::vector<CommonItem>& main = state.bag->bags[1];
  for (const ItemBonusTemplateData& reward : rewards) {
    if (reward.count <= 0) continue;
    auto stack = std::find_if(main.begin(), main.end(),
                              [&reward](const CommonItem& item) { return item.templateId == reward.itemId; });
    if (stack == main.end()) {
      CommonItem item;
      item.bag = 1;
      // The uuid follows from the item id, so item 501 becomes reward-501; a later reward finds
      // that stack by templateId and adds to it.
      item.uuid = "reward-" + std::to_string(reward.itemId);
      item.templateId = reward.itemId;
      // insert may move the vector's elements, so the iterator has to be taken anew from its
      // result.
      stack = main.insert(main.end(), item);
    }
    // The sum is made as an int and capped before it is narrowed to 16 bits: 32,000 + 1,000 is
    // stored as 32,767 instead of wrapping to a negative count.
    stack->count = static_cast<int16_t>(std::min(stack->count + reward.count, 32767));
    reply<&ItemHandler::GC_ITEM_UPDATE>(server, *stack);
  }
}

void sendExpedition(LoopbackGameServer& server, const MissionServerState& state) {
  reply<&ExpeditionHandler::GC_EXPEDITION_INFO>(server, state.mapLayout, state.currentMission, state.resetCount, state.score, state.missions,
            state.crews, state.soldiers, state.array);
}

// The attacked enemy won: its record, then its city when that is passed.
void afterWin(LoopbackGameServer& server, MissionServerState& state, int npcId) {
  // Runs after the battle's report. The enemy's record goes out first, and the city's pass follows
  // only when no enemy of the city is left without stars.
  int cityId = 0;
  NpcInfoData* npc = findNpc(state, npcId, &cityId);
  if (!npc) return;
  npc->stars = 3;
  npc->passedBefore = true;
  if (npc->attemptsLeft > 0) --npc->attemptsLeft;
  reply<&MissionHandler::GC_MISSION_NPC>(server, *npc);
  const std::vector<NpcInfoData>& npcs = state.cityNpcs[cityId];
  int stars = 0;
  for (const NpcInfoData& each : npcs) {
    // One unbeaten enemy ends it here: stars 3, 3, 0 send no pass, while 3, 3, 3 go on with a
    // total of 9.
    if (each.stars == 0) return;
    stars += each.stars;
  }
  MapInfoData* map = nullptr;
  if (CityInfoData* city = findCity(state, cityId, &map)) {
    city->starsEarned = stars;
    city->rewardReady = true;
    // The next city is the next by position, not by id. Writing i + 1 < size keeps the unsigned
    // bound from wrapping on an empty list, and the last city opens nothing.
    for (std::size_t i = 0; i + 1 < map->cities.size(); ++i)
      if (map->cities[i].cityId == cityId) map->cities[i + 1].open = true;
  }
  reply<&MissionHandler::GC_MISSION_CITY_PASS>(server, 0, cityId);
}

}  // namespace

// Handlers and hooks keep a reference to state. The hook already in beforeEnterScene is copied
// into the new one and run first, so the pushes of families installed earlier still go out, ahead
// of the map list.
void installMissionReplies(LoopbackGameServer& server, MissionServerState& state) {
  // The list is there before the scene is entered, as after a login.
  server.config().beforeEnterScene = [previous = server.config().beforeEnterScene,
                                      &state](LoopbackGameServer& s) {
    if (previous) previous(s);
    reply<&MissionHandler::GC_MISSION_MAP_LIST>(s, state.maps);
  };
  server.on<MissionRequests::CG_MISSION_MAP_LIST>(
      [&state](LoopbackGameServer& s) { reply<&MissionHandler::GC_MISSION_MAP_LIST>(s, state.maps); });
  server.on<MissionRequests::CG_MISSION_MAP_INFO>([&state](LoopbackGameServer& s, int mapId) {
    auto it = state.mapDetails.find(mapId);
    if (it == state.mapDetails.end()) return;
    reply<&MissionHandler::GC_MISSION_MAP_INFO>(s, it->second);
  });
  server.on<MissionRequests::CG_MISSION_NPC_LIST>([&state](LoopbackGameServer& s, int cityId) {
    // A city that no map holds is answered with a default record carrying just the requested id.
    CityInfoData city;
    city.cityId = cityId;
    for (const auto& [mapId, map] : state.mapDetails)
      for (const CityInfoData& held : map.cities)
        if (held.cityId == cityId) city = held;
    auto it = state.cityNpcs.find(cityId);
    reply<&MissionHandler::GC_MISSION_NPC_LIST>(s, city, it == state.cityNpcs.end() ? std::vector<NpcInfoData>() : it->second);
  });
  server.on<MissionRequests::CG_MISSION_ATTACK>([&state](LoopbackGameServer& s, int npcId) {
    // Noted before the battle check, so an attack is recorded even when no battle can start.
    state.attackedNpcs.push_back(npcId);
    if (!state.battle) return;
    // The hook must be in place before the battle starts. It copies npcId, because the request is
    // over by the time the report comes, and it replaces the hook of any earlier attack.
    state.battle->afterReport = [&state, npcId](LoopbackGameServer& self) {
      // A plain text search: the result must spell "win":1 without a space to count as a win.
      if (state.battle->result.find("\"win\":1") != std::string::npos) afterWin(self, state, npcId);
    };
    pushBattleStart(s, *state.battle);
  });
  server.on<MissionRequests::CG_MISSION_CITY_AWARD>([&state](LoopbackGameServer& s, int cityId) {
    CityInfoData* city = findCity(state, cityId);
    if (!city || !city->rewardReady) return;
    // Taken down before the reply, so a repeated request finds no reward ready and gets no answer.
    city->rewardReady = false;
    state.awardedCities.push_back(cityId);
    reply<&MissionHandler::GC_MISSION_CITY_AWARD>(s, true, state.cityAward);
    toBag(s, state, state.cityAward);
  });
  server.on<MissionRequests::CG_MISSION_SWEEPING>([&state](LoopbackGameServer& s, int npcId, int times) {
    NpcInfoData* npc = findNpc(state, npcId);
    // Sweeping needs a three-star record and enough attempts: with 5 left, 6 times is ignored and
    // 3 times leaves 2.
    if (!npc || npc->stars < 3 || times < 1 || times > npc->attemptsLeft) return;
    state.sweeps.emplace_back(npcId, times);
    npc->attemptsLeft -= times;
    MissionSweepResultData result;
    for (int i = 1; i <= times; ++i) result.texts.push_back("Clear " + std::to_string(i));
    result.bonuses = state.sweepBonuses;
    reply<&MissionHandler::GC_MISSION_SWEEPING>(s, result);
    // The result lists one clear's rewards, but the bag gets them once per clear: 3 sweeps of a
    // 2-piece bonus add 6 in three updates.
    for (int i = 0; i < times; ++i) toBag(s, state, state.sweepBonuses);
    reply<&MissionHandler::GC_MISSION_NPC>(s, *npc);
  });
  server.on<MissionRequests::CG_MISSION_BUY_CHALLENGE_TIME>([&state](LoopbackGameServer& s, int npcId) {
    NpcInfoData* npc = findNpc(state, npcId);
    if (!npc) return;
    state.boughtAttempts.push_back(npcId);
    // Set to the limit rather than added, so buying with attempts left cannot go beyond it.
    npc->attemptsLeft = npc->attackLimit;
    reply<&MissionHandler::GC_MISSION_BUY_CHALLENGE_TIME>(s, true);
    reply<&MissionHandler::GC_MISSION_NPC>(s, *npc);
  });
  server.on<ExpeditionRequests::CG_EXPEDITION_INFO>([&state](LoopbackGameServer& s) { sendExpedition(s, state); });
  server.on<ExpeditionRequests::CG_EXPEDITION_RESET>([&state](LoopbackGameServer& s) {
    ++state.resets;
    reply<&ExpeditionHandler::GC_EXPEDITION_RESET>(s);
    // The request is counted and answered even with no reset left; only the state stays as it was.
    if (state.resetCount <= 0) return;
    // One reset fewer; the first mission is the one to fight again, with
    // every soldier whole.
    --state.resetCount;
    state.currentMission = 0;
    for (std::size_t i = 0; i < state.missions.size(); ++i) state.missions[i].state = i == 0 ? 2 : 0;
    for (ExpeditionSoldierInfoData& soldier : state.soldiers) soldier.strength = soldier.totalStrength;
    // The formation keeps its own soldier records, so they are restored separately from the main
    // list.
    for (ExpeditionSoldierInfoData& soldier : state.array.soldiers) soldier.strength = soldier.totalStrength;
    sendExpedition(s, state);
  });
  server.on<ExpeditionRequests::CG_EXPEDITION_TAKE_BONUS>([&state](LoopbackGameServer& s, int missionId) {
    for (ExpeditionMissionInfoData& mission : state.missions) {
      // Only a waiting box (3) can be taken. It turns to 4 before anything is credited, so asking
      // twice pays once.
      if (mission.missionId != missionId || mission.state != 3) continue;
      mission.state = 4;
      state.score += state.bonusScore;
      // The next mission is found by id + 1. The test below 2 keeps one already open or further on
      // from being set back. currentMission takes the id of the mission just passed, so passing 1
      // opens 2 and leaves currentMission at 1; after the last mission it does not move.
      for (ExpeditionMissionInfoData& next : state.missions)
        if (next.missionId == missionId + 1 && next.state < 2) {
          next.state = 2;
          state.currentMission = missionId;
        }
      reply<&ExpeditionHandler::GC_EXPEDITION_TAKE_BONUS>(s, state.bonusScore, state.bonusGold, state.bonusRewards);
      toBag(s, state, state.bonusRewards);
      return;
    }
  });
  server.on<ExpeditionRequests::CG_EXPEDITION_SHOW_SHOP>(
      [&state](LoopbackGameServer& s) { reply<&ExpeditionHandler::GC_EXPEDITION_SHOW_SHOP>(s, state.score, state.shop); });
  server.on<ExpeditionRequests::CG_EXPEDITION_SHOP_BUY>([&state](LoopbackGameServer& s, int id, int count) {
    for (ExpeditionShopItemInfoData& entry : state.shop) {
      // A remaining of 0 is sold out, while a negative one passes and is not counted down. With
      // score 100, price 40 and 2 left, a purchase leaves score 60 and 1 piece.
      if (entry.id != id || count != 1 || entry.remaining == 0 || state.score < entry.price) continue;
      if (entry.remaining > 0) --entry.remaining;
      state.score -= entry.price;
      state.bought.push_back(id);
      reply<&ExpeditionHandler::GC_EXPEDITION_SHOP_BUY>(s, id, entry.remaining, entry.limit, state.score);
      ItemBonusTemplateData item;
      item.itemId = entry.itemId;
      item.count = 1;
      toBag(s, state, {item});
      return;
    }
  });
  server.on<ExpeditionRequests::CG_EXPEDITION_ATTACK>(
      [&state](LoopbackGameServer& s, int mission, std::vector<ExpeditionCrewInfoData>& crews,
               std::vector<ExpeditionSoldierInfoData>& soldiers) {
        ++state.attacks;
        state.attackedMission = mission;
        state.attackCrews = std::move(crews);
        state.attackSoldiers = std::move(soldiers);
        if (!state.battle) return;
        state.battle->afterReport = [&state, mission](LoopbackGameServer&) {
          if (state.battle->result.find("\"win\":1") == std::string::npos) return;
          // Only a mission open to fight (2) gets its box, so winning again at a passed one (4)
          // does not bring a second.
          for (ExpeditionMissionInfoData& each : state.missions)
            if (each.missionId == mission && each.state == 2) each.state = 3;
        };
        pushBattleStart(s, *state.battle);
      });
}

}  // namespace zarn::loopback
