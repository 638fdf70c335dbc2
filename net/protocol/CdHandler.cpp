/*
 * Stores incoming queue slots in PlayerModel before raising events, so listeners that read the
 * model find the new state. Without a model the events still go out.
 */
#include "net/protocol/CdHandler.h"

#include "core/ResponderManager.h"
#include "data/PlayerModel.h"

namespace zarn {

void CdHandler::GC_CD_QUEUE_INFO(const std::vector<CdQueueInfoData>& slots) {
  if (PlayerModel* player = PlayerModel::Instance()) player->saveCdDatas(slots);
  ResponderManager::dispatch<kEventCdQueueInfo>();
}

void CdHandler::GC_CD_QUEUE_UPDATE(const std::vector<CdQueueInfoData>& slots) {
  if (PlayerModel* player = PlayerModel::Instance()) player->updateCdDatas(slots);
  ResponderManager::dispatch<kEventCdQueueUpdate>();
  // Two slots of type 4 in one update raise the event twice; an update without any raises none.
  for (const CdQueueInfoData& slot : slots)
    if (slot.queueType == kWorldQueueType) ResponderManager::dispatch<kEventWorldQueueChanged>();
}

}  // namespace zarn
