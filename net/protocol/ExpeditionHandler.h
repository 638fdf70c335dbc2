// What the expedition family's replies do: the state and the shop go to the
// expedition model (the score with its change event); a mission's bonus is
// told to the expedition window.
#pragma once

#include <vector>

#include "data/ExpeditionRecords.h"
#include "data/MissionRecords.h"

namespace zarn {

class ExpeditionHandler {
public:
  // 4152: stores the state; raises 4152.
  static void GC_EXPEDITION_INFO(int mapLayout, int currentMission, int resetCount, int score,
                                 const std::vector<ExpeditionMissionInfoData>& missions,
                                 const std::vector<ExpeditionCrewInfoData>& crews,
                                 const std::vector<ExpeditionSoldierInfoData>& soldiers,
                                 const ExpeditionArrayInfoData& array);
  // 4154, read and dropped
  static void GC_EXPEDITION_RESET();
  // 4158: raises 4158 with both ints and a pointer to the rewards, valid
  // during the dispatch only.
  static void GC_EXPEDITION_TAKE_BONUS(int first, int second, std::vector<ItemBonusTemplateData>& bonuses);
  // 4160: stores the shop, then the score; raises 4160.
  static void GC_EXPEDITION_SHOW_SHOP(int score, const std::vector<ExpeditionShopItemInfoData>& items);
  // 4162: the bought item's state and the score; raises 4162 with the id.
  static void GC_EXPEDITION_SHOP_BUY(int shopItemId, int first, int second, int score);
};

}  // namespace zarn
