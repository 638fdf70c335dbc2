// What the construct tab and its defence variant share: the three
// requirement grids in the layout's "node_list", the queue line, and the
// local checks that come before the level-up request.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "data/BuildingRecords.h"
#include "ui/city/building/BuildingRows.h"

namespace plat {
class Node;
class Ref;
}

namespace zarn::building {

// Feature-string numbers; a missing key, another kind of value or text that
// is no JSON object count as 0.
class Feature {
public:
  explicit Feature(const std::string& json);
  bool has(const char* key) const;
  double get(const char* key) const;
  // The number through the checked conversion: held to the int range.
  int getInt(const char* key) const;

private:
  struct Impl;
  std::shared_ptr<Impl> m_impl;
};

// The tab's layout under it (moved by y); null, logged with the class name,
// when it cannot be loaded.
plat::Node* loadTabLayout(plat::Node* tab, const char* path, const char* className, float y);

// The buttons of a construct tab; the speed-up only where the layout has it.
struct ConstructButtons {
  std::function<void(plat::Ref*)> upgrade, buy, queueLink, speedUp;
};
void wireConstructButtons(plat::Node* layout, const ConstructButtons& buttons);
template <typename Tab>
void wireConstructButtons(plat::Node* layout, Tab* tab) {
  wireConstructButtons(layout, {[tab](plat::Ref* s) { tab->onUpgrade(s); },
                                [tab](plat::Ref* s) { tab->onBuyQueueClick(s); },
                                [tab](plat::Ref* s) { tab->onQueueLinkClick(s); },
                                [tab](plat::Ref* s) { tab->onSpeedUpClick(s); }});
}

struct RequirementGrids {
  PreQueueGrid* queue = nullptr;
  PreBuildingGrid* pre = nullptr;
  BuildingResGrid* cost = nullptr;

  // The three grids, in this order, added to "node_list" when the layout
  // has one.
  bool create(plat::Node* layout);
  // The queue row (type 1 with the upgrade time), the prerequisites below
  // it and the costs below them.
  void fill(const BuildingInfoData& record);
};

// "txt_queue" and "icon_yes" of the building queue (nothing without counts).
void updateQueueCheck(plat::Node* layout);

// How the cost check names the help page of a missing resource.
enum class HelpPages { kConstruct, kDefence };

// The checks in order: prerequisites (yes/no dialog opening the building),
// costs (help page), the headquarters cap (toast). True when the request may
// go. owner: the window the dialog belongs to.
bool passUpgradeChecks(const BuildingInfoData& record, plat::Node* owner, HelpPages pages);
void sendLevelUp(short buildingId);

// Whether the click passes the 300 ms throttle (always while a forced
// tutorial step is shown); takes the stamp.
bool passUpgradeThrottle(unsigned long& stamp);

}  // namespace zarn::building
