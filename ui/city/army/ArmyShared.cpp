/*
 * Supplies the army windows with their frame loading, cost rows, queue line and control wiring.
 * Costs start as per-unit values from makeCosts, and both costRows forms pass them through
 * scaledRows with a different scale step. The UI helpers work on the content node that loadMainPop
 * hands back, so that call has to succeed first. Nothing is stored here between calls.
 */
#include "ui/city/army/ArmyShared.h"

#include <algorithm>
#include <cstdint>

#include "data/template/ArmyTemplates.h"
#include "platform/Log.h"
#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/LayerManager.h"
#include "core/StringUtil.h"
#include "data/PlayerModel.h"
#include "platform/Node.h"
#include "platform/Ref.h"
#include "platform/Scene.h"
#include "platform/ui/Slider.h"
#include "ui/city/building/BuildingText.h"
#include "ui/framework/ModuleManager.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn::army {

// The frame is attached before the content is tried, so after a failure there it is still a child
// of the window and frame is set while content is null.
bool loadMainPop(plat::Node* window, const char* logName, const char* framePath, const char* contentPath,
                 plat::Node*& frame, plat::Node*& content) {
  frame = DisplayUtil::LoadLayout(framePath);
  if (!frame) {
    plat::log("[%s] create csd node of %s failed!!!", logName, framePath);
    return false;
  }
  window->addChild(frame);
  plat::Node* slot = DisplayUtil::FindChildByName(frame, "node_content");
  // A frame without "node_content" takes the same failure path, and the log then names the content
  // path although the slot was what lacked.
  content = slot ? DisplayUtil::LoadLayout(contentPath) : nullptr;
  if (!content) {
    plat::log("[%s] create csd node of %s failed!!!", logName, contentPath);
    return false;
  }
  slot->addChild(content);
  return true;
}

std::vector<UnitCost> makeCosts(const SoldierTemplate& row) {
  // The order of this list is the order of the resulting rows, not the order of the resource ids.
  return {{1, row.makeneedDiamond}, {3, row.makeneedGold}, {6, row.makeneedIronmine}, {4, row.makeneedFood},
          {5, row.makeneedFueloil}};
}

namespace {
// Costs below 1 give no row, while a count of 0 still gives rows with amount 0. The product is
// taken in 64 bits and capped: 300000 per unit times 10000 is 3000000000, stored as 2147483647.
template <typename Scale>
std::vector<ResourceInfoData> scaledRows(const std::vector<UnitCost>& costs, int n, Scale scale) {
  std::vector<ResourceInfoData> rows;
  for (const UnitCost& cost : costs) {
    if (cost.perUnit < 1) continue;
    ResourceInfoData row;
    row.resId = static_cast<uint8_t>(cost.resId);
    row.amount = static_cast<int32_t>(std::min<int64_t>(scale(static_cast<int64_t>(cost.perUnit) * n), INT32_MAX));
    rows.push_back(row);
  }
  return rows;
}
}  // namespace

std::vector<ResourceInfoData> costRows(const std::vector<UnitCost>& costs, int n) {
  return scaledRows(costs, n, [](int64_t total) { return total; });
}

std::vector<ResourceInfoData> costRows(const std::vector<UnitCost>& costs, int n, float ratio) {
  return scaledRows(costs, n, [ratio](int64_t total) {
    // The fraction is cut off after the whole total is scaled, not per unit: 7 times 3 at a ratio
    // of 0.5 is 10.5 and gives 10.
    return static_cast<int64_t>(static_cast<float>(total) * ratio);
  });
}

long long soldierNumUuid(va_list& args) {
  int value = 0;
  long long uuid = 0;
  // The event carries the value before the uuid, so both are read in that order although only the
  // uuid is returned.
  readEvent<kEventSoldierNumUpdate>(args, value, uuid);
  return uuid;
}

void updateQueueLine(plat::Node* content, short queueType) {
  const PlayerModel* player = PlayerModel::Instance();
  const SCdQueueCount* counts = player ? player->getCdCountsByType(queueType) : nullptr;
  // Without counts the old text and icon stay as they were.
  if (!counts) return;
  DisplayUtil::SetTextString(content, "txt_queue",
                             LangManager::getStr(StringUtil::Format("cdtype_%d", int(queueType))) +
                                 LangManager::getFormatStr("queue_cur_max_t", int(counts->busy), int(counts->opened)));
  DisplayUtil::SetSpriteImg(content, "icon_yes", player->isCdFree(queueType) ? "icon_yes.png" : "icon_x.png");
}

void wireCountControls(plat::Node* content, std::function<void()> plus, std::function<void()> minus,
                       std::function<void(int)> slider) {
  DisplayUtil::AddClickEventListener(content, "btn_plus", [plus](plat::Ref*) { plus(); });
  DisplayUtil::AddClickEventListener(content, "btn_reduce", [minus](plat::Ref*) { minus(); });
  DisplayUtil::AddSliderEventListener(content, "slider_count",
                                      [slider](plat::Ref* sender, plat::ui::Slider::EventType) {
                                        if (auto* bar = dynamic_cast<plat::ui::Slider*>(sender))
                                          slider(bar->getPercent());
                                      });
}

void showSoldierTip(int templateId) {
  // The sound answers the click even when no row is found and no tip opens.
  AudioManager::playConfirmBtn();
  const auto* rows = SoldierTemplate::Instance();
  const SoldierTemplate* row = rows ? rows->get(templateId) : nullptr;
  ModuleManager* modules = ModuleManager::Instance();
  if (row && modules) modules->showSoldierInfoModule(row, LayerManager::PanelLayer());
}

void showProductionQueues() {
  AudioManager::playConfirmBtn();
  if (ModuleManager* modules = ModuleManager::Instance())
    modules->showQueueListModuleInLayer(2, LayerManager::ModuleLayer());
}

}  // namespace zarn::army
