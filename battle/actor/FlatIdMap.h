// Actor ids to small values in one array (open addressing, linear probing,
// at most half full): a lookup is a multiply and, mostly, one cache line,
// where a node-based map chases a bucket and a node. The registry asks
// for its actors by id several times per actor and frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zarn {

template <typename V>
class FlatIdMap {
public:
  // False (and no change) when the id is there already.
  bool insert(int64_t id, const V& value) {
    if (find(id)) return false;
    if ((m_size + 1) * 2 > m_cells.size()) grow();
    std::size_t i = home(id);
    while (m_cells[i].used) i = (i + 1) & mask();
    m_cells[i] = Cell{id, value, true};
    ++m_size;
    return true;
  }

  V* find(int64_t id) {
    if (m_cells.empty()) return nullptr;
    for (std::size_t i = home(id);; i = (i + 1) & mask()) {
      Cell& cell = m_cells[i];
      if (!cell.used) return nullptr;
      if (cell.id == id) return &cell.value;
    }
  }
  const V* find(int64_t id) const { return const_cast<FlatIdMap*>(this)->find(id); }

  bool erase(int64_t id) {
    if (m_cells.empty()) return false;
    std::size_t hole = home(id);
    while (m_cells[hole].used && m_cells[hole].id != id) hole = (hole + 1) & mask();
    if (!m_cells[hole].used) return false;
    m_cells[hole].used = false;
    --m_size;
    // Later cells of the run move back into the hole unless their home
    // lies after it: every id stays reachable from its home.
    for (std::size_t j = (hole + 1) & mask(); m_cells[j].used; j = (j + 1) & mask()) {
      const std::size_t k = home(m_cells[j].id);
      const bool stays = hole <= j ? (hole < k && k <= j) : (hole < k || k <= j);
      if (stays) continue;
      m_cells[hole] = m_cells[j];
      m_cells[j].used = false;
      hole = j;
    }
    return true;
  }

  void clear() {
    m_cells.clear();
    m_size = 0;
    m_shift = 64;
  }
  std::size_t size() const { return m_size; }

private:
  struct Cell {
    int64_t id = 0;
    V value{};
    bool used = false;
  };

  std::size_t mask() const { return m_cells.size() - 1; }
  // Fibonacci hashing: the top bits of the product spread ids that count
  // up one by one.
  std::size_t home(int64_t id) const {
    return static_cast<std::size_t>((static_cast<uint64_t>(id) * 0x9E3779B97F4A7C15ULL) >> m_shift);
  }
  void grow() {
    std::vector<Cell> old;
    old.swap(m_cells);
    const std::size_t capacity = old.empty() ? 16 : old.size() * 2;
    m_cells.assign(capacity, Cell{});
    m_shift = 64;
    for (std::size_t c = capacity; c > 1; c /= 2) --m_shift;
    m_size = 0;
    for (const Cell& cell : old)
      if (cell.used) {
        std::size_t i = home(cell.id);
        while (m_cells[i].used) i = (i + 1) & mask();
        m_cells[i] = cell;
        ++m_size;
      }
  }

  std::vector<Cell> m_cells;
  std::size_t m_size = 0;
  int m_shift = 64;
};

}  // namespace zarn
