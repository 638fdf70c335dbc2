/*
 * Runs the two tabs of a defence building: one sets this level's fighting values beside the next
 * level's and starts the upgrade, the other restores lost durability for resources. Both look the
 * building record up by id at each refresh and find the level's figures through defenseRow. On the
 * repair tab resetDatas has to run before updateView, which shows the durability and unit costs it
 * stored. From then on the slider is the input: getRepairAmount turns its percent into points,
 * updateSlider hands them to the cost rows, and onRepair works them out again before sending.
 */
#include "ui/city/building/DefenseTabs.h"

#include <cmath>
#include <cstdarg>

#include "core/AudioManager.h"
#include "core/CheckedNumber.h"
#include "core/Events.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "core/TimeUtil.h"
#include "data/BuildingModel.h"
#include "data/ItemModel.h"
#include "data/PlayerModel.h"
#include "data/template/DefenseTemplates.h"
#include "net/protocol/BuildingCGMessage.h"
#include "platform/Log.h"
#include "platform/ui/Slider.h"
#include "ui/city/building/BuildingText.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/framework/TipsPopupNotice.h"

namespace zarn {

namespace {

const BuildingInfoData* recordOf(short buildingId) {
  const BuildingModel* buildings = BuildingModel::Instance();
  return buildings ? buildings->getBuildingData(buildingId) : nullptr;
}

// The first row in id order with this building and level.
const DefenseTemplate* defenseRow(int buildingId, int level) {
  const auto* store = DefenseTemplate::Instance();
  // Null means no store or no matching row, and callers have to handle it. The rows are keyed by
  // id, not by building and level, hence the scan.
  if (!store) return nullptr;
  for (const auto& [id, row] : store->getAll())
    if (row.buildingId == buildingId && row.level == level) return &row;
  return nullptr;
}

// Shared by both tabs' create. A tab whose init fails is deleted at once; a good one is
// autoreleased, so the caller has to attach or retain it.
template <typename Tab>
Tab* createTab(short buildingId) {
  auto* tab = new Tab(buildingId);
  if (!tab->init()) {
    delete tab;
    return nullptr;
  }
  tab->autorelease();
  return tab;
}

}  // namespace

// --- construct tab ---

BuildingTabDefenseJianZao* BuildingTabDefenseJianZao::create(short buildingId) {
  return createTab<BuildingTabDefenseJianZao>(buildingId);
}

BuildingTabDefenseJianZao::~BuildingTabDefenseJianZao() { ResponderManager::remove(this); }

bool BuildingTabDefenseJianZao::init() {
  if (!plat::Layer::init()) return false;
  m_pNode = building::loadTabLayout(this, CSDDefense, "BuildingTabDefenseJianZao", -1136);
  if (!m_pNode || !m_grids.create(m_pNode)) return false;
  building::wireConstructButtons(m_pNode, this);
  // Registered after the layout and grids exist, since an event may lead straight into the update
  // methods that write to them.
  ResponderManager::add(this);
  updateView();
  updateFightInfo();
  updateQueueCheck();
  return true;
}

// Paints what depends on the record alone. The fighting values come from the template table and
// are painted by updateFightInfo, so a level change needs both calls.
void BuildingTabDefenseJianZao::updateView() {
  const BuildingInfoData* record = recordOf(m_buildingId);
  if (!record) return;
  DisplayUtil::SetTextString(m_pNode, "txt_title", StringUtil::Format("%s(LV.%d)", record->name.c_str(), record->level));
  DisplayUtil::SetTextString(m_pNode, "txt_desc", record->text6);
  DisplayUtil::SetTextString(m_pNode, "txt_title_Copy", LangManager::getFormatStr("array_icon_lv", int(record->level)));
  DisplayUtil::SetTextString(m_pNode, "txt_title_Copy_Copy", LangManager::getFormatStr("array_icon_to_lv", record->level + 1));
  m_grids.fill(*record);
  DisplayUtil::SetButtonState(m_pNode, "btn_upgrade", true, false, 0.1f);
}

// Fills two columns, the present level's values and the next level's. A row that cannot be found
// shows as zeros, so the column never keeps values of an earlier level.
void BuildingTabDefenseJianZao::updateFightInfo() {
  const BuildingInfoData* record = recordOf(m_buildingId);
  plat::Node* info = DisplayUtil::FindChildByName(m_pNode, "property_defense");
  if (!record || !info) return;
  const DefenseTemplate* current = nullptr;
  const DefenseTemplate* next = nullptr;
  // An unbuilt building, at level 0, has no present row: the left column shows zeros and the right
  // one level 1.
  if (record->level > 0) {
    current = defenseRow(m_buildingId, record->level);
    if (current) {
      const auto* store = DefenseTemplate::Instance();
      // At the top level the row stands in for its own successor, so both columns show the same
      // values. The store needs no null test here, because defenseRow has just found a row in it.
      next = current->level == current->maxLevel ? current : store->get(current->nextLevelId);
    }
  } else {
    next = defenseRow(m_buildingId, 1);
  }
  // The order of this list is the numbering of the property nodes: index 0 goes to property_1,
  // index 7 to property_8. Moving an entry moves its value to another label.
  const auto values = [](const DefenseTemplate* row) {
    std::vector<float> v(8, 0.0f);
    if (row) v = {row->damage, row->accuracy, row->armor, row->crit, row->hp, row->attackRange, row->totalHp,
                  row->attackSpeed};
    return v;
  };
  const std::vector<float> now = values(current);
  const std::vector<float> then = values(next);
  // The first seven values print as whole numbers, cut off and not rounded: 12.9 shows as 12. The
  // eighth, attackSpeed, is written after the loop as a double to keep its fraction.
  for (int i = 0; i < 7; ++i) {
    DisplayUtil::SetTextString(info, StringUtil::Format("property_%d.txt", i + 1),
                               LangManager::getFormatStr(StringUtil::Format("defense_property_%d", i + 1), int(now[i])));
    DisplayUtil::SetTextString(info, StringUtil::Format("property_%d.txt_plus", i + 1),
                               LangManager::getFormatStr("defense_property_plus1", int(then[i])));
  }
  DisplayUtil::SetTextString(info, "property_8.txt", LangManager::getFormatStr("defense_property_8", double(now[7])));
  DisplayUtil::SetTextString(info, "property_8.txt_plus", LangManager::getFormatStr("defense_property_plus2", double(then[7])));
}

void BuildingTabDefenseJianZao::updateQueueCheck() { building::updateQueueCheck(m_pNode); }

void BuildingTabDefenseJianZao::updateCdUpdate() {
  const BuildingInfoData* record = recordOf(m_buildingId);
  if (!record) return;
  // A negative timer is shown as 0, since the cast to unsigned long would make it huge.
  DisplayUtil::SetTextString(m_pNode, "txt_time",
                             TimeUtil::GetFormatStr(static_cast<unsigned long>(record->timer > 0 ? record->timer : 0)));
}

void BuildingTabDefenseJianZao::onUpgrade(plat::Ref*) {
  if (!building::passUpgradeThrottle(m_lastUpgradeClick)) return;
  const BuildingInfoData* found = recordOf(m_buildingId);
  if (!found) return;
  // The checks get a copy, so they do not depend on the model keeping its record in place.
  const BuildingInfoData record = *found;
  if (!building::passUpgradeChecks(record, this, building::HelpPages::kDefence)) return;
  building::sendLevelUp(m_buildingId);
}

void BuildingTabDefenseJianZao::onBuyQueueClick(plat::Ref*) {
  if (PlayerModel* player = PlayerModel::Instance()) player->buyCdQueue(1);
}

void BuildingTabDefenseJianZao::onQueueLinkClick(plat::Ref*) {
  if (ModuleManager* modules = ModuleManager::Instance()) modules->showQueueListModule(1);
}

void BuildingTabDefenseJianZao::onSpeedUpClick(plat::Ref*) { BuildingCGMessage::CG_RESOURCE_BUILDING_BOOST(m_buildingId); }

void BuildingTabDefenseJianZao::listResponder() {
  m_responderIds = {kEventBuildingUpdate, kEventBuildingCdUpdate, kEventCdQueueUpdate};
}

void BuildingTabDefenseJianZao::handleResponder(int id, ...) {
  if (id == kEventBuildingUpdate) {
    va_list args;
    va_start(args, id);
    const int buildingId = building::eventBuildingId(args);
    // Closed before the id test, because that test may return and va_end has to run on each path.
    va_end(args);
    if (buildingId != m_buildingId) return;
    updateView();
    updateFightInfo();
  } else if (id == kEventBuildingCdUpdate) {
    // The event's arguments are not read: the tab takes the timer from its own building's record,
    // whichever building the event was for.
    updateCdUpdate();
  } else if (id == kEventCdQueueUpdate) {
    updateQueueCheck();
  }
}

// --- repair cost row ---

bool DefenseRepairResItem::init() {
  if (!IGridItem::init()) return false;
  m_pNode = building::loadRow(this, CSDResItem, "DefenseRepairResItem", m_width, m_height);
  return m_pNode != nullptr;
}

void DefenseRepairResItem::setData(const SDefenseRepairResData& data) {
  m_data = data;
  redraw();
}

// Gives the row the number of durability points to price. setData leaves this count alone, so
// after new data the row shows the former count until this is called.
void DefenseRepairResItem::setCount(int count) {
  m_count = count;
  redraw();
}

void DefenseRepairResItem::redraw() {
  // m_data.cost is the price of one point and may be a fraction, so the product is rounded up: 7
  // points at 0.3 make 2.1 and show as 3.
  const int need = static_cast<int>(std::ceil(static_cast<double>(m_count) * m_data.cost));
  const PlayerModel* player = PlayerModel::Instance();
  const int have = player ? player->getResource(m_data.resId) : 0;
  DisplayUtil::SetTextString(m_pNode, "txt_need", StringUtil::Format("%d", need));
  DisplayUtil::SetTextString(m_pNode, "txt_have", StringUtil::Format("%d", have));
  building::setTick(m_pNode, have >= need);
  DisplayUtil::SetTextString(m_pNode, "txt_name", LangManager::getStr(StringUtil::Format("currency_%d", m_data.resId)));
  ItemModel::setupCurrencyIcon(m_pNode, "img_icon", m_data.resId);
}

// --- repair tab ---

BuildingTabDefenseRepair* BuildingTabDefenseRepair::create(short buildingId) {
  return createTab<BuildingTabDefenseRepair>(buildingId);
}

BuildingTabDefenseRepair::~BuildingTabDefenseRepair() { ResponderManager::remove(this); }

bool BuildingTabDefenseRepair::init() {
  if (!plat::Layer::init()) return false;
  m_pNode = building::loadTabLayout(this, CSDDefenseFix, "BuildingTabDefenseRepair", 0);
  if (!m_pNode) return false;
  m_pGrid = building::makeListGrid<DefenseRepairResGrid>();
  if (!m_pGrid) return false;
  DisplayUtil::AddChildToNode(m_pNode, "node_list", m_pGrid);
  for (const char* path : {"btn_plus", "btn_reduce", "btn_upgrade"})
    DisplayUtil::SetButtonState(m_pNode, path, true, false, 0.1f);
  DisplayUtil::AddClickEventListener(m_pNode, "btn_plus", [this](plat::Ref* s) { onPlus(s); });
  DisplayUtil::AddClickEventListener(m_pNode, "btn_reduce", [this](plat::Ref* s) { onReduce(s); });
  // Slider events of every type lead to the same recount, so the amount and costs follow a drag
  // while it goes on.
  DisplayUtil::AddSliderEventListener(m_pNode, "slider_count", [this](plat::Ref*, plat::ui::Slider::EventType) {
    updateSlider();
  });
  DisplayUtil::AddClickEventListener(m_pNode, "btn_upgrade", [this](plat::Ref* s) { onRepair(s); });
  ResponderManager::add(this);
  // Fills the durability and cost members that updateView prints, so it has to come first.
  resetDatas();
  updateView();
  return true;
}

const DefenseTemplate* BuildingTabDefenseRepair::getCfg() const {
  const BuildingInfoData* record = recordOf(m_buildingId);
  return record ? defenseRow(m_buildingId, record->level) : nullptr;
}

void BuildingTabDefenseRepair::resetDatas() {
  const BuildingInfoData* record = recordOf(m_buildingId);
  const DefenseTemplate* row = getCfg();
  // Without a record or a template row for its level the members keep their former values, and the
  // costs are not cleared.
  if (!record || !row) return;
  const building::Feature feature(record->featureStr);
  // Durability is never below 0, whatever the server stored.
  if (feature.has("hp")) m_currentHp = std::max(0, feature.getInt("hp"));
  m_levelHp = static_cast<int>(row->hp);
  m_totalHp = static_cast<int>(row->totalHp);
  m_costs.clear();
  // A resource with no cost gets no entry, and so neither a row nor a check in onRepair.
  const auto add = [this](int resId, float cost) {
    if (cost <= 0) return;
    SDefenseRepairResData entry;
    entry.resId = resId;
    entry.cost = cost;
    m_costs.push_back(entry);
  };
  // The order of these calls is the order of the entries in m_costs, and onRepair names the first
  // one that falls short.
  add(3, row->repairCostGold);
  add(6, row->repairCostIron);
  add(5, row->repairCostOil);
  add(4, row->repairCostFood);
  add(row->repairCostResourceType, row->repairCostResourceNum);
}

void BuildingTabDefenseRepair::updateView() {
  const BuildingInfoData* record = recordOf(m_buildingId);
  if (!record) return;
  DisplayUtil::SetTextString(m_pNode, "txt_name", StringUtil::Format("%s(LV.%d)", record->name.c_str(), record->level));
  // Durability can exceed one level's hp, so the bar is capped: with 3800 points and a level hp of
  // 1000 it reads 1000/1000, while txt_totalhp below shows the full 3800.
  const int shown = std::min(m_currentHp, m_levelHp);
  DisplayUtil::SetTextString(m_pNode, "hp.txt_hp", StringUtil::Format("HP:%d/%d", shown, m_levelHp));
  // A level hp below 1 gives an empty bar instead of a division by zero. The product is formed in
  // 64 bits, and the percent is cut to a whole number: 255 of 1000 gives 25.
  DisplayUtil::SetLoadingBarValue(m_pNode, "hp.hp",
                                  m_levelHp < 1 ? 0.0f : static_cast<float>(static_cast<int64_t>(shown) * 100 / m_levelHp));
  DisplayUtil::SetTextString(m_pNode, "txt_totalhp", LangManager::getFormatStr("defense_repair_hp", m_currentHp, m_totalHp));
  m_pGrid->setDatas(m_costs);
  // Each refresh puts the slider back to 0, dropping an amount the player had chosen. The
  // updateSlider call then brings the text and the new rows to that amount.
  DisplayUtil::SetSliderValue(m_pNode, "slider_count", 0);
  updateSlider();
}

// Turns the slider's percent into durability points. With a total of 5000 and 3800 left, 1200 are
// missing, and 35 percent makes 420. The division cuts off, so 5 percent of 15 missing points is
// 0.
int BuildingTabDefenseRepair::getRepairAmount() const {
  const auto* slider = DisplayUtil::FindChildAs<plat::ui::Slider>(m_pNode, "slider_count");
  if (!slider) return 0;
  // Held at 0 or above, so a durability over the total asks for no repair instead of a negative
  // one.
  const int64_t missing = std::max<int64_t>(0, static_cast<int64_t>(m_totalHp) - m_currentHp);
  return checkedInt<int>(missing * slider->getPercent() / 100);
}

void BuildingTabDefenseRepair::updateSlider() {
  if (!DisplayUtil::FindChildByName(m_pNode, "slider_count")) return;
  const int amount = getRepairAmount();
  DisplayUtil::SetTextString(m_pNode, "txt_repair_hp", LangManager::getFormatStr("defense_repair_needhp", amount));
  for (DefenseRepairResItem* row : m_pGrid->getItems()) row->setCount(amount);
}

void BuildingTabDefenseRepair::onReduce(plat::Ref*) {
  auto* slider = DisplayUtil::FindChildAs<plat::ui::Slider>(m_pNode, "slider_count");
  if (!slider) return;
  // Steps are 5 percent, held within 0 to 100 here and in onPlus: from 97 a plus gives 100, and a
  // minus after it 95.
  slider->setPercent(std::max(0, slider->getPercent() - 5));
  updateSlider();
}

void BuildingTabDefenseRepair::onPlus(plat::Ref*) {
  auto* slider = DisplayUtil::FindChildAs<plat::ui::Slider>(m_pNode, "slider_count");
  if (!slider) return;
  slider->setPercent(std::min(100, slider->getPercent() + 5));
  updateSlider();
}

void BuildingTabDefenseRepair::onRepair(plat::Ref*) {
  AudioManager::playConfirmBtn();
  if (!DisplayUtil::FindChildByName(m_pNode, "slider_count")) return;
  const int amount = getRepairAmount();
  // Nothing is missing, or the share chosen rounds down to 0: no message and no request.
  if (amount == 0) return;
  const PlayerModel* player = PlayerModel::Instance();
  for (const SDefenseRepairResData& entry : m_costs) {
    // The row shows the amount rounded up; the check asks for it truncated.
    const int64_t need = static_cast<int64_t>(static_cast<double>(amount) * entry.cost);
    // Without a player each balance counts as 0, so a cost of one or more stops the repair with a
    // tip.
    const int have = player ? player->getResource(entry.resId) : 0;
    // The first resource that falls short ends the click with its own tip; later ones are not
    // looked at, and nothing is sent.
    if (have < need) {
      popTips(entry);
      return;
    }
  }
  // Sends durability points, not the slider's percent.
  BuildingCGMessage::CG_REPAIR_DEFENSE(m_buildingId, amount);
}

void BuildingTabDefenseRepair::popTips(const SDefenseRepairResData& entry) {
  TipsPopupNotice::ShowNotice(LangManager::getFormatStr("defense_repair_res_tips",
                                               LangManager::getStr(StringUtil::Format("currency_%d", entry.resId))));
}

void BuildingTabDefenseRepair::listResponder() { m_responderIds = {kEventBuildingUpdate}; }

void BuildingTabDefenseRepair::handleResponder(int id, ...) {
  if (id != kEventBuildingUpdate) return;
  va_list args;
  va_start(args, id);
  const int buildingId = building::eventBuildingId(args);
  va_end(args);
  if (buildingId != m_buildingId) return;
  // The new record may carry another level as well as other durability, so the costs are rebuilt
  // along with it before the view is painted.
  resetDatas();
  updateView();
}

}  // namespace zarn
