/*
 * Runs the production window for one soldier type. setData stores the soldier, derives the largest
 * count from the free army room and redraws; updateView then works out time, costs and population
 * from the shared m_count. Resources do not lower the maximum: checkResOk tests them when the
 * player confirms, and its answer goes to confirmCount along with the action that sends the
 * request. init has to succeed before setData, since drawing uses the content node set up there.
 */
#include "ui/city/army/BuildArmyModule.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <vector>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "core/TimeUtil.h"
#include "data/PlayerModel.h"
#include "data/SoldierModel.h"
#include "data/template/ArmyTemplates.h"
#include "net/protocol/SoldierCGMessage.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/Scene.h"
#include "platform/ui/Slider.h"
#include "ui/city/army/ArmyShared.h"
#include "ui/city/building/BuildingText.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/framework/TipsPopupNotice.h"
#include "ui/shell/GuideManager.h"

namespace zarn {

namespace {

// The cost display, the status line, the queue purchase and the confirm step share this id, so
// they all refer to the same queue.
constexpr short kProductionQueue = 5;

}  // namespace

BuildArmyModule::BuildArmyModule() : ArmyQueueCountModule(module::kBuildArmy) {}

bool BuildArmyModule::init() {
  if (!initQueueWindow("BuildArmyModule", CSDBuildArmyModule,
                       {"btn_info", "btn_buy", "btn_plus", "btn_reduce", "btn_upgrade"}))
    return false;
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_buy", [this](plat::Ref*) { onAddQueueClick(); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_upgrade", [this](plat::Ref*) { onYesClick(); });
  DisplayUtil::SetTextString(m_pFrame, "txt_title", LangManager::getStr("building_tab_shengchan"));
  // Reached only when the layout loaded, so a failed init leaves nothing registered here.
  ResponderManager::add(this);
  return true;
}

void BuildArmyModule::setData(const SoldierDetailInfoData& soldier) {
  m_soldier = soldier;
  m_count.maximum = getMaxCount();
  // Starts at a quarter of the maximum, rounded down: 43 gives 10, and 3 gives 0 before updateView
  // clamps it. That is why updateView runs ahead of the slider update.
  m_count.chosen = m_count.maximum / 4;
  updateView();
  updateSilder();
  updateQueueCheck();
}

int BuildArmyModule::getMaxCount() const {
  const SoldierTemplate* row = templateRow();
  const PlayerModel* player = PlayerModel::Instance();
  if (!row || !player) return 0;
  const HumanInfoData& human = player->getHuman();
  // Widened to 64 bits before subtracting, so the difference cannot overflow int. It can be
  // negative when more room is in use than the capacity.
  return army::unitsForRoom(static_cast<int64_t>(human.armyCapacity) - human.armyInUse, row->population);
}

int BuildArmyModule::getMaxCountByCur(int resId, int perUnit, const SoldierTemplate* row) {
  if (!row) return 0;
  // Avoids dividing by zero. The 1 only means "not blocked" and is no real count, so callers
  // should not compare it with a larger amount; checkResOk skips such costs before calling.
  if (perUnit == 0) return 1;
  const PlayerModel* player = PlayerModel::Instance();
  return (player ? player->getResource(resId) : 0) / perUnit;
}

// Clamps the count, then requires each resource to cover it alone. With 250 held at 100 per unit,
// getMaxCountByCur gives 2, so a multiplier of 3 fails. A missing template row also fails.
bool BuildArmyModule::checkResOk() {
  m_count.clamp();
  const SoldierTemplate* row = templateRow();
  if (!row) return false;
  const int n = m_count.multiplier();
  for (const army::UnitCost& cost : army::makeCosts(*row))
    if (cost.perUnit >= 1 && getMaxCountByCur(cost.resId, cost.perUnit, row) < n) return false;
  return true;
}

void BuildArmyModule::updateView() {
  const SoldierTemplate* row = templateRow();
  if (!row) return;
  m_count.clamp();
  const int n = m_count.multiplier();
  // Time and costs scale with multiplier(), while the count and population texts use chosen
  // itself. The cast comes before the product so that a long batch does not overflow int.
  const int64_t time = static_cast<int64_t>(row->makeNeedTime) * n;
  showQueueAndCosts(kProductionQueue, time, army::costRows(army::makeCosts(*row), n));

  DisplayUtil::SetTextString(m_pContentNode, "txt_name", row->name);
  DisplayUtil::SetTextColor(m_pContentNode, "txt_name", SoldierModel::getColorByQuality(row->quality));
  DisplayUtil::SetTextString(m_pContentNode, "txt_count", StringUtil::Format("%d", m_count.chosen));
  DisplayUtil::SetTextString(m_pContentNode, "txt_desc", LangManager::getFormatStr("build_army_cur_count", m_soldier.count));
  SoldierModel::setupItemIcon(*row, m_pContentNode, "army_head");
  const PlayerModel* player = PlayerModel::Instance();
  // Held at zero when the army is over capacity: 120 in use of 100 shows 0, not -20, and turns the
  // line red. A missing player gives the same result.
  const int64_t free =
      player ? std::max<int64_t>(static_cast<int64_t>(player->getHuman().armyCapacity) - player->getHuman().armyInUse, 0)
             : 0;
  DisplayUtil::SetTextString(
      m_pContentNode, "txt_desc_Copy",
      LangManager::getFormatStr("build_army_empty_num_max", army::clampToInt(static_cast<int64_t>(m_count.chosen) * row->population),
                       army::clampToInt(free)));
  DisplayUtil::SetTextColor(m_pContentNode, "txt_desc_Copy", free == 0 ? army::kRed : army::kWhite);
  DisplayUtil::SetTextString(m_pContentNode, "txt_time", TimeUtil::GetFormatStr(static_cast<unsigned long>(time)));
}

void BuildArmyModule::updateQueueCheck() { army::updateQueueLine(m_pContentNode, kProductionQueue); }

void BuildArmyModule::onToBingying() {
  if (ModuleManager* modules = ModuleManager::Instance()) modules->showBuildingModule(module::kBingying, 10, 1);
}

void BuildArmyModule::onAddQueueClick() {
  AudioManager::playConfirmBtn();
  if (PlayerModel* player = PlayerModel::Instance()) player->buyCdQueue(kProductionQueue);
}

void BuildArmyModule::onYesClick() {
  const bool resOk = checkResOk();
  // The action captures this, not copies, so the template id and count are read when it runs.
  // checkResOk has already clamped the count by then.
  confirmCount(resOk, "build_army_not_enough_tip", 7, kProductionQueue, "build_army_listcd_ask_tip",
               [this] { SoldierCGMessage::CG_MAKE_SOLDER(m_soldier.templateId, m_count.chosen); });
}

}  // namespace zarn
