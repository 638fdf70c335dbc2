#include "net/protocol/PrizeHandler.h"

#include "core/ResponderManager.h"
#include "data/CommonModel.h"

namespace zarn {

void PrizeHandler::GC_USER_PRIZE_LIST(const std::vector<HumanPrizeHolderData>& prizes) {
  if (CommonModel* model = CommonModel::Instance()) model->savePrizeInfos(prizes);
  ResponderManager::dispatch(2152);
}

void PrizeHandler::GC_USER_PRIZE_GET(int prizeId) {
  if (CommonModel* model = CommonModel::Instance()) model->removePrizeInfo(prizeId);
  ResponderManager::dispatch(2154);
}

void PrizeHandler::GC_PRIZE_EXIST(short, bool) {}

}  // namespace zarn
