// Requests of the mission family: the campaign maps, a city's enemies,
// attacks, sweeps, rewards, more attacks, and whether an item's drop
// mission is open.
#pragma once

namespace zarn {

class MissionCGMessage {
public:
  // 3151; no caller.
  static void CG_MISSION_MAP_LIST();
  // 3153: the mission window shows a map.
  static void CG_MISSION_MAP_INFO(int mapId);
  // 3155: a city's enemies.
  static void CG_MISSION_NPC_LIST(int cityId);
  // 3157: an enemy's attack button.
  static void CG_MISSION_ATTACK(int npcId);
  // 3159: a city's reward button.
  static void CG_MISSION_CITY_AWARD(int cityId);
  // 3160; no caller.
  static void CG_MISSION_MAP_AWARD(int mapId);
  // 3167: more attacks on an enemy.
  static void CG_MISSION_BUY_CHALLENGE_TIME(int npcId);
  // 3168: the sweep window's sweep button.
  static void CG_MISSION_SWEEPING(int npcId, int times);
  // 3171: the three values of the item's mission-drop row; answered by 3172.
  static void CG_MISSION_STATE(int value1, int value2, int value3);
};

}  // namespace zarn
