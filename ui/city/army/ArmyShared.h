// Pieces the army windows share: the big popup frame with its content, the
// per-unit costs of a soldier row and their rows for a count, the colours.
#pragma once

#include <cstdarg>
#include <functional>
#include <vector>

#include "data/BuildingRecords.h"
#include "platform/Geometry.h"

namespace plat {
class Node;
}

namespace zarn {

struct SoldierTemplate;

namespace army {

const plat::Color3B kRed(255, 13, 0);
const plat::Color3B kWhite(255, 255, 255);
const plat::Color3B kGreen(0, 215, 8);

// "csd/panel/building/MainPop.csb" under the window, the content layout
// under its "node_content". False, logged with logName and the path, when a
// file or "node_content" is missing.
bool loadMainPop(plat::Node* window, const char* logName, const char* framePath, const char* contentPath,
                 plat::Node*& frame, plat::Node*& content);

struct UnitCost {
  int resId;
  int perUnit;
};
// Production costs in the order the rows show: currencies 1, 3, 6, 4, 5.
std::vector<UnitCost> makeCosts(const SoldierTemplate& row);
// One row per cost of at least 1: cost x n (times the ratio, truncated,
// when one is given); capped at the int range.
std::vector<ResourceInfoData> costRows(const std::vector<UnitCost>& costs, int n);
std::vector<ResourceInfoData> costRows(const std::vector<UnitCost>& costs, int n, float ratio);

// The soldier uuid of a 3274's arguments.
long long soldierNumUuid(va_list& args);

// "txt_queue" = "cdtype_<type>" and the queue's busy/opened counts,
// "icon_yes" whether one of its slots is idle; nothing without counters.
void updateQueueLine(plat::Node* content, short queueType);
// "btn_plus", "btn_reduce" and the slider "slider_count" (its percent).
void wireCountControls(plat::Node* content, std::function<void()> plus, std::function<void()> minus,
                       std::function<void(int)> slider);
// Confirm sound, then the soldier type tip in the panel layer; nothing
// without the row.
void showSoldierTip(int templateId);
// Confirm sound, then the time-queue list on tab 2 in the module layer.
void showProductionQueues();

}  // namespace army
}  // namespace zarn
