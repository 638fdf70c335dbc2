// What the prize replies do: the prizes waiting to be collected live in the
// common model.
#pragma once

#include <vector>

#include "data/CommonRecords.h"

namespace zarn {

class PrizeHandler {
public:
  // 2152: the whole list; 2152
  static void GC_USER_PRIZE_LIST(const std::vector<HumanPrizeHolderData>& prizes);
  // 2154: the prize was collected; 2154, also for an id the list lacks
  static void GC_USER_PRIZE_GET(int prizeId);
  // 2155, read and dropped
  static void GC_PRIZE_EXIST(short, bool);
};

}  // namespace zarn
