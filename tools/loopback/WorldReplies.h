// The world map's replies on the loopback game server, over the scene
// replies (world info, city players): moving the main city in and its
// cool-down, the mine pages of a mine group, the mine attack (a battle
// start, and after its report the spot taken and the player's own mine),
// leaving a mine, the revenge list and its attack, scouting, the world war
// and attack tokens.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/PlayerRecords.h"
#include "data/WorldRecords.h"
#include "tools/loopback/BattleReplies.h"
#include "tools/loopback/LoopbackGameServer.h"
#include "tools/loopback/SceneReplies.h"

namespace zarn::loopback {

struct WorldServerState {
  // 1151 -> 1152 and 1155 -> 1156.
  SceneServerState scene;

  // 1153: noted; 1154, the cool-down slot (852) when it lasts, then 1152
  // with the main city in the new city. While the cool-down runs (on the
  // server's clock) a move is refused: only the slot as it stands (852).
  std::vector<int> movedTo;
  int moveCoolDownSeconds = 0;
  int64_t coolDownLeftMs = 0;
  // 853 for the move queue (4): the slot goes idle (852).
  int coolDownClears = 0;
  // Before the scene is entered, the time queues (851) hold the move
  // queue's one slot, idle. Off where another family's 851 lists them.
  bool pushMoveQueue = true;

  // 1157 -> 1158 with the asked page of the mine group's spots, 20 a page.
  std::map<int, std::vector<CityMineInfoData>> groupMines;
  // 1159: noted, then 4051 when there is a battle; after its report the
  // spot is the player's (1174), and the own-mine list names it.
  BattleServerState* battle = nullptr;
  struct MineAttack {
    bool free = false;
    int key = 0;
    std::string mineId;
    int formation = 0;
  };
  std::vector<MineAttack> mineAttacks;
  // Who holds the spots taken, with the player's name.
  long long playerId = 0;
  std::string playerName;
  // 1164: noted; the spot is freed (1173) and the own mine goes.
  std::vector<std::string> dropped;

  // 1165 -> 1166. 1167 starts the battle (with one); a won revenge takes
  // its row off the list and one off the world info's count.
  std::vector<CityHumanData> revenge;
  std::vector<long long> revenged;
  // 1168 -> 1169 and 1170 -> 1171 from these.
  TroopSimpleInfoData scoutTroop;
  std::vector<DefenseSimpleInfoData> scoutDefenses;
  std::vector<long long> scoutedPlayers;
  std::vector<std::string> scoutedMines;

  // 1175 -> 1176, 1177 -> 1178, 1179 -> 1180.
  int warSecondsLeft = 0;
  int warScore = 0;
  int warRank = -1;
  std::vector<WorldWarHumanBonusData> warHumanBonus;
  int warGuildScore = 0;
  int warGuildRank = -1;
  std::vector<WorldWarGuildBonusData> warGuildBonus;
  std::vector<WorldWarHumanRankData> warHumanRanking;
  std::vector<WorldWarGuildRankData> warGuildRanking;

  // 728: one token bought (707 with the new count) while below the cap.
  int attackTokens = 0;
  int attackTokenMax = 0;
  int tokensBought = 0;
};

// The state must outlive the server's handlers.
void installWorldReplies(LoopbackGameServer& server, WorldServerState& state);

// The move cool-down runs down by ms.
void advanceWorldClock(WorldServerState& state, int64_t ms);

// True for a kill of the move queue's cool-down, which is then over: for a
// server where another family answers 853.
bool clearsMoveCoolDown(WorldServerState& state, short queueType, short slotIndex);

}  // namespace zarn::loopback
