// Replaces the global operator new and delete of the test executable with
// malloc/free plus a counter. Every form is replaced so that what one form
// allocates another always frees in the same way.
#include "core/CountingNew.h"

#include <cstdlib>
#include <new>

namespace {

// The state is per thread, so allocations made by other threads do not disturb a test's count.
thread_local bool t_counting = false;
thread_local std::size_t t_count = 0;

// Kept in malloc'd arrays: the record must not allocate through new.
struct Record {
  static constexpr std::size_t kCapacity = 1 << 20;
  struct Block {
    const char* start;
    std::size_t size;
  };
  // Both arrays have a fixed size of 1 << 20 = 1048576 entries. They never grow, so recording
  // itself needs no further memory.
  Block* made = static_cast<Block*>(std::malloc(kCapacity * sizeof(Block)));
  const void** deleted = static_cast<const void**>(std::malloc(kCapacity * sizeof(void*)));
  std::size_t madeCount = 0;
  std::size_t deletedCount = 0;
};
thread_local Record* t_record = nullptr;

// The request is counted before malloc runs, so a failed one counts too. Size 0 becomes 1 because
// malloc(0) may return null, which operator new would take for a failure.
void* allocate(std::size_t size) {
  if (t_counting) ++t_count;
  if (size == 0) size = 1;
  void* p = std::malloc(size);
  // Once the array is full, further blocks are still handed out but no longer recorded.
  if (t_record && p && t_record->madeCount < Record::kCapacity)
    t_record->made[t_record->madeCount++] = {static_cast<const char*>(p), size};
  return p;
}

void release(void* p) {
  // The address is noted before the block is freed and later serves only for comparison.
  if (t_record && p && t_record->deletedCount < Record::kCapacity)
    t_record->deleted[t_record->deletedCount++] = p;
  std::free(p);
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
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }

namespace zarn::test {

// The count is shared by the whole thread. A second counter inside the first would reset it, and
// its destructor would end counting for both.
CountAllocations::CountAllocations() {
  t_count = 0;
  t_counting = true;
}

CountAllocations::~CountAllocations() { t_counting = false; }

std::size_t CountAllocations::count() const { return t_count; }

RecordAllocations::RecordAllocations() {
  // Built with malloc and placement new while t_record is still null, so the record does not
  // appear in its own list.
  Record* record = static_cast<Record*>(std::malloc(sizeof(Record)));
  t_record = new (record) Record();
}

RecordAllocations::~RecordAllocations() {
  Record* record = t_record;
  // Cleared first, so that allocate and release stop writing to the arrays before they are freed.
  t_record = nullptr;
  std::free(record->made);
  std::free(record->deleted);
  record->~Record();
  std::free(record);
}

long RecordAllocations::madeAt(const void* p, const void** start) const {
  const char* at = static_cast<const char*>(p);
  // Searches from the newest block back, because malloc reuses addresses. If blocks 3 and 8 both
  // covered p, the answer is 8.
  for (std::size_t i = t_record->madeCount; i-- > 0;) {
    const Record::Block& block = t_record->made[i];
    if (at >= block.start && at < block.start + block.size) {
      if (start) *start = block.start;
      return static_cast<long>(i);
    }
  }
  if (start) *start = nullptr;
  return -1;
}

// An address can be deleted more than once as it is reused. Passing an earlier deletedCount() as
// `from` skips the deletions before that point.
long RecordAllocations::deletedAt(const void* start, std::size_t from) const {
  for (std::size_t i = from; i < t_record->deletedCount; ++i)
    if (t_record->deleted[i] == start) return static_cast<long>(i);
  return -1;
}

std::size_t RecordAllocations::deletedCount() const { return t_record->deletedCount; }

}  // namespace zarn::test
