// What the time-queue family's replies do: the player's queue slots.
#pragma once

#include <vector>

#include "data/PlayerRecords.h"

namespace zarn {

class CdHandler {
public:
  static constexpr int kWorldQueueType = 4;

  // 851: replaces every slot; raises 851.
  static void GC_CD_QUEUE_INFO(const std::vector<CdQueueInfoData>& slots);
  // 852: updates the slots the model holds; raises 852, then 121001 for
  // each slot of queue type 4.
  static void GC_CD_QUEUE_UPDATE(const std::vector<CdQueueInfoData>& slots);
};

}  // namespace zarn
