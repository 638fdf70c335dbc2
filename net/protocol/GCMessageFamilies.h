// The reply families in the order they register their parsers.
#pragma once

#include <cstddef>

namespace zarn {

struct GCMessageFamily {
  const char* name;
  // The family's collectObservers; null until the family exists.
  void (*collectObservers)();
};

extern const GCMessageFamily kGCMessageFamilies[];
extern const std::size_t kGCMessageFamilyCount;

}  // namespace zarn
