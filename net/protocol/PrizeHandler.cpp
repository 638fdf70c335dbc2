/*
 * Applies the prize list and collect replies to the common model, then raises their events.
 * Without a model the update is skipped, but the event still goes out.
 */
#include "net/protocol/PrizeHandler.h"

#include "core/ResponderManager.h"
#include "data/CommonModel.h"

namespace zarn {

void PrizeHandler::GC_USER_PRIZE_LIST(const std::vector<HumanPrizeHolderData>& prizes) {
  if (CommonModel* model = CommonModel::Instance()) model->savePrizeInfos(prizes);
  ResponderManager::dispatch<kEventUserPrizeList>();
}

void PrizeHandler::GC_USER_PRIZE_GET(int prizeId) {
  if (CommonModel* model = CommonModel::Instance()) model->removePrizeInfo(prizeId);
  ResponderManager::dispatch<kEventUserPrizeGet>();
}

void PrizeHandler::GC_PRIZE_EXIST(short, bool) {}

}  // namespace zarn
