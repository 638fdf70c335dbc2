// What the technology family's replies do: store the list or one changed
// technology in the technology model and announce it.
#pragma once

#include <vector>

#include "data/TechRecords.h"

namespace zarn {

class TechHandler {
public:
  // 2452: the full list; raises 2452 even for an empty one.
  static void GC_TECH_LIST(const std::vector<TechInfoData>& techs);
  // 2453: one technology; raises 2453 with its type, then the upgrade
  // checks re-evaluate it.
  static void GC_TECH_UPDATE(const TechInfoData& tech);
};

}  // namespace zarn
