/*
 * Saves gacha offers and draw results in CLoginModel before raising the matching event, so
 * listeners can read them there. Without a model the event is still raised.
 */
#include "net/protocol/BoxHandler.h"

#include "core/ResponderManager.h"
#include "data/CLoginModel.h"

namespace zarn {

void BoxHandler::GC_GACHA_INFO(const std::vector<GachaInfoData>& offers) {
  if (CLoginModel* model = CLoginModel::Instance()) model->saveGachaInfoDatas(offers);
  ResponderManager::dispatch<kEventGachaInfo>();
}

void BoxHandler::GC_GACHA_RESULT(const std::vector<KeyValuePairIntData>& items, const GachaInfoData& offer) {
  if (CLoginModel* model = CLoginModel::Instance()) model->saveGachaItemListDatas(items, offer);
  ResponderManager::dispatch<kEventGachaResult>();
}

}  // namespace zarn
