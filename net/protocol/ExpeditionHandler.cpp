/*
 * Applies parsed expedition replies: state goes into ExpeditionModel first and the event follows,
 * so a listener that reads the model finds the new values. Without a model the storing is skipped,
 * but the event is still raised.
 */
#include "net/protocol/ExpeditionHandler.h"

#include "core/ResponderManager.h"
#include "data/ExpeditionModel.h"

namespace zarn {

void ExpeditionHandler::GC_EXPEDITION_INFO(int mapLayout, int currentMission, int resetCount, int score,
                                           const std::vector<ExpeditionMissionInfoData>& missions,
                                           const std::vector<ExpeditionCrewInfoData>& crews,
                                           const std::vector<ExpeditionSoldierInfoData>& soldiers,
                                           const ExpeditionArrayInfoData& array) {
  if (ExpeditionModel* expedition = ExpeditionModel::Instance())
    expedition->saveExpeditionInfo(mapLayout, currentMission, resetCount, score, missions, crews, soldiers, array);
  ResponderManager::dispatch<kEventExpeditionInfo>();
}

// Needed although empty: the parser takes its field list from this signature, and with no
// parameters it reads nothing from the body.
void ExpeditionHandler::GC_EXPEDITION_RESET() {}

void ExpeditionHandler::GC_EXPEDITION_TAKE_BONUS(int first, int second,
                                                 std::vector<ItemBonusTemplateData>& bonuses) {
  // The rewards live in parseMessage's local tuple, which is gone once it returns, so a listener
  // must copy what it keeps.
  ResponderManager::dispatch<kEventExpeditionTakeBonus>(first, second, &bonuses);
}

void ExpeditionHandler::GC_EXPEDITION_SHOW_SHOP(int score,
                                                const std::vector<ExpeditionShopItemInfoData>& items) {
  if (ExpeditionModel* expedition = ExpeditionModel::Instance()) {
    expedition->saveShopInfo(items);
    // Comes after the items because it raises its own change event.
    expedition->updateScore(score);
  }
  ResponderManager::dispatch<kEventExpeditionShowShop>();
}

void ExpeditionHandler::GC_EXPEDITION_SHOP_BUY(int shopItemId, int first, int second, int score) {
  if (ExpeditionModel* expedition = ExpeditionModel::Instance()) {
    expedition->updateShopItem(shopItemId, first, second);
    expedition->updateScore(score);
  }
  ResponderManager::dispatch<kEventExpeditionShopBuy>(shopItemId);
}

}  // namespace zarn
