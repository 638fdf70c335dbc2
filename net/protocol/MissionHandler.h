// What the mission family's replies do: the map list, a map's details and
// a city's enemies go to the mission model; single enemies, sweep results,
// rewards, city passes and drop-mission checks are told to the windows.
#pragma once

#include <vector>

#include "data/MissionRecords.h"

namespace zarn {

class MissionHandler {
public:
  // 3152: stores the list; raises 3152.
  static void GC_MISSION_MAP_LIST(const std::vector<MapSimpleInfoData>& maps);
  // 3154: stores the map; raises 3154 with the map id.
  static void GC_MISSION_MAP_INFO(const MapInfoData& map);
  // 3156: stores the city and its enemies and raises 3156 with the city id;
  // an empty list is dropped, city and all.
  static void GC_MISSION_NPC_LIST(const CityInfoData& city, const std::vector<NpcInfoData>& npcs);
  // 3163: overwrites the enemy wherever it is held; raises 3163 with an
  // NpcInfoData*, valid during the dispatch only, held or not.
  static void GC_MISSION_NPC(NpcInfoData& npc);
  // 3158, read and dropped
  static void GC_MISSION_ATTACKEND(int, bool, const std::vector<ItemBonusTemplateData>&);
  // 3169: raises 3169 with a MissionSweepResultData*, valid during the
  // dispatch only.
  static void GC_MISSION_SWEEPING(MissionSweepResultData& result);
  // 3164: raises 3164 whatever the flag says.
  static void GC_MISSION_CITY_AWARD(bool, const std::vector<ItemBonusTemplateData>&);
  // 3162, read and dropped
  static void GC_MISSION_MAP_AWARD(bool, const std::vector<ItemBonusTemplateData>&);
  // 3166, read and dropped
  static void GC_MISSION_BUY_CHALLENGE_TIME(bool);
  // 3170: raises 3170 with the city id.
  static void GC_MISSION_CITY_PASS(int, int cityId);
  // 3172: raises 3172 with both flags for the item tip that asked.
  static void GC_MISSION_STATE(bool first, bool second);
};

}  // namespace zarn
