// What the officer (pet) family's replies do: the officers and their
// training slots in PetModel.
#pragma once

#include <vector>

#include "data/PetRecords.h"

namespace zarn {

class PetHandler {
public:
  // 952: replaces the officers; no event (windows read the model).
  static void GC_PET_LIST(const std::vector<PetData>& pets);
  // 953: stores the officer (a new one raises 200026 first), raises 953
  // with (id as long long, template id), then the upgrade marks follow.
  static void GC_PET_INFO(const PetData& pet);
  // 955, read and dropped
  static void GC_PET_DETAIL_INFO(const PetDetailData&);
  // 959: keeps the first value, replaces the training slots; raises 959.
  static void GC_PET_TRAINING_LIST(int value, int, const std::vector<PetTrainingData>& slots);
  // 965: a held officer's formation; raises 965 with a pointer to its id
  // (int64_t*, valid during the dispatch). An unknown officer: nothing.
  static void GC_PET_ARRAY_UPDATE(long long petId, int formation);
};

}  // namespace zarn
