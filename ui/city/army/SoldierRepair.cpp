/*
 * Heals or dismisses injured soldiers and supplies the repair factory popup with their list.
 * WeixiuchangModule builds SoldierRepairTab on demand; the tab fills a grid with injured records
 * and keeps their total in m_total, which feeds the capacity text and guards the repair-all
 * button. A row's buttons open ArmyRepairModule or ArmyDisbandModule through openWith, which
 * passes the record to setData. Both windows work on an inherited record and count, which
 * confirming turns into a request to the server. Nothing is changed locally: the tab refreshes
 * when soldier or building events come back.
 */
#include "ui/city/army/SoldierRepair.h"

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
#include "data/BuildingModel.h"
#include "data/PlayerModel.h"
#include "data/SoldierModel.h"
#include "data/template/ArmyTemplates.h"
#include "net/protocol/SoldierCGMessage.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "ui/city/army/ArmyShared.h"
#include "ui/city/army/SoldierRecycle.h"
#include "ui/city/building/BuildingTabJianZao.h"
#include "ui/city/building/BuildingText.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/framework/TipsPopupNotice.h"

namespace zarn {

namespace {

constexpr short kRepairQueue = 6;
// Building id compared with the building event, so changes to other buildings do not touch the
// capacity text.
constexpr short kRepairFactory = 11;

// Room left in the army, never below 0. The subtraction is done in 64 bits; without a player there
// is no room, which also brings getMaxCount's room limit down to that of an army with none left.
int64_t freePopulation() {
  const PlayerModel* player = PlayerModel::Instance();
  if (!player) return 0;
  return std::max<int64_t>(static_cast<int64_t>(player->getHuman().armyCapacity) - player->getHuman().armyInUse, 0);
}

// Opens the window registered for type and hands it the record. Window must be the class that type
// creates: on a mismatch the cast gives null and setData is not called. The record is copied
// before opening, so the caller's row may change meanwhile.
template <typename Window>
void openWith(ModuleType type, const SoldierDetailInfoData& soldier) {
  AudioManager::playConfirmBtn();
  ModuleManager* modules = ModuleManager::Instance();
  const SoldierDetailInfoData copy = soldier;
  if (auto* window = modules ? dynamic_cast<Window*>(modules->showModuleInLayer(type, LayerManager::PanelLayer()))
                             : nullptr)
    window->setData(copy);
}

}  // namespace

// --- RepairSoldierItem ---

void RepairSoldierItem::wireButtons() {
  for (const char* button : {"btn_info", "btn_disband", "btn_speedup"})
    DisplayUtil::SetButtonEnabled(m_pNode, button, true, false, false);
  DisplayUtil::AddClickEventListener(m_pNode, "btn_info", [this](plat::Ref*) { onInfoClick(); });
  DisplayUtil::AddClickEventListener(m_pNode, "btn_speedup", [this](plat::Ref*) { onRepairClick(); });
  DisplayUtil::AddClickEventListener(m_pNode, "btn_disband", [this](plat::Ref*) { onDisbandClick(); });
}

void RepairSoldierItem::onRepairClick() { openWith<ArmyRepairModule>(module::kArmyRepair, m_data); }

void RepairSoldierItem::onDisbandClick() { openWith<ArmyDisbandModule>(module::kArmyDisband, m_data); }

// --- SoldierRepairTab ---

SoldierRepairTab* SoldierRepairTab::create() { return plat::createAndInit<SoldierRepairTab>(); }

SoldierRepairTab::~SoldierRepairTab() { ResponderManager::remove(this); }

bool SoldierRepairTab::init() {
  if (!plat::Layer::init()) return false;
  m_pNode = DisplayUtil::LoadLayout(CSDSoldierRepairTab);
  if (!m_pNode) {
    plat::log("[SoldierRepairTab] create csd node of %s failed!!!", CSDSoldierRepairTab);
    return false;
  }
  m_pNode->setPosition(0, -1136);
  addChild(m_pNode);
  m_pGrid = building::makeListGrid<RepairSoldierGrid>();
  if (!m_pGrid) return false;
  DisplayUtil::AddChildToNode(m_pNode, "ScrollView_1", m_pGrid);
  plat::log("[SoldierRepairTab]m_pDataGrid added!");
  // In place before the first fill, so size changes of rows during updateView already refit the
  // scroll area.
  m_pGrid->m_onResize = [this](RepairSoldierItem* item) { updateScroll(item); };
  DisplayUtil::SetButtonEnabled(m_pNode, "btn_info", true, false, false);
  DisplayUtil::SetButtonEnabled(m_pNode, "btn_fix", true, false, false);
  DisplayUtil::AddClickEventListener(m_pNode, "btn_info", [](plat::Ref*) { AudioManager::playConfirmBtn(); });
  DisplayUtil::AddClickEventListener(m_pNode, "btn_fix", [this](plat::Ref*) { onFixClick(); });
  updateView();
  // Comes after the grid exists and is filled, since an event may call updateView at once and that
  // uses m_pGrid unchecked.
  ResponderManager::add(this);
  return true;
}

// Takes rows and total from one model call, so the two agree. m_total has to be set before
// updateCapacity, which prints it; without a model both list and total are empty. Sorting borrows
// the recycle tab's comparison, giving both lists the same order.
void SoldierRepairTab::updateView() {
  std::vector<SoldierDetailInfoData> soldiers;
  const SoldierModel* model = SoldierModel::Instance();
  m_total = model ? model->getInjurySoldierDetailInfos(soldiers) : 0;
  plat::log("[SoldierRepairTab]updateView vec= %d", static_cast<int>(soldiers.size()));
  std::sort(soldiers.begin(), soldiers.end(), &SoldierRecycleTab::compareSoldiers);
  m_pGrid->setDatas(soldiers);
  updateCapacity();
  updateScroll(nullptr);
}

// Kept apart from updateView so that a change to the repair factory can renew the limit without
// rebuilding the rows. A missing BuildingModel shows a limit of 0.
void SoldierRepairTab::updateCapacity() {
  const BuildingModel* buildings = BuildingModel::Instance();
  DisplayUtil::SetTextString(m_pNode, "txt_queue",
                             LangManager::getFormatStr("num_cur_max_t", m_total, buildings ? buildings->population : 0));
}

void SoldierRepairTab::updateScroll(RepairSoldierItem*) {
  building::fitGridInScroll(DisplayUtil::FindChildByName(m_pNode, "ScrollView_1"), m_pGrid);
}

// Uses the total from the last updateView; at 0 the click only plays its sound.
void SoldierRepairTab::onFixClick() {
  AudioManager::playConfirmBtn();
  if (m_total >= 1) SoldierCGMessage::CG_REPAIR_ALL_SOLDIER();
}

void SoldierRepairTab::listResponder() {
  m_responderIds = {kEventSoldierUpdate, kEventSoldierNumUpdate, kEventBuildingChanged};
}

// Each branch reads the arguments in its own event's layout, and the branches share one va_start
// and va_end, so an early return from a branch would skip va_end.
void SoldierRepairTab::handleResponder(int id, ...) {
  va_list args;
  va_start(args, id);
  if (id == kEventSoldierUpdate) {
    updateView();
  } else if (id == kEventSoldierNumUpdate) {
    const long long uuid = army::soldierNumUuid(args);
    const SoldierModel* model = SoldierModel::Instance();
    const SoldierDetailInfoData* soldier = model ? model->getSoldierDetailInfoByUuid(uuid) : nullptr;
    // Rows are rebuilt only when a type has no injured units left; a change from 12 to 7 does not
    // reload the list.
    if (soldier && soldier->injured == 0) updateView();
  } else if (id == kEventBuildingChanged) {
    int buildingId = 0;
    readEvent<kEventBuildingChanged>(args, buildingId);
    if (buildingId == kRepairFactory) updateCapacity();
  }
  va_end(args);
}

// --- ArmyRepairModule ---

ArmyRepairModule::ArmyRepairModule() : ArmyQueueCountModule(module::kArmyRepair) {}

bool ArmyRepairModule::init() {
  // Has to succeed first: the lines below write into the frame and content nodes of the loaded
  // window.
  if (!initQueueWindow("ArmyRepairModule", CSDArmyRepairModule,
                       {"btn_info", "btn_buy", "btn_plus", "btn_reduce", "btn_upgrade", "btn_fix"}))
    return false;
  DisplayUtil::SetTextString(m_pFrame, "txt_title", LangManager::getStr("army_repair_title"));
  DisplayUtil::SetTextShadow(m_pContentNode, "txt_name", plat::Color4B(0, 0, 0, 255), plat::Size(1, -3), 1);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_fix", [this](plat::Ref*) { onYesClick(); });
  ResponderManager::add(this);
  return true;
}

// The smaller of two limits: units injured and units the free room can take. With 40 injured and
// room for 30 the result is 30. Without a template the room per unit is unknown, so nothing can be
// chosen.
int ArmyRepairModule::getMaxCount() const {
  const SoldierTemplate* row = templateRow();
  if (!row) return 0;
  return std::min(std::max(m_soldier.injured, 0), army::unitsForRoom(freePopulation(), row->population));
}

// The order matters: getMaxCount reads m_soldier, and updateView clamps the choice against the
// maximum. The choice starts at 0, so the player has to raise it before repairing.
void ArmyRepairModule::setData(const SoldierDetailInfoData& soldier) {
  m_soldier = soldier;
  m_count.chosen = 0;
  m_count.maximum = getMaxCount();
  updateView();
  updateSilder();
  updateQueueCheck();
}

// Recomputes everything that depends on the chosen count. A missing template leaves the previous
// texts in place.
void ArmyRepairModule::updateView() {
  const SoldierTemplate* row = templateRow();
  if (!row) return;
  m_count.clamp();
  const int n = m_count.chosen;
  const BuildingModel* buildings = BuildingModel::Instance();
  const float cdRatio = buildings ? buildings->repairCdRatio : 0.0f;
  const float costRatio = buildings ? buildings->repairCostRatio : 0.0f;
  // Multiplied in 64 bits, then scaled and cut to a whole number: 10 units at 30 each with ratio
  // 0.5 give 150. Without a BuildingModel the ratio is 0 and so is the time.
  const auto time = static_cast<int64_t>(static_cast<float>(static_cast<int64_t>(n) * row->makeNeedTime) * cdRatio);
  showQueueAndCosts(kRepairQueue, time, army::costRows(army::makeCosts(*row), n, costRatio));
  DisplayUtil::SetTextString(m_pContentNode, "txt_name", row->name);
  DisplayUtil::SetTextColor(m_pContentNode, "txt_name", SoldierModel::getColorByQuality(row->quality));
  DisplayUtil::SetTextString(m_pContentNode, "txt_count", StringUtil::Format("%d", n));
  DisplayUtil::SetTextString(m_pContentNode, "txt_desc",
                             LangManager::getFormatStr("build_army_cur_injury_count", m_soldier.injured));
  std::string photo;
  SoldierModel::getSoldierIconName(row->showImageId, photo);
  DisplayUtil::SetSpriteImg(m_pContentNode, "army_head.army_photo", photo);
  // Shows room needed beside room free: 10 units of population 2 give 20 against the current free
  // room.
  DisplayUtil::SetTextString(m_pContentNode, "txt_desc_Copy",
                             LangManager::getFormatStr("build_army_empty_num_max",
                                              army::clampToInt(static_cast<int64_t>(n) * row->population),
                                              army::clampToInt(freePopulation())));
  // Red means that not even one unit can be repaired, whether for lack of injured units or of
  // room; it does not depend on the chosen count.
  DisplayUtil::SetTextColor(m_pContentNode, "txt_desc_Copy", m_count.maximum >= 1 ? army::kWhite : army::kRed);
  DisplayUtil::SetTextString(m_pContentNode, "txt_time", TimeUtil::GetFormatStr(static_cast<unsigned long>(time)));
}

void ArmyRepairModule::updateQueueCheck() { army::updateQueueLine(m_pContentNode, kRepairQueue); }

// Prices the clamped count with the same formula updateView displays, so the check matches the
// costs on screen. Holding exactly the required amount passes, and one short resource fails the
// whole check. A missing template fails at once; a missing player fails on the first cost row.
bool ArmyRepairModule::checkResOk() {
  m_count.clamp();
  const SoldierTemplate* row = templateRow();
  if (!row) return false;
  const BuildingModel* buildings = BuildingModel::Instance();
  const float costRatio = buildings ? buildings->repairCostRatio : 0.0f;
  const PlayerModel* player = PlayerModel::Instance();
  for (const ResourceInfoData& cost : army::costRows(army::makeCosts(*row), m_count.chosen, costRatio))
    if (!player || player->getResource(cost.resId) < cost.amount) return false;
  return true;
}

// checkResOk runs first because it also clamps the count that is sent. The lambda captures the
// window, not the values, so uuid and count are read when confirmCount calls it.
void ArmyRepairModule::onYesClick() {
  const bool resOk = checkResOk();
  confirmCount(resOk, "weixiu_res_not_enough_tip", 0, kRepairQueue, "queue_repair_full_tip",
               [this] { SoldierCGMessage::CG_REPAIR_INJURY_SOLDIER(m_soldier.uuid, m_count.chosen); });
}

// --- ArmyDisbandModule ---

ArmyDisbandModule::ArmyDisbandModule() : ArmyCountModule(module::kArmyDisband) {}

bool ArmyDisbandModule::init() {
  if (!BaseUIModule::init()) return false;
  if (!building::loadTop2Frame(this, "ArmyDisbandModule", CSDArmyDisbandModule, [this] { remove(); }, m_pFrame,
                               m_pContentNode))
    return false;
  DisplayUtil::SetTextString(m_pFrame, "Node_2.txt_title", LangManager::getStr("army_disband_title"));
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_close", [this](plat::Ref*) { onClose(); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_disband", [this](plat::Ref*) { onYesClick(); });
  // The add, subtract and slider handlers are inherited, so this window changes its count in the
  // same way as the other ArmyCountModule windows that use them.
  army::wireCountControls(
      m_pContentNode, [this] { onAddNumClick(); }, [this] { onSubNumClick(); },
      [this](int percent) { onSliderChange(percent); });
  return true;
}

// Unlike repair, the choice starts at the maximum: with 25 injured, confirming straight away
// disbands 25. Army room plays no part in the limit.
void ArmyDisbandModule::setData(const SoldierDetailInfoData& soldier) {
  m_soldier = soldier;
  m_count.maximum = std::max(soldier.injured, 0);
  m_count.chosen = m_count.maximum;
  updateView();
  updateSilder();
}

// The count is written before the template lookup, so it stays current even for a type without a
// template; name and colour are then left as they were.
void ArmyDisbandModule::updateView() {
  m_count.clamp();
  DisplayUtil::SetTextString(m_pContentNode, "txt_count", StringUtil::Format("%d", m_count.chosen));
  const SoldierTemplate* row = templateRow();
  if (!row) return;
  DisplayUtil::SetTextString(m_pContentNode, "txt_name",
                             LangManager::getFormatStr("array_name_with_lv", row->name, m_soldier.level));
  DisplayUtil::SetTextColor(m_pContentNode, "txt_name", SoldierModel::getColorByQuality(row->quality));
}

// A count of 0 shows a notice instead of sending a request. The window closes either way, and
// remove() comes last because the message reads its members.
void ArmyDisbandModule::onYesClick() {
  if (m_count.chosen < 1) {
    TipsPopupNotice::ShowNotice(LangManager::getStr("army_disband_max_zero_tip"));
  } else {
    SoldierCGMessage::CG_DESTROY_INJURY_SOLDIER(m_soldier.uuid, m_count.chosen);
  }
  remove();
}

// --- WeixiuchangModule ---

WeixiuchangModule::WeixiuchangModule() : BuildingBaseModule(module::kWeixiuchang) {}

void WeixiuchangModule::initTabs() { setTabTitles("building_tab_jianzao", "building_tab_xiuli", nullptr, nullptr); }

// Builds each of the two views on first request and returns the stored node from then on. A failed
// creation leaves the slot empty, so a later call tries again. m_buildingId is read when tab 1 is
// built and must be set by then.
plat::Node* WeixiuchangModule::getTabView(int tab) {
  if (tab == 1 && !m_tabViews[0]) return keepTabView(1, BuildingTabJianZao::create(m_buildingId));
  if (tab == 2 && !m_tabViews[1]) return keepTabView(2, SoldierRepairTab::create());
  return tab == 1 || tab == 2 ? m_tabViews[tab - 1] : nullptr;
}

}  // namespace zarn
