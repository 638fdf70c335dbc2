// The reply families in the order they register their parsers.
#pragma once

#include <cstddef>
#include <vector>

namespace zarn {

struct GCMessageInfo;

struct GCMessageFamily {
  const char* name;
  // The family's collectObservers and its message table; null until the
  // family exists.
  void (*collectObservers)();
  const std::vector<GCMessageInfo>& (*messages)();
};

extern const GCMessageFamily kGCMessageFamilies[];
extern const std::size_t kGCMessageFamilyCount;

// The table row of a reply id in any family, or null.
const GCMessageInfo* findGCMessageInfo(short id);

}  // namespace zarn
