/*
 * Sells owned soldiers for gold and supplies the barracks popup with the list they are picked
 * from. BingyingModule builds SoldierRecycleTab the first time its second tab is asked for; the
 * tab pulls records from SoldierModel, sorts them and hands them to a grid of RepairRecycleItem
 * rows. A row's button opens ArmyRecycleModule and passes the row's record through setData, which
 * has to run before the window can show or sell anything. Confirming sends the uuid and chosen
 * count, then closes the window; the list itself changes later, when soldier events reach the tab.
 */
#include "ui/city/army/SoldierRecycle.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/BuildingModel.h"
#include "data/PlayerModel.h"
#include "data/SoldierModel.h"
#include "data/template/ArmyTemplates.h"
#include "net/protocol/SoldierCGMessage.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/Scene.h"
#include "ui/city/army/ArmyShared.h"
#include "ui/city/building/BuildingRows.h"
#include "ui/city/building/BuildingTabJianZao.h"
#include "ui/city/building/BuildingText.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"

namespace zarn {

namespace {

// Same number as kRepairQueue in SoldierRepair.cpp, so the sell window's queue line reports on the
// queue that repairs use.
constexpr short kRecycleQueue = 6;
const plat::Color3B kFullRed(255, 0, 0);

// Null stands for both an unloaded table and an unknown id, so callers handle the two cases with
// one check.
const SoldierTemplate* soldierRowOf(int id) {
  const auto* rows = SoldierTemplate::Instance();
  return rows ? rows->get(id) : nullptr;
}

}  // namespace

// --- RepairRecycleItem ---

void RepairRecycleItem::wireButtons() {
  DisplayUtil::SetButtonEnabled(m_pNode, "btn_info", true, false, false);
  DisplayUtil::SetButtonEnabled(m_pNode, "btn_recycle", true, false, false);
  DisplayUtil::AddClickEventListener(m_pNode, "btn_info", [this](plat::Ref*) { onInfoClick(); });
  DisplayUtil::AddClickEventListener(m_pNode, "btn_recycle", [this](plat::Ref*) { onRecycleClick(); });
}

void RepairRecycleItem::onRecycleClick() {
  AudioManager::playConfirmBtn();
  ModuleManager* modules = ModuleManager::Instance();
  // The record is copied before the window opens, so setData does not depend on this row still
  // holding the same data afterwards.
  const SoldierDetailInfoData soldier = m_data;
  if (auto* window = modules ? dynamic_cast<ArmyRecycleModule*>(
                                   modules->showModuleInLayer(module::kArmyRecycle, LayerManager::PanelLayer()))
                             : nullptr)
    window->setData(soldier);
}

// --- SoldierRecycleTab ---

SoldierRecycleTab* SoldierRecycleTab::create() { return plat::createAndInit<SoldierRecycleTab>(); }

SoldierRecycleTab::~SoldierRecycleTab() { ResponderManager::remove(this); }

bool SoldierRecycleTab::init() {
  if (!plat::Layer::init()) return false;
  m_pNode = DisplayUtil::LoadLayout(CSDSoldierRecycleTab);
  if (!m_pNode) {
    plat::log("[SoldierRecycleTab] create csd node of %s failed!!!", CSDSoldierRecycleTab);
    return false;
  }
  m_pNode->setPosition(0, -1136);
  addChild(m_pNode);
  m_pGrid = building::makeListGrid<RepairRecycleGrid>();
  if (!m_pGrid) return false;
  DisplayUtil::AddChildToNode(m_pNode, "scroll", m_pGrid);
  plat::log("[SoldierRecycleTab]m_pDataGrid added!");
  // Set before the first updateView, so a row that changes size while the grid is being filled
  // already refits the scroll area.
  m_pGrid->m_onResize = [this](RepairRecycleItem* item) { updateScroll(item); };
  DisplayUtil::SetButtonEnabled(m_pNode, "btn_info", true, false, false);
  DisplayUtil::SetButtonEnabled(m_pNode, "btn_fix", true, false, false);
  DisplayUtil::AddClickEventListener(m_pNode, "btn_info", [](plat::Ref*) { AudioManager::playConfirmBtn(); });
  DisplayUtil::AddClickEventListener(m_pNode, "btn_fix", [](plat::Ref*) { AudioManager::playConfirmBtn(); });
  updateView();
  // Registered last because handleResponder leads to updateView, which uses m_pGrid without a
  // check; a failed init returns before this point and receives no events.
  ResponderManager::add(this);
  return true;
}

// Strict ordering for std::sort: known templates first, then quality and level descending, so
// quality 3 at level 1 precedes quality 2 at level 9. Two records without a template skip quality
// and level and go straight to the id. The final uuid comparison separates records of the same
// type and level, which keeps their order the same from one refresh to the next, as std::sort is
// not stable.
bool SoldierRecycleTab::compareSoldiers(const SoldierDetailInfoData& a, const SoldierDetailInfoData& b) {
  const SoldierTemplate* rowA = soldierRowOf(a.templateId);
  const SoldierTemplate* rowB = soldierRowOf(b.templateId);
  if ((rowA != nullptr) != (rowB != nullptr)) return rowA != nullptr;
  if (rowA) {
    if (rowA->quality != rowB->quality) return rowA->quality > rowB->quality;
    if (a.level != b.level) return a.level > b.level;
  }
  if (a.templateId != b.templateId) return a.templateId < b.templateId;
  return a.uuid < b.uuid;
}

// Rebuilds the whole list. Without a SoldierModel the vector stays empty and the grid is emptied
// too. The scroll area is fitted after setDatas because it depends on the grid's new contents.
void SoldierRecycleTab::updateView() {
  std::vector<SoldierDetailInfoData> soldiers;
  if (const SoldierModel* model = SoldierModel::Instance()) model->getSoldierDetailInfosVector(soldiers, nullptr, true);
  plat::log("[SoldierRecycleTab]updateView vec= %d", static_cast<int>(soldiers.size()));
  std::sort(soldiers.begin(), soldiers.end(), &SoldierRecycleTab::compareSoldiers);
  m_pGrid->setDatas(soldiers);
  updateScroll(nullptr);
}

void SoldierRecycleTab::updateScroll(RepairRecycleItem*) {
  building::fitGridInScroll(DisplayUtil::FindChildByName(m_pNode, "scroll"), m_pGrid);
}

void SoldierRecycleTab::listResponder() { m_responderIds = {kEventSoldierUpdate, kEventSoldierNumUpdate}; }

// The variable arguments are read only once the id is known to be the count event, since their
// layout depends on the event.
void SoldierRecycleTab::handleResponder(int id, ...) {
  if (id == kEventSoldierUpdate) {
    updateView();
    return;
  }
  if (id != kEventSoldierNumUpdate) return;
  va_list args;
  va_start(args, id);
  const long long uuid = army::soldierNumUuid(args);
  va_end(args);
  const SoldierModel* model = SoldierModel::Instance();
  const SoldierDetailInfoData* soldier = model ? model->getSoldierDetailInfoByUuid(uuid) : nullptr;
  // A count change rebuilds the list only when the type has run out; a drop from 20 to 15 leaves
  // the rows to themselves, and an unknown uuid is ignored.
  if (soldier && soldier->count == 0) updateView();
}

// --- ArmyRecycleModule ---

ArmyRecycleModule::ArmyRecycleModule() : ArmyCountModule(module::kArmyRecycle) {}

bool ArmyRecycleModule::init() {
  if (!BaseUIModule::init()) return false;
  if (!building::loadTop2Frame(this, "ArmyRecycleModule", CSDArmyRecycleModule, [this] { remove(); }, m_pFrame,
                               m_pContentNode))
    return false;
  DisplayUtil::SetTextString(m_pFrame, "Node_2.txt_title", LangManager::getStr("army_recycle_title"));
  DisplayUtil::SetZOrder(m_pContentNode, "panel_stop", -100);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_close", [this](plat::Ref*) { onClose(); });
  wireControls();
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_recycle", [this](plat::Ref*) { onYesClick(); });
  // Buttons absent from the layout are skipped, so the list may name more than the layout holds.
  for (const char* button : {"btn_info", "btn_buy", "btn_plus", "btn_reduce", "btn_upgrade", "btn_recycle"})
    if (DisplayUtil::FindChildByName(m_pContentNode, button))
      DisplayUtil::SetButtonEnabled(m_pContentNode, button, true, false, false);
  ResponderManager::add(this);
  return true;
}

// Starts a new sale with nothing chosen. Record and limits are stored first because updateView
// clamps the count and prices it from them; a negative count becomes a maximum of 0.
void ArmyRecycleModule::setData(const SoldierDetailInfoData& soldier) {
  m_soldier = soldier;
  m_count.maximum = std::max(soldier.count, 0);
  m_count.chosen = 0;
  updateView();
  updateSilder();
  updateQueueCheck();
}

// Unit price times count times sell ratio, with the fraction dropped: price 30, 3 chosen and ratio
// 0.25 give 90 * 0.25 = 22.5, so 22. The product is formed in 64 bits so that a large count cannot
// overflow int before scaling. A missing template, a price of 0 or less, or no BuildingModel gives
// 0.
int ArmyRecycleModule::getGoldReturn() const {
  const SoldierTemplate* row = soldierRowOf(m_soldier.templateId);
  if (!row || row->makeneedGold <= 0) return 0;
  const BuildingModel* buildings = BuildingModel::Instance();
  const float ratio = buildings ? buildings->sellPriceRatio : 0.0f;
  return static_cast<int>(static_cast<float>(static_cast<int64_t>(row->makeneedGold) * m_count.chosen) * ratio);
}

void ArmyRecycleModule::updateView() {
  const SoldierTemplate* row = soldierRowOf(m_soldier.templateId);
  if (!row) return;
  // Clamped before the count text and the gold are written, so both show the same valid number.
  m_count.clamp();
  DisplayUtil::SetTextString(m_pContentNode, "txt_name",
                             LangManager::getFormatStr("array_name_with_lv", row->name, m_soldier.level));
  DisplayUtil::SetTextColor(m_pContentNode, "txt_name", SoldierModel::getColorByQuality(row->quality));
  DisplayUtil::SetTextString(m_pContentNode, "txt_count", StringUtil::Format("%d", m_count.chosen));
  SoldierModel::setupItemIcon(*row, m_pContentNode, "army_head");
  const PlayerModel* player = PlayerModel::Instance();
  // Free army room, held at 0 when more is in use than the capacity allows: capacity 100 with 120
  // in use shows 0, in red. A missing player also counts as no room.
  const int64_t free =
      player ? std::max<int64_t>(static_cast<int64_t>(player->getHuman().armyCapacity) - player->getHuman().armyInUse, 0)
             : 0;
  DisplayUtil::SetTextString(m_pContentNode, "txt_desc_Copy",
                             LangManager::getFormatStr("build_army_empty_num", army::clampToInt(free)));
  DisplayUtil::SetTextColor(m_pContentNode, "txt_desc_Copy", free > 0 ? army::kWhite : kFullRed);
  DisplayUtil::SetTextString(m_pContentNode, "txt_get", StringUtil::Format("%d", getGoldReturn()));
}

void ArmyRecycleModule::updateQueueCheck() { army::updateQueueLine(m_pContentNode, kRecycleQueue); }

// With nothing chosen no message goes out, yet the window still closes. The message is sent before
// remove() because it reads this window's members.
void ArmyRecycleModule::onYesClick() {
  AudioManager::playConfirmBtn();
  m_count.clamp();
  if (m_count.chosen > 0) SoldierCGMessage::CG_SELL_SOLDIER(m_soldier.uuid, m_count.chosen);
  remove();
}

// --- BingyingModule ---

BingyingModule::BingyingModule() : BuildingBaseModule(module::kBingying) {}

// The two null keys hide the third and fourth tab buttons.
void BingyingModule::initTabs() { setTabTitles("building_tab_jianzao", "building_tab_huishou", nullptr, nullptr); }

// Views are built on first request and reused: the first call for tab 2 fills m_tabViews[1], later
// calls return that node. If creation fails the slot stays empty and the next call tries again.
// The construct tab takes m_buildingId at creation, so the id has to be set before tab 1 is first
// requested. Other tab numbers give null.
plat::Node* BingyingModule::getTabView(int tab) {
  if (tab == 1 && !m_tabViews[0]) return keepTabView(1, BuildingTabJianZao::create(m_buildingId));
  if (tab == 2 && !m_tabViews[1]) return keepTabView(2, SoldierRecycleTab::create());
  return tab == 1 || tab == 2 ? m_tabViews[tab - 1] : nullptr;
}

}  // namespace zarn
