/*
 * Builds a building's construct tab and keeps it in step with the model. init picks the layout by
 * building id, registers for events and paints once; later events that concern the tab lead back
 * to updateView or updateQueueCheck. updateView looks the record up afresh and branches: ids 10
 * and 11 get the population lines, ids 15 to 26 the output and boost lines, other ids just the
 * common part. The boost countdown runs locally, once a second in updateCustom, and updateResView
 * sets it again from the clock at each view update.
 */
#include "ui/city/building/BuildingTabJianZao.h"

#include <cstdarg>

#include "core/AudioManager.h"
#include "core/CheckedNumber.h"
#include "core/Events.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "core/Time.h"
#include "core/TimeUtil.h"
#include "data/BuildingModel.h"
#include "data/PlayerModel.h"
#include "net/protocol/BuildingCGMessage.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/Scheduler.h"
#include "ui/city/building/BuildingText.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"

namespace zarn {

namespace {

// Property bits of resources 3, 4, 5, 6, 7 and 10.
constexpr int kCostMask = 0x813C00;
const plat::Color3B kGreen(0, 215, 8);
const plat::Color3B kWhite(255, 255, 255);
const char* const kBoostNodes[] = {"node_func.btn_speedup", "node_func.icon_item", "node_func.bg",
                                   "node_func.txt_cost"};

const BuildingInfoData* recordOf(short buildingId) {
  const BuildingModel* buildings = BuildingModel::Instance();
  return buildings ? buildings->getBuildingData(buildingId) : nullptr;
}

}  // namespace

// After a failed init the tab is deleted here and null returned. On success it is autoreleased, so
// the caller has to attach or retain it before the pool drains.
BuildingTabJianZao* BuildingTabJianZao::create(short buildingId) {
  auto* tab = new BuildingTabJianZao(buildingId);
  if (!tab->init()) {
    delete tab;
    return nullptr;
  }
  tab->autorelease();
  return tab;
}

BuildingTabJianZao::~BuildingTabJianZao() { ResponderManager::remove(this); }

// Fails when the layout or the requirement grids cannot be made. A missing building record does
// not fail it: updateView then leaves the layout's own texts in place.
bool BuildingTabJianZao::init() {
  if (!plat::Layer::init()) return false;
  const char* path = CSDJianzao;
  if (m_buildingId == 10 || m_buildingId == 11) {
    path = CSDJianzaoWeixiuchang;
  } else if (m_buildingId >= 15 && m_buildingId <= 26) {
    path = CSDJianzaoRes;
  }
  m_pNode = building::loadTabLayout(this, path, "BuildingTabJianZao", -1136);
  if (!m_pNode || !m_grids.create(m_pNode)) return false;
  building::wireConstructButtons(m_pNode, this);
  // Registered once the layout and the grids exist, because the event handlers write to both.
  ResponderManager::add(this);
  updateView();
  updateQueueCheck();
  return true;
}

void BuildingTabJianZao::updateView() {
  const BuildingInfoData* record = recordOf(m_buildingId);
  if (!record) return;
  DisplayUtil::SetTextString(m_pNode, "txt_title", record->name);
  DisplayUtil::SetTextString(m_pNode, "txt_desc", record->text6);
  m_grids.fill(*record);
  DisplayUtil::SetButtonState(m_pNode, "btn_upgrade", true, false, 0.1f);
  const short id = m_buildingId;
  // Ids 10 and 11 end here. The kind passed on, 1 or 2, selects which set of population texts is
  // used.
  if (id == 10 || id == 11) {
    updatePopulationView(record->featureStr, id == 10 ? 1 : 2);
    return;
  }
  const char* icon = id >= 15 && id <= 17   ? "icon_res_gold.png"
                     : id >= 18 && id <= 20 ? "icon_res_iron.png"
                     : id >= 21 && id <= 23 ? "icon_res_oil.png"
                     : id >= 24 && id <= 26 ? "icon_res_food.png"
                                            : nullptr;
  // Ids without a resource icon have no output to show, and no boost is scheduled for them.
  if (!icon) return;
  DisplayUtil::SetSpriteImg(m_pNode, "icon_res", icon);
  // The record may be replaced while the countdown runs: work on a copy.
  const BuildingInfoData copy = *record;
  updateResView(copy);
}

void BuildingTabJianZao::updateQueueCheck() { building::updateQueueCheck(m_pNode); }

// Works out the boost state anew from the record, with its start in storedTime and its length in
// buffTime, and starts the countdown if any of it is left.
void BuildingTabJianZao::updateResView(const BuildingInfoData& record) {
  m_boostRunning = false;
  m_boostRemaining = 0;
  m_currOutput = 0;
  // The earlier countdown is dropped first, so a record without a running boost leaves no timer
  // behind.
  unschedule(kBoostSchedule);
  const building::Feature feature(record.featureStr);
  if (feature.has("buffTime")) {
    const Time* clock = Time::Instance();
    const uint32_t now = clock ? clock->getMilliseconds() : 0;
    // Unsigned 32-bit subtraction stays right when the millisecond clock wraps: stored 4294967000
    // and now 500 give 796 passed.
    const uint32_t passed = now - static_cast<uint32_t>(record.storedTime);
    // buffTime is in seconds: 600 gives 600000 ms, and with 90000 passed 510000 are left.
    const int64_t total = checkedInt<int64_t>(feature.get("buffTime") * 1000);
    m_boostRemaining = total > 0 ? total - static_cast<int64_t>(passed) : 0;
    if (m_boostRemaining <= 0) {
      m_boostRemaining = 0;
    } else {
      m_boostRunning = true;
      schedule([this](float dt) { updateCustom(dt); }, 1.0f, plat::Scheduler::REPEAT_FOREVER, 0, kBoostSchedule);
    }
  }
  m_boostValue = feature.getInt("boostValue");
  const int cost = feature.getInt("boostCost");
  m_currOutput = feature.getInt("currOp");
  const int storage = feature.getInt("currSt");
  if (!m_boostRunning) {
    DisplayUtil::SetTextString(m_pNode, "node_func.txt_speed_tips",
                               LangManager::getFormatStr("jianzao_res_txt_speed_tips", m_boostValue, 0));
    DisplayUtil::SetNodeVisible(m_pNode, "node_func.txt_speed_tips", false);
  } else {
    DisplayUtil::SetNodeVisible(m_pNode, "node_func.txt_speed_tips", false);
  }
  // Has to follow the reads of m_boostValue and m_currOutput, because the output line prints both.
  showBoostState();
  DisplayUtil::SetTextString(m_pNode, "node_func.txt_cost", StringUtil::Format("%d", cost));
  DisplayUtil::SetTextString(m_pNode, "node_func.txt_limit", LangManager::getFormatStr("jianzao_res_curst", storage));
}

// The output line, the speed-up group and "txt_time" for the boost state.
void BuildingTabJianZao::showBoostState() {
  const bool running = m_boostRemaining > 0;
  std::string time;
  if (running) {
    // While a boost runs, m_currOutput is taken to include it: 120 with a boost of 20 prints 100
    // and 120. The difference is formed in 64 bits so that the subtraction cannot overflow int.
    DisplayUtil::SetTextString(
        m_pNode, "node_func.txt_output",
        LangManager::getFormatStr("jianzao_res_nextop", checkedInt<int>(int64_t{m_currOutput} - m_boostValue), m_currOutput));
    DisplayUtil::SetTextColor(m_pNode, "node_func.txt_output", kGreen);
    time = LangManager::getFormatStr("jianzao_res_output_countdown",
                            TimeUtil::GetFormatStr(static_cast<unsigned long>(m_boostRemaining)));
  } else {
    DisplayUtil::SetTextString(m_pNode, "node_func.txt_output",
                               LangManager::getFormatStr("jianzao_res_output", m_currOutput, std::string()));
    DisplayUtil::SetTextColor(m_pNode, "node_func.txt_output", kWhite);
  }
  // The speed-up button and its cost are hidden while a boost runs, so this tab offers no second
  // one meanwhile.
  for (const char* path : kBoostNodes) DisplayUtil::SetNodeVisible(m_pNode, path, !running);
  DisplayUtil::SetNodeVisible(m_pNode, "txt_time", running);
  DisplayUtil::SetTextString(m_pNode, "txt_time", time);
}

// Takes off the time that really passed, so a late tick of 1.5 s removes 1500 ms. At 0 it ends its
// own schedule, and the redraw below switches to the unboosted look.
void BuildingTabJianZao::updateCustom(float dt) {
  m_boostRemaining -= static_cast<int64_t>(dt * 1000);
  if (m_boostRemaining < 0) m_boostRemaining = 0;
  if (m_boostRemaining == 0) {
    m_boostRunning = false;
    unschedule(kBoostSchedule);
  }
  showBoostState();
}

void BuildingTabJianZao::updatePopulationView(const std::string& featureJson, int kind) {
  const building::Feature feature(featureJson);
  const int population = feature.getInt("population");
  const int nextPopulation = feature.getInt("nextPopulation");
  const BuildingModel* buildings = BuildingModel::Instance();
  const double costRatio = buildings ? buildings->repairCostRatio : 0;
  const double cdRatio = buildings ? buildings->repairCdRatio : 0;
  // Each ratio line appears only when the record names a next value. The present ratio comes from
  // BuildingModel, the next one from the record, and both print as a reduction in percent: 0.75
  // and 0.5 give 25 and 50.
  const bool withCost = feature.has("nextRepairCostRatio");
  DisplayUtil::SetNodeVisible(m_pNode, "txt_cost_up", withCost);
  if (withCost) {
    DisplayUtil::SetTextString(m_pNode, "txt_cost_up",
                               LangManager::getFormatStr("jianzao_repair_cost_txt", 100 - costRatio * 100,
                                                100 - feature.get("nextRepairCostRatio") * 100));
  }
  const bool withCd = feature.has("nextRepairCdRatio");
  DisplayUtil::SetNodeVisible(m_pNode, "txt_time_up", withCd);
  if (withCd) {
    DisplayUtil::SetTextString(m_pNode, "txt_time_up",
                               LangManager::getFormatStr("jianzao_repair_time_txt", 100 - cdRatio * 100,
                                                100 - feature.get("nextRepairCdRatio") * 100));
  }
  DisplayUtil::SetTextString(m_pNode, "txt_limit",
                             LangManager::getFormatStr(StringUtil::Format("jianzao_people_cur_%d", kind), population));
  DisplayUtil::SetNodeVisible(m_pNode, "txt_limit_up", true);
  DisplayUtil::SetTextString(
      m_pNode, "txt_limit_up",
      LangManager::getFormatStr(kind == 1 ? "jianzao_people_next_1" : "jianzao_people_next_2", population, nextPopulation));
}

void BuildingTabJianZao::onUpgrade(plat::Ref*) {
  plat::log("[ BuildingTabJianZao::onUpgrade Start]");
  // A click that comes too soon is dropped before the sound, so it leaves nothing but log lines.
  if (!building::passUpgradeThrottle(m_lastUpgradeClick)) {
    plat::log("[BuildingTabJianZao::onUpgrade] TimeLimit");
    return;
  }
  AudioManager::playConfirmBtn();
  const BuildingInfoData* found = recordOf(m_buildingId);
  if (!found) return;
  // Copied, so the checks work on one whole record even if the model replaces its own meanwhile.
  const BuildingInfoData record = *found;
  if (!building::passUpgradeChecks(record, this, building::HelpPages::kConstruct)) return;
  plat::log("[BuildingCGMessage::CG_LEVELUP_BUILDING]");
  // The tab is not repainted here; that happens when this building's update event arrives.
  building::sendLevelUp(m_buildingId);
}

void BuildingTabJianZao::onBuyQueueClick(plat::Ref*) {
  AudioManager::playConfirmBtn();
  if (PlayerModel* player = PlayerModel::Instance()) player->buyCdQueue(1);
}

void BuildingTabJianZao::onQueueLinkClick(plat::Ref*) {
  AudioManager::playConfirmBtn();
  if (ModuleManager* modules = ModuleManager::Instance()) modules->showQueueListModule(1);
}

void BuildingTabJianZao::onSpeedUpClick(plat::Ref*) {
  AudioManager::playConfirmBtn();
  BuildingCGMessage::CG_RESOURCE_BUILDING_BOOST(m_buildingId);
}

void BuildingTabJianZao::listResponder() {
  m_responderIds = {kEventBuildingUpdate, kEventPropertyChanged, kEventCdQueueUpdate};
}

void BuildingTabJianZao::handleResponder(int id, ...) {
  va_list args;
  va_start(args, id);
  if (id == kEventBuildingUpdate) {
    if (building::eventBuildingId(args) == m_buildingId) updateView();
  } else if (id == kEventPropertyChanged) {
    int mask = 0;
    readEvent<kEventPropertyChanged>(args, mask);
    // The cost rows show owned amounts, so a change in a masked property repaints the tab: mask
    // 0x400 does, 0x200 does not. For a resource building this also sets the boost countdown
    // again.
    if (mask & kCostMask) updateView();
  } else if (id == kEventCdQueueUpdate) {
    updateQueueCheck();
  }
  va_end(args);
}

}  // namespace zarn
