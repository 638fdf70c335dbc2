// Replaces the global operator new and delete of the test executable with
// malloc/free plus a counter. Every form is replaced so that what one form
// allocates another always frees in the same way.
#include "core/CountingNew.h"

#include <cstdlib>
#include <new>

namespace {

thread_local bool t_counting = false;
thread_local std::size_t t_count = 0;

void* allocate(std::size_t size) {
  if (t_counting) ++t_count;
  if (size == 0) size = 1;
  return std::malloc(size);
}

}  // namespace

void* operator new(std::size_t size) {
  if (void* p = allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace zarn::test {

CountAllocations::CountAllocations() {
  t_count = 0;
  t_counting = true;
}

CountAllocations::~CountAllocations() { t_counting = false; }

std::size_t CountAllocations::count() const { return t_count; }

}  // namespace zarn::test
