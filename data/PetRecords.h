// Records of the player's officers (pets) as the server sends them.
#pragma once

#include <array>
#include <cstdint>

#include "data/BaseData.h"

namespace zarn {

// One officer of the player, kept by id.
struct PetData : BaseData {
  int64_t id = 0;
  int32_t templateId = 0;  // row of PetTemplate
  int16_t level = 0;
  int32_t exp = 0;
  int32_t expNeed = 0;  // experience of the next level
  int32_t value6 = 0;
  int16_t formation = 0;  // the formation the officer serves in
  bool inTraining = false;
};

// An officer with its computed values; read and dropped.
struct PetDetailData : PetData {
  std::array<double, 7> values{};
  bool flag = false;
  int32_t value17 = 0;
};

// One training slot, kept by officer id.
struct PetTrainingData : BaseData {
  int64_t id = 0;
  int32_t templateId = 0;
  int16_t level = 0;
  int32_t exp = 0;
  int32_t expNeed = 0;
  int16_t modeId = 0;     // row of TrainingModelTemplate
  int32_t remaining = 0;  // seconds, as the server sends them
  int32_t expTotal = 0;
};

}  // namespace zarn
