// Requests of the expedition family: its state, a reset, attacking the
// next mission with a formation, a mission's bonus and the shop.
#pragma once

#include <vector>

#include "data/ExpeditionRecords.h"

namespace zarn {

class ExpeditionCGMessage {
public:
  // 4151: the expedition window opens, and after an expedition battle.
  static void CG_EXPEDITION_INFO();
  // 4153: the reset button.
  static void CG_EXPEDITION_RESET();
  // 4155: ExpeditionModel::attack, with the mission number (current index
  // + 1) and the formation.
  static void CG_EXPEDITION_ATTACK(int mission, const std::vector<ExpeditionCrewInfoData>& crews,
                                   const std::vector<ExpeditionSoldierInfoData>& soldiers);
  // 4157: a mission's bonus box.
  static void CG_EXPEDITION_TAKE_BONUS(int mission);
  // 4159: the shop opens.
  static void CG_EXPEDITION_SHOW_SHOP();
  // 4161: a shop cell's buy button; the count is always 1.
  static void CG_EXPEDITION_SHOP_BUY(int shopItemId, int count);
};

}  // namespace zarn
