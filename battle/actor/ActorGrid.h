// A uniform grid over the battle field holding the cell of every registered
// actor, so that a query looks only at the cells around its point, nearest
// rings first, until the caller's horizon says nothing farther can matter.
// Positions off the grid are filed in its edge cells; every distance bound
// still holds, because clamping points into the grid never lengthens the
// distance between two of them.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/Geometry.h"

namespace zarn {

class FightActor;

class ActorGrid {
public:
  static constexpr float kCell = 64;
  static constexpr float kLeft = -1024;
  static constexpr float kBottom = -2048;
  static constexpr int kColumns = 48;
  static constexpr int kRows = 128;

  struct Entry {
    FightActor* actor = nullptr;
    int64_t id = 0;
    // Registration order: it breaks ties as the walks in order do.
    uint64_t order = 0;
    int kind = 0;
  };

  void add(FightActor* actor, int64_t id, uint64_t order, int kind);
  void remove(int64_t id);
  // Files the actor again when it left its cell.
  void moved(const FightActor* actor, int64_t id);
  void clear();

  // Calls visit(entry) for the entries of every cell whose nearest point
  // lies within horizon() of the point, ring by ring outward; horizon() is
  // asked again before each cell, so it may shrink as the caller learns.
  template <typename Visit, typename Horizon>
  void walk(const plat::Vec2& point, Visit&& visit, Horizon&& horizon) const;

private:
  struct Filed {
    int cell = 0;
    std::size_t slot = 0;
  };
  static int cellOf(const plat::Vec2& point);
  static float clampX(float x);
  static float clampY(float y);
  void file(const Entry& entry, int cell);
  void unfile(int64_t id, const Filed& filed);

  std::vector<Entry> m_cells[kColumns * kRows];
  std::unordered_map<int64_t, Filed> m_filed;
};

template <typename Visit, typename Horizon>
void ActorGrid::walk(const plat::Vec2& point, Visit&& visit, Horizon&& horizon) const {
  const float px = clampX(point.x);
  const float py = clampY(point.y);
  const int home = cellOf(point);
  const int hc = home % kColumns;
  const int hr = home / kColumns;
  const int last = kColumns > kRows ? kColumns : kRows;
  for (int ring = 0; ring <= last; ++ring) {
    // Every cell of ring k lies at least k - 1 cells away along one axis.
    if (ring > 0 && static_cast<float>(ring - 1) * kCell > horizon()) return;
    for (int r = hr - ring; r <= hr + ring; ++r) {
      if (r < 0 || r >= kRows) continue;
      // Inner rows of a ring hold only its first and last cells.
      const int step = r == hr - ring || r == hr + ring || ring == 0 ? 1 : 2 * ring;
      for (int c = hc - ring; c <= hc + ring; c += step) {
        if (c < 0 || c >= kColumns) continue;
        const float left = kLeft + static_cast<float>(c) * kCell;
        const float bottom = kBottom + static_cast<float>(r) * kCell;
        const float dx = px < left ? left - px : (px > left + kCell ? px - left - kCell : 0);
        const float dy = py < bottom ? bottom - py : (py > bottom + kCell ? py - bottom - kCell : 0);
        const float h = horizon();
        if (dx * dx + dy * dy <= h * h)
          for (const Entry& entry : m_cells[r * kColumns + c]) visit(entry);
      }
    }
  }
}

}  // namespace zarn
