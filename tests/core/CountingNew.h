// Counts calls of the global operator new made on this thread while a
// CountAllocations lives, so a test can show a path allocates nothing;
// RecordAllocations keeps the blocks themselves, so a test can tell in
// which order objects were made and deleted.
#pragma once

#include <cstddef>

namespace zarn::test {

class CountAllocations {
public:
  CountAllocations();
  ~CountAllocations();
  CountAllocations(const CountAllocations&) = delete;
  CountAllocations& operator=(const CountAllocations&) = delete;

  std::size_t count() const;
};

class RecordAllocations {
public:
  RecordAllocations();
  ~RecordAllocations();
  RecordAllocations(const RecordAllocations&) = delete;
  RecordAllocations& operator=(const RecordAllocations&) = delete;

  // The place in order of the last block handed out that holds p, and that
  // block's start; -1 and null when none does.
  long madeAt(const void* p, const void** start = nullptr) const;
  // The place in order of the first block taken back at start, counting
  // from `from`; -1 when none was.
  long deletedAt(const void* start, std::size_t from = 0) const;
  std::size_t deletedCount() const;
};

}  // namespace zarn::test
