// Small helpers the actors share: distances on the field and the look data
// of a picture, with a record's defaults when the look data has none.
#pragma once

#include <cmath>

#include "data/DataManager.h"
#include "platform/Geometry.h"

namespace zarn {

inline float squaredDistance(const plat::Vec2& a, const plat::Vec2& b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  return dx * dx + dy * dy;
}

inline float distanceOf(const plat::Vec2& a, const plat::Vec2& b) { return std::sqrt(squaredDistance(a, b)); }

inline const SWeaponEditData& editOrDefaults(const SWeaponEditData* data) {
  static const SWeaponEditData kDefaults;
  return data ? *data : kDefaults;
}

}  // namespace zarn
