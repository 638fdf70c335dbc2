/*
 * Lists the air units in a sorted grid and lets each row keep itself up to date. The view rebuilds
 * and sorts the whole list on kEventAirForceList, while each row listens for changes to its own
 * unit and to the base and then refills itself from SoldierModel. Sorting works on small keys
 * computed once per record, so the model lookups are not repeated in each comparison. A row only
 * opens other windows; the research request itself is not sent from here.
 */
#include "ui/city/airforce/AirForceListView.h"

#include <algorithm>
#include <cstdarg>
#include <vector>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/SoldierModel.h"
#include "platform/Log.h"
#include "ui/city/airforce/AirForceShared.h"
#include "ui/city/army/ArmyShared.h"
#include "ui/city/building/BuildingRows.h"
#include "ui/city/building/BuildingText.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"

namespace zarn {

namespace {

// Used for the line that asks for a higher base level; the top-level line takes army::kRed
// instead.
const plat::Color3B kNeedRed(255, 0, 0);

}  // namespace

// --- AirForceResearchItem ---

AirForceResearchItem::~AirForceResearchItem() { ResponderManager::remove(this); }

bool AirForceResearchItem::init() {
  if (!IGridItem::init()) return false;
  m_pNode = airforce::loadUnitRow(this, CSDAirForceItem, "AirForceResearchItem", m_width, m_height);
  if (!m_pNode) return false;
  DisplayUtil::SetButtonState(m_pNode, "btn_info", true, false, 0.1f);
  DisplayUtil::SetButtonState(m_pNode, "btn_upgrade", true, false, 0.1f);
  DisplayUtil::AddClickEventListener(m_pNode, "btn_info", [this](plat::Ref*) { onBtnInfo(); });
  DisplayUtil::AddClickEventListener(m_pNode, "btn_upgrade", [this](plat::Ref*) { onBtnUpgrade(); });
  // Registering comes last, so a row whose layout failed to load never receives events. The
  // destructor takes it off again.
  ResponderManager::add(this);
  return true;
}

void AirForceResearchItem::setData(const AirForceInfoData& record) {
  m_data = record;
  // Rows are reused for other units, so the deployed mark is cleared first and set again only for
  // a researched unit that the model reports as placed.
  DisplayUtil::SetNodeVisible(m_pNode, "txt_state", false);
  const SAirForceTemplateData current = SoldierModel::getAirForceTemplateData(record.templateId);
  const SoldierModel* model = SoldierModel::Instance();
  if (record.researched > 0) {
    DisplayUtil::SetButtonTxt(m_pNode, "btn_upgrade", LangManager::getStr("airforce_btn_upgrade"));
    DisplayUtil::SetNodeVisible(m_pNode, "txt_state", model && model->isAirForceSet(record.templateId));
  } else {
    DisplayUtil::SetButtonTxt(m_pNode, "btn_upgrade", LangManager::getStr("airforce_btn_research"));
  }
  SoldierModel::setupItemIcon(current, m_pNode, "army_head");
  DisplayUtil::SetTextString(m_pNode, "txt_name",
                             StringUtil::Format("%s(LV.%d)", current.name.c_str(), record.researched));
  // nextLevelId 0 marks the top level. There is no next row to measure against, so the button is
  // disabled and setNeedLine is skipped.
  if (current.nextLevelId == 0) {
    DisplayUtil::SetButtonEnabled(m_pNode, "btn_upgrade", false, true, false);
    DisplayUtil::SetNodeVisible(m_pNode, "txt_need", true);
    DisplayUtil::SetTextString(m_pNode, "txt_need", LangManager::getStr("airforce_upgrade_tip3"));
    // The list's top-rank red, set on every fill since rows are reused.
    DisplayUtil::SetTextColor(m_pNode, "txt_need", army::kRed);
    DisplayUtil::SetNodeVisible(m_pNode, "army_head.node_lock", false);
    return;
  }
  DisplayUtil::SetButtonEnabled(m_pNode, "btn_upgrade", true, true, false);
  setNeedLine(current, SoldierModel::getAirForceTemplateData(current.nextLevelId));
}

void AirForceResearchItem::setNeedLine(const SAirForceTemplateData& current, const SAirForceTemplateData& next) {
  bool hasBase = false;
  const int level = airforce::baseLevel(&hasBase);
  if (!hasBase) return;
  const bool owned = m_data.researched > 0;
  DisplayUtil::SetNodeVisible(m_pNode, "army_head.node_lock", !owned);
  // An unowned unit is measured by its own row, an owned one by the row it would become. With a
  // base at level 10 and a next row needing 12, 10 < 12 holds and the red line asks for level 12.
  const int need = owned ? next.researchNeedLevel : current.researchNeedLevel;
  if (level < need) {
    DisplayUtil::SetNodeVisible(m_pNode, "txt_need", true);
    DisplayUtil::SetTextString(m_pNode, "txt_need", LangManager::getFormatStr("airforce_upgrade_tip2", need));
    DisplayUtil::SetTextColor(m_pNode, "txt_need", kNeedRed);
    DisplayUtil::SetSpriteImg(m_pNode, "army_head.node_lock.icon_lock", "icon_lock.png");
    return;
  }
  DisplayUtil::SetNodeVisible(m_pNode, "txt_need", false);
  auto showGreen = [this](const char* key) {
    DisplayUtil::SetNodeVisible(m_pNode, "txt_need", true);
    DisplayUtil::SetTextString(m_pNode, "txt_need", LangManager::getStr(key));
    DisplayUtil::SetTextColor(m_pNode, "txt_need", army::kGreen);
  };
  // An unowned unit that can be researched now gets the open lock and leaves here; the lines below
  // put the closed lock back on a reused row.
  if (!owned && airforce::canResearch(m_data.templateId)) {
    showGreen("airforce_upgrade_tip1");
    DisplayUtil::SetSpriteImg(m_pNode, "army_head.node_lock.icon_lock", "icon_lockopen.png");
    return;
  }
  if (airforce::canResearch(next.id)) showGreen("airforce_upgrade_tip4");
  DisplayUtil::SetSpriteImg(m_pNode, "army_head.node_lock.icon_lock", "icon_lock.png");
}

void AirForceResearchItem::listResponder() {
  m_responderIds.clear();
  m_responderIds.push_back(kEventAirForceChanged);
  m_responderIds.push_back(kEventAirForceBase);
}

// A change event carries the old and the new template id. A row showing 101 that receives 101 to
// 102 refills with record 102 and answers to 102 from then on; changes of other units are ignored.
// A base event refills the same id, since the base level decides the need line.
void AirForceResearchItem::handleResponder(int id, ...) {
  int refillId = m_data.templateId;
  if (id == kEventAirForceChanged) {
    va_list args;
    va_start(args, id);
    int oldId = 0;
    int newId = 0;
    airforce::readChange(args, oldId, newId);
    va_end(args);
    if (oldId != m_data.templateId) return;
    refillId = newId;
  } else if (id != kEventAirForceBase) {
    return;
  }
  const SoldierModel* model = SoldierModel::Instance();
  const AirForceInfoData* record = model ? model->getAirForceInfoData(refillId) : nullptr;
  // setData works by reference and calls into the model and the display while it runs, so it gets
  // a copy instead of the model's own record. With no record found, the row stays as it was.
  if (record) setData(AirForceInfoData(*record));
}

void AirForceResearchItem::onBtnInfo() { airforce::showUnitTip(m_data.templateId); }

void AirForceResearchItem::onBtnUpgrade() {
  // The throttle works on this row's own m_lastClick. A refused click ends here, without sound or
  // window.
  if (!airforce::passResearchThrottle(m_lastClick)) return;
  AudioManager::playConfirmBtn();
  const AirForceInfoData copy = m_data;
  if (ModuleManager* modules = ModuleManager::Instance())
    modules->showAirForceResearchConfirmModule(copy, LayerManager::PanelLayer());
}

// --- AirForceListView ---

AirForceListView::~AirForceListView() { ResponderManager::remove(this); }

bool AirForceListView::init() {
  if (!plat::Layer::init()) return false;
  m_pNode = DisplayUtil::LoadLayout(CSDAirForceScroll);
  if (!m_pNode) {
    plat::log("[AirForceListView] create csd node of %s failed!!!", CSDAirForceScroll);
    return false;
  }
  m_pNode->setPosition(0, -1136);
  addChild(m_pNode);
  m_pScroll = DisplayUtil::GetChildByName(m_pNode, "ScrollView_1");
  m_pGrid = building::makeListGrid<AirForceResearchGrid>();
  if (!m_pGrid || !m_pScroll) return false;
  m_pScroll->addChild(m_pGrid);
  ResponderManager::add(this);
  // The first fill uses what the model already holds, so the list does not wait for an event. It
  // must follow the grid's creation, as updateView returns at once without one.
  updateView();
  return true;
}

void AirForceListView::listResponder() {
  m_responderIds.clear();
  m_responderIds.push_back(kEventAirForceList);
}

void AirForceListView::handleResponder(int id, ...) {
  // Only this event sorts again. A row changed by its own event keeps its position until
  // updateView next runs.
  if (id == kEventAirForceList) updateView();
}

namespace {

// What the order reads of a record, looked up once per record.
struct ResearchKey {
  int level = 0;
  // This and researchNeedLevel are filled only for unowned units; owned ones keep the defaults,
  // which researchBefore does not read for them.
  bool affordable = false;
  int researchNeedLevel = 0;
  int id = 0;
};

ResearchKey researchKeyOf(const AirForceInfoData& record) {
  ResearchKey key;
  key.level = record.researched;
  key.id = record.templateId;
  if (key.level <= 0) {
    key.affordable = airforce::canResearch(record.templateId);
    key.researchNeedLevel = SoldierModel::getAirForceDetailTmplData(record.templateId).researchNeedLevel;
  }
  return key;
}

// A strict order as std::sort requires: two equal keys give false both ways. Level 5 id 12 comes
// before level 5 id 30, then an affordable unowned unit needing base level 9, then an unaffordable
// one needing 4, because affordability is compared before the needed level.
bool researchBefore(const ResearchKey& a, const ResearchKey& b) {
  const bool aOwned = a.level > 0;
  const bool bOwned = b.level > 0;
  if (aOwned != bOwned) return aOwned;
  if (aOwned) {
    if (a.level != b.level) return a.level > b.level;
    return a.id < b.id;
  }
  if (a.affordable != b.affordable) return a.affordable;
  if (a.researchNeedLevel != b.researchNeedLevel) return a.researchNeedLevel < b.researchNeedLevel;
  return a.id < b.id;
}

}  // namespace

// Builds both keys on every call, model lookups included; updateView sorts prepared keys with the
// same rule instead.
bool AirForceListView::compareFunc(const AirForceInfoData& a, const AirForceInfoData& b) {
  return researchBefore(researchKeyOf(a), researchKeyOf(b));
}

void AirForceListView::updateView() {
  if (!m_pGrid) return;
  const SoldierModel* model = SoldierModel::Instance();
  if (!model) return;
  const std::vector<AirForceInfoData>& list = model->getAirForceListDatas();
  // Each key is paired with its index in the model's list, so the sort moves small pairs and the
  // records are copied just once, in final order. The list must not change until that copy is
  // done.
  std::vector<std::pair<ResearchKey, std::size_t>> order;
  order.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) order.emplace_back(researchKeyOf(list[i]), i);
  std::sort(order.begin(), order.end(),
            [](const auto& a, const auto& b) { return researchBefore(a.first, b.first); });
  std::vector<AirForceInfoData> sorted;
  sorted.reserve(list.size());
  for (const auto& entry : order) sorted.push_back(list[entry.second]);
  m_pGrid->setDatas(sorted);
  // Follows setDatas so that the scroll area is fitted to the new rows.
  updateScroll();
}

void AirForceListView::updateScroll() { building::fitGridInScroll(m_pScroll, m_pGrid); }

// A linear walk over the rows the grid holds now; the first match wins.
AirForceResearchItem* AirForceListView::getResearchItem(int id) const {
  if (!m_pGrid) return nullptr;
  for (AirForceResearchItem* row : m_pGrid->getItems())
    if (row->getData().templateId == id) return row;
  return nullptr;
}

}  // namespace zarn
