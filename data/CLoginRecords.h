// Records of the continuous-login boxes and the gacha draws.
#pragma once

#include <cstdint>

#include "data/BaseData.h"

namespace zarn {

// One login box.
struct CLoginBoxData : BaseData {
  int32_t slot = 0;
  int32_t itemId = 0;
  int16_t count = 0;
};

// One gacha offer. The two keys identify it and go back with a draw; the
// rest is its draw state.
struct GachaInfoData : BaseData {
  int32_t key1 = 0;  // 1 soldier, 2 officer
  int32_t key2 = 0;  // 1 free single, 2 paid single, other ten-fold
  int32_t showcaseItemId = 0;
  int32_t showcaseCount = 0;
  bool cardFlag = false;
  int32_t price = 0;
  int32_t firstDrawMark = 0;
  int32_t freeSeconds = 0;  // below 1: the draw is free now
};

}  // namespace zarn
