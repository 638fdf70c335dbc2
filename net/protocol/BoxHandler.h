// What the gacha replies do: the offers and each draw's result go to the
// login-box model, then the message id is raised.
#pragma once

#include <vector>

#include "data/BaseData.h"
#include "data/CLoginRecords.h"

namespace zarn {

class BoxHandler {
public:
  // 3952: the offers, each stamped now; 3952
  static void GC_GACHA_INFO(const std::vector<GachaInfoData>& offers);
  // 3954: the items drawn {item id, count} and the offer's new state; 3954
  static void GC_GACHA_RESULT(const std::vector<KeyValuePairIntData>& items, const GachaInfoData& offer);
};

}  // namespace zarn
