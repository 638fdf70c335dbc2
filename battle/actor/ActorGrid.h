// A uniform grid over the battle field holding the cell of every registered
// actor, so that a query looks only at the cells around its point, nearest
// rows first, until the caller's horizon says nothing farther can matter.
// Every row keeps a bit per column that has actors, one set of bits per
// kind, so empty cells cost nothing and a query for one kind skips the
// cells that hold none of it. Positions off the grid are filed in its edge
// cells; every distance bound still holds, because clamping points into
// the grid never lengthens the distance between two of them. An actor's
// moves through its own setters are filed as they happen, others (the
// engine's actions between frames) by the next frame's refile().
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "battle/actor/FlatIdMap.h"
#include "platform/Geometry.h"

namespace zarn {

class FightActor;

class ActorGrid {
public:
  static constexpr float kCell = 128;
  static constexpr float kLeft = -1024;
  static constexpr float kBottom = -2048;
  static constexpr int kColumns = 24;
  static constexpr int kRows = 64;
  // Kinds 1 to kKinds - 1 are the caller's; kAnyKind asks for all.
  static constexpr int kKinds = 5;
  static constexpr int kAnyKind = 0;

  struct Entry {
    FightActor* actor = nullptr;
    int64_t id = 0;
    // Registration order: it breaks ties as the walks in order do.
    uint64_t order = 0;
    int kind = 0;
    // The actor's position and collision radius as of its last move or
    // the last refile(), read beside the cell's other entries.
    float radius = 0;
    plat::Vec2 position;
  };

  // A kind outside 1 to kKinds - 1 is filed under no kind but kAnyKind.
  void add(FightActor* actor, int64_t id, uint64_t order, int kind);
  void remove(int64_t id);
  // Takes the actor's new position, filing it again when it left its cell.
  void moved(const FightActor* actor, int64_t id);
  // Takes every actor's position and radius and files again those that
  // left their cells, however they moved.
  void refile();
  void clear();
  // A stamp that grows with every change to a cell's entries (one joined,
  // left, moved or took another radius).
  uint64_t clock() const { return m_clock; }
  // Whether no cell within one of the point's own changed after the stamp.
  bool stillSince(const plat::Vec2& point, uint64_t since) const;

  // Calls visit(entry) for the entries of every cell holding some of the
  // kind whose nearest point lies within horizon() of the point, nearest
  // rows and columns first; horizon() is asked again before each cell, so
  // it may shrink as the caller learns, but never grow. Cells of mixed
  // kinds give all their entries: the caller checks the kind. A cell gives
  // its entries in registration order; once visit returns false the rest of
  // that cell is passed over. With a
  // direction, cells that lie wholly behind the point (every actor in them
  // more than a right angle from it) are left out; a zero direction leaves
  // out none.
  template <typename Visit, typename Horizon>
  void walk(const plat::Vec2& point, int kind, const plat::Vec2& ahead, Visit&& visit, Horizon&& horizon) const;

private:
  static_assert(kColumns <= 64, "a row's columns are the bits of one word");
  struct Filed {
    int cell = 0;
    std::size_t slot = 0;
  };
  static int cellOf(const plat::Vec2& point);
  static float clampX(float x);
  static float clampY(float y);
  // The gap along one axis from a coordinate to the cell starting at low.
  static float gapTo(float at, float low) { return at < low ? low - at : (at > low + kCell ? at - low - kCell : 0); }
  void file(const Entry& entry, int cell);
  // The slots of a cell's entries from one on, after a shift.
  void reslot(int cell, std::size_t from);
  void unfile(int64_t id, const Filed& filed);
  void count(int kind, int cell, int by);
  void touch(int cell) { m_changed[cell] = ++m_clock; }
  struct Query {
    plat::Vec2 point;
    // The point clamped into the grid.
    float x = 0;
    float y = 0;
    int kind = kAnyKind;
    plat::Vec2 ahead;
    bool directed = false;
    int column = 0;
  };
  static uint64_t columnsNear(float x, float h);
  static bool behind(int row, int column, const plat::Vec2& point, const plat::Vec2& ahead);
  template <typename Visit, typename Horizon>
  bool walkRow(int row, const Query& q, Visit& visit, Horizon& horizon) const;
  template <typename Visit, typename Horizon>
  void visitCell(int row, int column, float dy, const Query& q, Visit& visit, Horizon& horizon) const;

  std::vector<Entry> m_cells[kColumns * kRows];
  // How many entries of each kind a cell holds, and per kind and row the
  // columns where that count is not zero.
  uint32_t m_counts[kKinds][kColumns * kRows] = {};
  uint64_t m_occupied[kKinds][kRows] = {};
  // The clock's value at each cell's last change.
  uint64_t m_changed[kColumns * kRows] = {};
  uint64_t m_clock = 0;
  FlatIdMap<Filed> m_filed;
  // The ids refile() found out of their cells, kept for the next sweep.
  std::vector<int64_t> m_strays;
};

inline float ActorGrid::clampX(float x) {
  if (std::isnan(x)) return kLeft;
  return std::clamp(x, kLeft, kLeft + static_cast<float>(kColumns) * kCell);
}

inline float ActorGrid::clampY(float y) {
  if (std::isnan(y)) return kBottom;
  return std::clamp(y, kBottom, kBottom + static_cast<float>(kRows) * kCell);
}

inline int ActorGrid::cellOf(const plat::Vec2& point) {
  // Clamped, the offsets are never negative: truncation floors them.
  const int c = std::min(kColumns - 1, static_cast<int>((clampX(point.x) - kLeft) / kCell));
  const int r = std::min(kRows - 1, static_cast<int>((clampY(point.y) - kBottom) / kCell));
  return r * kColumns + c;
}

// The columns of a row whose cells a disc of radius h around x may reach,
// a point wider on each side for rounding. Truncation stands for floor: it
// differs only below zero, where the low end is clamped anyway and the high
// end has no reach.
inline uint64_t ActorGrid::columnsNear(float x, float h) {
  if (!(h < static_cast<float>(kColumns) * kCell)) return ~uint64_t{0};
  const int lo = std::max(0, static_cast<int>((x - h - 1 - kLeft) / kCell));
  const int hi = std::min(kColumns - 1, static_cast<int>((x + h + 1 - kLeft) / kCell));
  if (lo > hi) return 0;
  const uint64_t upToHi = hi >= 63 ? ~uint64_t{0} : (uint64_t{1} << (hi + 1)) - 1;
  return upToHi & ~((uint64_t{1} << lo) - 1);
}

// Whether a cell off the grid's edges lies wholly behind the point: its
// corners, widened by a point's width for rounding, are all more than a
// right angle from the direction. Edge cells hold actors off the grid too,
// so they never do.
inline bool ActorGrid::behind(int row, int column, const plat::Vec2& point, const plat::Vec2& ahead) {
  if (row == 0 || row == kRows - 1 || column == 0 || column == kColumns - 1) return false;
  const float left = kLeft + static_cast<float>(column) * kCell - point.x;
  const float bottom = kBottom + static_cast<float>(row) * kCell - point.y;
  const float x = std::max(left * ahead.x, (left + kCell) * ahead.x);
  const float y = std::max(bottom * ahead.y, (bottom + kCell) * ahead.y);
  return x + y < -(std::fabs(ahead.x) + std::fabs(ahead.y));
}

inline bool ActorGrid::stillSince(const plat::Vec2& point, uint64_t since) const {
  const int home = cellOf(point);
  const int row = home / kColumns;
  const int column = home % kColumns;
  const int left = std::max(0, column - 1);
  const int right = std::min(kColumns - 1, column + 1);
  for (int r = std::max(0, row - 1); r <= std::min(kRows - 1, row + 1); ++r)
    for (int c = left; c <= right; ++c)
      if (m_changed[r * kColumns + c] > since) return false;
  return true;
}

// False once the row lies past the horizon: rows farther on that side do too.
template <typename Visit, typename Horizon>
bool ActorGrid::walkRow(int row, const Query& q, Visit& visit, Horizon& horizon) const {
  if (row < 0 || row >= kRows) return false;
  const float dy = gapTo(q.y, kBottom + static_cast<float>(row) * kCell);
  const float reach = horizon();
  if (!(dy <= reach)) return false;
  const uint64_t columns = m_occupied[q.kind][row] & columnsNear(q.x, reach);
  // The home column first, then outward by turns: the nearest are seen
  // early and shrink the horizon for the rest.
  const uint64_t fromHome = ~((uint64_t{1} << q.column) - 1);
  uint64_t right = columns & fromHome;
  uint64_t left = columns & ~fromHome;
  while (right != 0 || left != 0) {
    int c = 0;
    if (right != 0) {
      c = __builtin_ctzll(right);
      right &= right - 1;
      visitCell(row, c, dy, q, visit, horizon);
    }
    if (left != 0) {
      c = 63 - __builtin_clzll(left);
      left &= ~(uint64_t{1} << c);
      visitCell(row, c, dy, q, visit, horizon);
    }
  }
  return true;
}

template <typename Visit, typename Horizon>
[[gnu::always_inline]] inline void ActorGrid::visitCell(int row, int column, float dy, const Query& q, Visit& visit, Horizon& horizon) const {
  const float dx = gapTo(q.x, kLeft + static_cast<float>(column) * kCell);
  const float h = horizon();
  if (!(h >= 0 && dx * dx + dy * dy <= h * h)) return;
  if (q.directed && behind(row, column, q.point, q.ahead)) return;
  for (const Entry& entry : m_cells[row * kColumns + column])
    if (!visit(entry)) return;
}

template <typename Visit, typename Horizon>
void ActorGrid::walk(const plat::Vec2& point, int kind, const plat::Vec2& ahead, Visit&& visit,
                     Horizon&& horizon) const {
  if (kind < 0 || kind >= kKinds) return;
  Query q;
  q.point = point;
  q.x = clampX(point.x);
  q.y = clampY(point.y);
  q.kind = kind;
  q.ahead = ahead;
  // Far off the grid the offsets lose the precision the test relies on.
  q.directed = (ahead.x != 0 || ahead.y != 0) && q.x == point.x && q.y == point.y;
  const int home = cellOf(point);
  q.column = home % kColumns;
  if (!walkRow(home / kColumns, q, visit, horizon)) return;
  // The rows ahead first.
  const int toward = ahead.y < 0 ? -1 : 1;
  bool on = true;
  bool back = true;
  for (int k = 1; on || back; ++k) {
    if (on) on = walkRow(home / kColumns + toward * k, q, visit, horizon);
    if (back) back = walkRow(home / kColumns - toward * k, q, visit, horizon);
  }
}

}  // namespace zarn
