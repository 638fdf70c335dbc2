/*
 * Gives the construct tab and its defence variant their common parts. Feature turns a building's
 * JSON text into numbers that fall back to 0, and the layout helpers load a tab, wire its buttons
 * and stack the three requirement grids. An upgrade click is meant to pass passUpgradeThrottle,
 * then passUpgradeChecks, before sendLevelUp sends the request. The checks read the building and
 * player models and stop at the first unmet condition, showing the player why.
 */
#include "ui/city/building/JianZaoShared.h"

#include <rapidjson/document.h>

#include <cmath>

#include "core/CheckedNumber.h"
#include "core/LayerManager.h"
#include "core/StringUtil.h"
#include "core/TimeUtil.h"
#include "data/BuildingModel.h"
#include "data/PlayerModel.h"
#include "net/protocol/BuildingCGMessage.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "ui/city/building/BuildingText.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/framework/TipsPopupNotice.h"
#include "ui/shell/GuideManager.h"

namespace zarn::building {

struct Feature::Impl {
  rapidjson::Document doc;
};

Feature::Feature(const std::string& json) : m_impl(std::make_shared<Impl>()) {
  // Empty or over-long text is left unparsed, so every key then reads as missing and every number
  // as 0.
  if (json.empty() || json.size() > BuildingModel::kMaxFeatureLength) return;
  plat::parseJsonObject(m_impl->doc, json, "BuildingTabJianZao", "feature string");
}

bool Feature::has(const char* key) const {
  const rapidjson::Document& doc = m_impl->doc;
  // A document that was never filled is a JSON null, and rapidjson allows FindMember on objects
  // only.
  if (!doc.IsObject()) return false;
  auto it = doc.FindMember(key);
  return it != doc.MemberEnd() && it->value.IsNumber();
}

double Feature::get(const char* key) const {
  // The lookup below asserts on a missing key, so has() must come first.
  if (!has(key)) return 0;
  const double value = m_impl->doc[key].GetDouble();
  // A non-finite value would spoil later arithmetic and the conversion in getInt, so it counts as
  // 0 as well.
  return std::isfinite(value) ? value : 0;
}

int Feature::getInt(const char* key) const { return checkedInt<int>(get(key)); }

plat::Node* loadTabLayout(plat::Node* tab, const char* path, const char* className, float y) {
  plat::Node* node = DisplayUtil::LoadLayout(path);
  if (!node) {
    plat::log("[%s] create csd node of %s failed!!!", className, path);
    return nullptr;
  }
  node->setPosition(0, y);
  tab->addChild(node);
  return node;
}

void wireConstructButtons(plat::Node* layout, const ConstructButtons& buttons) {
  DisplayUtil::AddClickEventListener(layout, "btn_upgrade", buttons.upgrade);
  DisplayUtil::AddClickEventListener(layout, "btn_buy", buttons.buy);
  DisplayUtil::AddClickEventListener(layout, "txt_queue", buttons.queueLink);
  if (DisplayUtil::FindChildByName(layout, "node_func.btn_speedup"))
    DisplayUtil::AddClickEventListener(layout, "node_func.btn_speedup", buttons.speedUp);
}

bool RequirementGrids::create(plat::Node* layout) {
  queue = makeListGrid<PreQueueGrid>();
  pre = makeListGrid<PreBuildingGrid>();
  cost = makeListGrid<BuildingResGrid>();
  if (!queue || !pre || !cost) return false;
  plat::Node* list = DisplayUtil::FindChildByName(layout, "node_list");
  if (list) {
    list->addChild(queue);
    list->addChild(pre);
    list->addChild(cost);
  }
  return true;
}

void RequirementGrids::fill(const BuildingInfoData& record) {
  PreQueueData row;
  row.type = 1;
  row.time = record.timer;
  queue->setDatas({row});
  pre->setDatas(record.preBuildings);
  // Positions depend on content heights, so each grid is placed only after the one above it has
  // its rows. With a queue row 40 high and prerequisites 100 high, this grid sits at -40 and the
  // costs at -140.
  pre->setPosition(0, -queue->m_contentHeight);
  cost->setDatas(record.costs);
  cost->setPosition(0, pre->getPositionY() - pre->m_contentHeight);
}

void updateQueueCheck(plat::Node* layout) {
  const PlayerModel* player = PlayerModel::Instance();
  const SCdQueueCount* counts = player ? player->getCdCountsByType(1) : nullptr;
  // Without counts, the text and the icon keep what they last showed.
  if (!counts) return;
  DisplayUtil::SetTextString(layout, "txt_queue",
                             LangManager::getStr("cdtype_1") + LangManager::getFormatStr("queue_cur_max_t", int(counts->busy), int(counts->opened)));
  DisplayUtil::SetImg(layout, "icon_yes", player->isCdFree(1) ? "icon_yes.png" : "icon_x.png");
}

bool passUpgradeThrottle(unsigned long& stamp) {
  const GuideManager* guide = GuideManager::Instance();
  const bool guided = guide && guide->getNGuideModule();
  // CheckCd stands first so that it runs on every click. With the operands swapped, a guided click
  // would short-circuit past it and leave the stamp untouched.
  return TimeUtil::CheckCd(stamp, 300) || guided;
}

bool passUpgradeChecks(const BuildingInfoData& record, plat::Node* owner, HelpPages pages) {
  const BuildingModel* buildings = BuildingModel::Instance();
  for (const PreBuildingInfoData& pre : record.preBuildings) {
    const BuildingInfoData* needed = buildings ? buildings->getBuildingData(pre.buildingType) : nullptr;
    if (!needed) {
      // Its row stays empty too; the server has the last word.
      plat::log("[BuildingTabJianZao] no record of prerequisite building %d", int(pre.buildingType));
      continue;
    }
    // Reaching the asked level is enough: for level 5, a building at 5 passes and one at 4 opens
    // the dialog. Only the first unmet prerequisite is asked about.
    if (needed->level >= pre.level) continue;
    ModuleManager* modules = ModuleManager::Instance();
    if (!modules) return false;
    // The dialog answers later, so its callback keeps a copy of the id instead of a pointer into
    // the model, and looks the module manager up again when confirmed.
    const short neededId = needed->buildingType;
    const std::string title = LangManager::getStr("tip_title");
    modules->showTipAskModule(
        owner, title, LangManager::getFormatStr("jianzao_prebuilding_level_ask_tip", needed->name), title, LangManager::getStr("confirm"),
        LangManager::getStr("cancel"),
        [neededId] {
          if (ModuleManager* windows = ModuleManager::Instance())
            windows->showBuildingModule(neededId, LayerManager::ModuleLayer());
        },
        [] {});
    return false;
  }
  const PlayerModel* player = PlayerModel::Instance();
  if (player) {
    const std::size_t held = player->getHuman().resources.size();
    for (const ResourceInfoData& cost : record.costs) {
      // Holding exactly the cost is enough: 500 held pays 500 but not 501. Ids beyond the player's
      // resource list are skipped, so they never block the upgrade.
      if (cost.resId >= held || cost.amount <= player->getResource(cost.resId)) continue;
      // Page 7 is the fallback. The two exceptions below belong to different HelpPages values, so
      // they can't both apply to one call.
      int page = 7;
      if (pages == HelpPages::kConstruct && record.buildingType == BuildingModel::kHeadquarters && cost.resId == 10)
        page = 1;
      if (pages == HelpPages::kDefence && cost.resId == 7) page = 4;
      // The upgrade is refused even when there is no guide manager to show the page.
      if (GuideManager* guide = GuideManager::Instance()) guide->showSpGuide(page);
      return false;
    }
  }
  const BuildingInfoData* hq = buildings ? buildings->getBuildingData(BuildingModel::kHeadquarters) : nullptr;
  // The headquarters is exempt because it would be compared with its own level and could never be
  // upgraded. Another building at level 5 is refused while the headquarters is at 5.
  if (hq && record.buildingType != BuildingModel::kHeadquarters && record.level == hq->level) {
    TipsPopupNotice::ShowNotice(LangManager::getStr("jianzao_prebuilding_cmdmax_ask_tip"));
    return false;
  }
  return true;
}

// Checks nothing itself, so callers run the throttle and the checks first.
void sendLevelUp(short buildingId) { BuildingCGMessage::CG_LEVELUP_BUILDING(buildingId); }

}  // namespace zarn::building
