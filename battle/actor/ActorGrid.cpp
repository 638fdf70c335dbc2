/*
 * Files actors by the cell of their position and keeps several views in step: the entry list of
 * each cell, the cell and slot of each id, the counts per kind and the occupancy bits per row.
 * Single entries come and go through file and unfile, which add, remove, moved and refile build
 * on. moved follows one actor to its new position, while refile goes over all filed actors and
 * also picks up changed radii.
 */
#include "battle/actor/ActorGrid.h"

#include <algorithm>
#include <cmath>

#include "battle/actor/FightActor.h"

namespace zarn {

void ActorGrid::count(int kind, int cell, int by) {
  uint32_t& n = m_counts[kind][cell];
  n = static_cast<uint32_t>(static_cast<int64_t>(n) + by);
  const uint64_t bit = uint64_t{1} << (cell % kColumns);
  uint64_t& row = m_occupied[kind][cell / kColumns];
  // The bit is set exactly while the count is above zero: going from 2 to 1 keeps it, from 1 to 0
  // clears it. refile skips cells whose bit is clear.
  row = n != 0 ? row | bit : row & ~bit;
}

void ActorGrid::reslot(int cell, std::size_t from) {
  const std::vector<Entry>& list = m_cells[cell];
  for (std::size_t i = from; i < list.size(); ++i)
    if (Filed* known = m_filed.find(list[i].id)) known->slot = i;
}

// A cell's entries stay in registration order: the newly registered go at
// the end, a mover among the others by its order.
void ActorGrid::file(const Entry& entry, int cell) {
  std::vector<Entry>& list = m_cells[cell];
  // With orders 3, 5 and 9 in the cell, order 7 lands in slot 2, and reslot then renumbers the
  // entry with 9 to slot 3.
  const auto at = std::upper_bound(list.begin(), list.end(), entry.order,
                                   [](uint64_t order, const Entry& e) { return order < e.order; });
  const Filed filed{cell, static_cast<std::size_t>(at - list.begin())};
  if (Filed* known = m_filed.find(entry.id))
    *known = filed;
  else
    m_filed.insert(entry.id, filed);
  list.insert(at, entry);
  touch(cell);
  reslot(cell, filed.slot + 1);
  count(kAnyKind, cell, 1);
  if (entry.kind > kAnyKind && entry.kind < kKinds) count(entry.kind, cell, 1);
}

void ActorGrid::unfile(int64_t id, const Filed& filed) {
  std::vector<Entry>& list = m_cells[filed.cell];
  const int kind = list[filed.slot].kind;
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(filed.slot));
  touch(filed.cell);
  reslot(filed.cell, filed.slot);
  m_filed.erase(id);
  count(kAnyKind, filed.cell, -1);
  if (kind > kAnyKind && kind < kKinds) count(kind, filed.cell, -1);
}

void ActorGrid::add(FightActor* actor, int64_t id, uint64_t order, int kind) {
  if (m_filed.find(id)) return;
  file(Entry{actor, id, order, kind, actor->getCollisionRadius(), actor->getPosition()}, cellOf(actor->getPosition()));
}

void ActorGrid::remove(int64_t id) {
  if (const Filed* filed = m_filed.find(id)) unfile(id, *filed);
}

void ActorGrid::moved(const FightActor* actor, int64_t id) {
  const Filed* known = m_filed.find(id);
  if (!known) return;
  const Filed filed = *known;
  Entry& entry = m_cells[filed.cell][filed.slot];
  if (entry.actor != actor) return;
  const plat::Vec2 position = actor->getPosition();
  if (position.x == entry.position.x && position.y == entry.position.y) return;
  entry.position = position;
  const int cell = cellOf(entry.position);
  if (cell == filed.cell) {
    touch(cell);
    return;
  }
  // The reference points into the list that unfile erases from, so the entry is copied before the
  // move.
  const Entry copy = entry;
  unfile(id, filed);
  file(copy, cell);
}

void ActorGrid::refile() {
  m_strays.clear();
  for (int row = 0; row < kRows; ++row)
    for (uint64_t columns = m_occupied[kAnyKind][row]; columns != 0; columns &= columns - 1) {
      // Takes the lowest occupied column: bits 1010 give column 1, then the loop clears that bit
      // and the next pass gives column 3.
      const int cell = row * kColumns + __builtin_ctzll(columns);
      for (Entry& entry : m_cells[cell]) {
        const plat::Vec2 position = entry.actor->getPosition();
        const float radius = entry.actor->getCollisionRadius();
        if (position.x == entry.position.x && position.y == entry.position.y && radius == entry.radius) continue;
        entry.position = position;
        entry.radius = radius;
        touch(cell);
        // Only noted here, since refiling now would change the list being walked.
        if (cellOf(entry.position) != cell) m_strays.push_back(entry.id);
      }
    }
  for (int64_t id : m_strays) {
    // Looked up afresh, because each refiled stray shifts the slots behind it.
    const Filed* known = m_filed.find(id);
    if (!known) continue;
    const Filed filed = *known;
    const Entry entry = m_cells[filed.cell][filed.slot];
    unfile(id, filed);
    file(entry, cellOf(entry.position));
  }
}

// The lists, counts, bits and id records are emptied together; an id left in m_filed would make
// add ignore that actor.
void ActorGrid::clear() {
  for (std::vector<Entry>& list : m_cells) list.clear();
  for (auto& counts : m_counts) std::fill(std::begin(counts), std::end(counts), 0);
  for (auto& rows : m_occupied) std::fill(std::begin(rows), std::end(rows), 0);
  // Stamps stay: a change after the clear must still be newer than them.
  for (uint64_t& changed : m_changed) changed = ++m_clock;
  m_filed.clear();
}

}  // namespace zarn
