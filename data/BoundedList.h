// Lists that replies and pushes keep appending to stay bounded: past its
// limit a list loses its oldest entries, with one log line naming it.
#pragma once

#include <cstddef>
#include <iterator>

#include "platform/Log.h"

namespace zarn {

template <typename List>
void dropOldest(List& list, std::size_t limit, const char* name) {
  if (list.size() <= limit) return;
  const std::size_t excess = list.size() - limit;
  list.erase(list.begin(), std::next(list.begin(), static_cast<std::ptrdiff_t>(excess)));
  plat::log("[%s] more than %zu entries, the %zu oldest dropped", name, limit, excess);
}

}  // namespace zarn
