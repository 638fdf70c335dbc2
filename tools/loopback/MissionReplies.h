// The campaign's replies on the loopback game server: the mission map list
// (also pushed before the scene is entered), a map's details, a city's
// enemies, the attack (a battle start, and after its report the enemy's
// new record and, for a city's last enemy, the city passed), city rewards,
// sweeps, bought attempts, and the expedition: its state, an attack (a
// battle start, and after a won report the mission's bonus box), the box,
// the shop; what a reward or a purchase brings lands in the bag.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "data/ExpeditionRecords.h"
#include "data/MissionRecords.h"
#include "tools/loopback/BattleReplies.h"
#include "tools/loopback/ItemReplies.h"
#include "tools/loopback/LoopbackGameServer.h"

namespace zarn::loopback {

struct MissionServerState {
  // 3151 -> 3152.
  std::vector<MapSimpleInfoData> maps;
  // 3153 -> 3154 for a map held here; other ids get no answer.
  std::map<int, MapInfoData> mapDetails;
  // 3155 -> 3156 with the city and its enemies (an empty list for a city
  // not held here).
  std::map<int, std::vector<NpcInfoData>> cityNpcs;

  // 3157: noted, then 4051 with the battle's texts when there is a battle.
  // After the battle's report a won enemy has 3 stars, one attempt less
  // and is passed (3163); a city whose enemies all have stars is passed
  // (3170), its stars are its enemies', its reward waits and the next city
  // of its map opens.
  BattleServerState* battle = nullptr;
  // Where the rewards and purchases of items go (the main bag).
  ItemServerState* bag = nullptr;
  std::vector<int> attackedNpcs;
  // 3159 -> 3164 with these rewards, which go to the bag; the city's reward
  // is then taken.
  std::vector<ItemBonusTemplateData> cityAward;
  std::vector<int> awardedCities;
  // 3168 -> 3169: a line per clear and the rewards (each clear's to the
  // bag); the attempts go down.
  std::vector<ItemBonusTemplateData> sweepBonuses;
  std::vector<std::pair<int, int>> sweeps;
  // 3167 -> 3166 and 3163 with the attempts back at the limit.
  std::vector<int> boughtAttempts;

  // 4151 -> 4152.
  int mapLayout = 0;
  int currentMission = 0;
  int resetCount = 0;
  int score = 0;
  std::vector<ExpeditionMissionInfoData> missions;
  std::vector<ExpeditionCrewInfoData> crews;
  std::vector<ExpeditionSoldierInfoData> soldiers;
  ExpeditionArrayInfoData array;

  // 4153 -> 4154; resets counts them. With a reset left, one fewer, the
  // first mission to fight again, the soldiers whole, and 4152.
  int resets = 0;
  // 4157 (a box's mission id) -> 4158 with the score gained, the gold and
  // the rewards (to the bag), when that mission's box waits (state 3; then
  // passed, and the next mission is the one to fight).
  int bonusScore = 0;
  int bonusGold = 0;
  std::vector<ItemBonusTemplateData> bonusRewards;
  // 4159 -> 4160 with the score and the entries; 4161 buys one piece of an
  // entry with stock left and score enough -> 4162, the item to the bag.
  std::vector<ExpeditionShopItemInfoData> shop;
  std::vector<int> bought;

  // 4155 as read; attacks counts them. With a battle, 4051; a won report
  // leaves the attacked mission's box waiting (state 3).
  int attacks = 0;
  int attackedMission = 0;
  std::vector<ExpeditionCrewInfoData> attackCrews;
  std::vector<ExpeditionSoldierInfoData> attackSoldiers;
};

// The state must outlive the server's handlers.
void installMissionReplies(LoopbackGameServer& server, MissionServerState& state);

}  // namespace zarn::loopback
