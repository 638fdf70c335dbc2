// The chosen count and its maximum shared by the army's count windows
// (production, recycling, repair, disband): plus and minus step by one and
// the redraw clamps; the slider maps a percent of the maximum.
#pragma once

#include <algorithm>
#include <cstdint>

namespace zarn::army {

struct CountChooser {
  int chosen = 0;
  int maximum = 0;

  void clamp() { chosen = std::max(0, std::min(chosen, maximum)); }
  // The cost multiplier: the chosen count, at least 1.
  int multiplier() const { return std::max(chosen, 1); }
  // A maximum of 0 shows a full slider.
  int sliderPercent() const {
    return maximum > 0 ? static_cast<int>(chosen * 100.0 / maximum) : 100;
  }
  void setFromSlider(int percent) {
    chosen = static_cast<int>(static_cast<float>(static_cast<int64_t>(maximum) * percent) / 100);
  }
};

inline int clampToInt(int64_t value) {
  return static_cast<int>(std::max<int64_t>(INT32_MIN, std::min<int64_t>(value, INT32_MAX)));
}

// Units of a population a free room holds; a population of 0 or below never
// divides and holds none.
inline int unitsForRoom(int64_t room, int population) {
  if (population <= 0 || room <= 0) return 0;
  return static_cast<int>(std::min<int64_t>(room / population, INT32_MAX));
}

}  // namespace zarn::army
