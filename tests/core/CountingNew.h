// Counts calls of the global operator new made on this thread while a
// CountAllocations lives, so a test can show a path allocates nothing.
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

}  // namespace zarn::test
