/*
 * Lets the player assign air units to four places, 1 and 2 for airborne units and 3 and 4 for
 * aeroplanes. The selected place, m_place, decides which kind the list below offers. A row's set
 * button dispatches an event carrying only the unit's template id; the view catches it, adds the
 * selected place and sends the request. Nothing is changed locally at that moment: the places are
 * redrawn from SoldierModel when the select-update event arrives.
 */
#include "ui/city/airforce/AirForceArrayView.h"

#include <algorithm>
#include <cstdarg>
#include <vector>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/SoldierModel.h"
#include "data/template/TemplateDataUtil.h"
#include "net/protocol/SoldierCGMessage.h"
#include "platform/Log.h"
#include "ui/city/airforce/AirForceShared.h"
#include "ui/city/building/BuildingRows.h"
#include "ui/city/building/BuildingText.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/TipsPopupNotice.h"

namespace zarn {

namespace {

// These kinds go to getAirforceOpenNeedLevel. The list filter compares with the constants of
// SAirForceTemplateData instead, so the two sets should not be mixed.
constexpr int kOpenKindAirborne = 1;
constexpr int kOpenKindAeroplane = 2;

// Builds a dotted node path from a place counted from 1: place 3 with img_select gives
// node_airforce.place_3.img_select.
std::string placePath(int place, const char* child) {
  return StringUtil::Format("node_airforce.place_%d.%s", place, child);
}

}  // namespace

// --- AirForceArrayItem ---

bool AirForceArrayItem::init() {
  if (!IGridItem::init()) return false;
  m_pNode = airforce::loadUnitRow(this, CSDAirForceSelectItem, "AirForceArrayItem", m_width, m_height);
  if (!m_pNode) return false;
  DisplayUtil::SetButtonState(m_pNode, "btn_info", true, false, 0.1f);
  DisplayUtil::SetButtonState(m_pNode, "btn_set", true, false, 0.1f);
  DisplayUtil::AddClickEventListener(m_pNode, "btn_info", [this](plat::Ref*) { onBtnInfo(); });
  DisplayUtil::AddClickEventListener(m_pNode, "btn_set", [this](plat::Ref*) { onBtnSet(); });
  return true;
}

// The level shown is the researched level of the record, not the level of the template row.
void AirForceArrayItem::setData(const AirForceInfoData& record) {
  m_data = record;
  const SAirForceTemplateData row = SoldierModel::getAirForceTemplateData(record.templateId);
  SoldierModel::setupItemIcon(row, m_pNode, "army_head");
  DisplayUtil::SetTextString(m_pNode, "txt_name", StringUtil::Format("%s(LV.%d)", row.name.c_str(), record.researched));
  const SoldierModel* model = SoldierModel::Instance();
  const char* title = "airforce_btn_set";
  bool enabled = true;
  // Tested first, so a unit without research is labelled as such whatever the model says about its
  // being set. Both this state and the already-set one disable the button.
  if (record.researched <= 0) {
    title = "airforce_btn_not_research";
    enabled = false;
  } else if (model && model->isAirForceSet(record.templateId)) {
    title = "airforce_btn_has_set";
    enabled = false;
  }
  DisplayUtil::SetButtonEnabled(m_pNode, "btn_set", enabled, true, false);
  DisplayUtil::SetButtonTxt(m_pNode, "btn_set", LangManager::getStr(title));
}

void AirForceArrayItem::onBtnInfo() { airforce::showUnitTip(m_data.templateId); }

void AirForceArrayItem::onBtnSet() {
  AudioManager::playConfirmBtn();
  // The row does not know which place is selected, so it sends only its id and leaves the place to
  // the view's handler.
  ResponderManager::dispatch<kEventAirForceDeploy>(m_data.templateId);
  ResponderManager::dispatch<kEventArrowButton>();
}

// --- AirForceArrayView ---

AirForceArrayView::~AirForceArrayView() { ResponderManager::remove(this); }

bool AirForceArrayView::init() {
  if (!plat::Layer::init()) return false;
  m_pNode = DisplayUtil::LoadLayout(CSDAirForce);
  if (!m_pNode) {
    plat::log("[AirForceArrayView] create csd node of %s failed!!!", CSDAirForce);
    return false;
  }
  addChild(m_pNode);
  m_pScroll = DisplayUtil::GetChildByName(m_pNode, "scroll_select");
  m_pGrid = building::makeListGrid<AirForceArrayGrid>();
  if (!m_pGrid || !m_pScroll) return false;
  m_pScroll->addChild(m_pGrid);
  DisplayUtil::AddClickEventListener(m_pNode, placePath(1, "panel_click"), [this](plat::Ref*) { onBtnSet1(); });
  DisplayUtil::AddClickEventListener(m_pNode, placePath(2, "panel_click"), [this](plat::Ref*) { onBtnSet2(); });
  DisplayUtil::AddClickEventListener(m_pNode, placePath(3, "panel_click"), [this](plat::Ref*) { onBtnSet3(); });
  DisplayUtil::AddClickEventListener(m_pNode, placePath(4, "panel_click"), [this](plat::Ref*) { onBtnSet4(); });
  // The layout and grid must exist before this, because the events handled here redraw both.
  ResponderManager::add(this);
  updateView();
  return true;
}

void AirForceArrayView::listResponder() {
  // Cleared first so that a repeated call does not list the same ids twice.
  m_responderIds.clear();
  m_responderIds.push_back(kEventAirForceSelectUpdate);
  m_responderIds.push_back(kEventAirForceDeploy);
  m_responderIds.push_back(kEventAirForceChanged);
}

// A select update redraws places and list, while a plain change refills only the list. Only the
// deploy branch opens the argument list, as it alone reads an argument.
void AirForceArrayView::handleResponder(int id, ...) {
  if (id == kEventAirForceSelectUpdate) {
    updateView();
  } else if (id == kEventAirForceChanged) {
    updateListView();
  } else if (id == kEventAirForceDeploy) {
    va_list args;
    va_start(args, id);
    int templateId = 0;
    readEvent<kEventAirForceDeploy>(args, templateId);
    va_end(args);
    // The request counts places from 0, so place 3 is sent as 2. With no place selected m_place is
    // 0 and the event is dropped.
    if (m_place > 0) SoldierCGMessage::CG_AIR_FORCE_SELECT(templateId, m_place - 1);
  }
}

// The two counts say how many places of each kind are open. With borne = 1 and plane = 2, place 1
// opens, place 2 is locked, and places 3 and 4 open.
void AirForceArrayView::updateView() {
  updateShowView();
  const SoldierModel* model = SoldierModel::Instance();
  const int borne = model ? model->getAirBorneCount() : 0;
  const int plane = model ? model->getAirPlaneCount() : 0;
  auto openPair = [this](int count, int first) {
    if (count >= 1) {
      openPlace(first);
    } else {
      closePlace(first);
    }
    if (count >= 2) {
      openPlace(first + 1);
    } else {
      closePlace(first + 1);
    }
  };
  openPair(borne, 1);
  openPair(plane, 3);
  for (int place = 1; place <= kPlaces; ++place) setPlaceImg(place);
  // Comes last because openPlace and closePlace hide every selection mark. An earlier choice is
  // kept; otherwise place 1 is taken if open, or none. This call also refills the list.
  selectPlace(m_place != 0 ? m_place : borne >= 1 ? 1 : 0);
}

// Fills the display nodes, numbered from 1 like the places. A number without a node in the layout
// is skipped, and an empty place has its node hidden.
void AirForceArrayView::updateShowView() {
  const SoldierModel* model = SoldierModel::Instance();
  if (!model) return;
  const int count = static_cast<int>(model->getAirForceSelected().size());
  for (int i = 1; i <= count; ++i) {
    const std::string node = StringUtil::Format("node_%d", i);
    if (!DisplayUtil::FindChildByName(m_pNode, node)) continue;
    const int id = model->getIdOfAirForceIndex(i);
    DisplayUtil::SetNodeVisible(m_pNode, node, id != 0);
    if (id == 0) continue;
    const SAirForceTemplateData row = SoldierModel::getAirForceTemplateData(id);
    std::string photo;
    SoldierModel::getSoldierIconName(row.showImageId, photo);
    DisplayUtil::SetSpriteImg(m_pNode, node + ".army_support", photo);
    DisplayUtil::SetTextString(m_pNode, node + ".txt_name", StringUtil::Format("%s(LV.%d)", row.name.c_str(), row.level));
  }
}

// The state icon of an open place is a plus sign while it is empty and disappears once a unit
// holds it.
void AirForceArrayView::openPlace(int place) {
  const SoldierModel* model = SoldierModel::Instance();
  const bool holds = model && model->getIdOfAirForceIndex(place) != 0;
  DisplayUtil::SetNodeVisible(m_pNode, placePath(place, "img_select"), false);
  DisplayUtil::SetNodeVisible(m_pNode, placePath(place, "icon_state"), !holds);
  if (!holds) DisplayUtil::SetSpriteImg(m_pNode, placePath(place, "icon_state"), "btn_plus.png");
}

void AirForceArrayView::closePlace(int place) {
  DisplayUtil::SetNodeVisible(m_pNode, placePath(place, "img_select"), false);
  DisplayUtil::SetNodeVisible(m_pNode, placePath(place, "icon_state"), true);
  DisplayUtil::SetSpriteImg(m_pNode, placePath(place, "icon_state"), "icon_lock.png");
}

void AirForceArrayView::setPlaceImg(int place) {
  const SoldierModel* model = SoldierModel::Instance();
  const int id = model ? model->getIdOfAirForceIndex(place) : 0;
  std::string photo;
  if (id != 0) {
    SoldierModel::getSoldierIconName(SoldierModel::getAirForceTemplateData(id).showImageId, photo);
  } else {
    photo = place <= 2 ? "army_photo_1.png" : "army_photo_2.png";
  }
  DisplayUtil::SetSpriteImg(m_pNode, placePath(place, "army_head.army_photo"), photo);
}

// Place 0 matches none of the four, so it clears all the marks. The list is refilled because the
// new place may want the other kind of unit.
void AirForceArrayView::selectPlace(int place) {
  m_place = place;
  for (int each = 1; each <= kPlaces; ++each)
    DisplayUtil::SetNodeVisible(m_pNode, placePath(each, "img_select"), each == place);
  updateListView();
}

namespace {

// The sort values of one record, gathered once so that the sort does not query the model in each
// comparison.
struct DeployKey {
  bool deployed = false;
  int level = 0;
  int researchNeedLevel = 0;
  int id = 0;
};

DeployKey deployKeyOf(const AirForceInfoData& record) {
  const SoldierModel* model = SoldierModel::Instance();
  DeployKey key;
  key.deployed = model && model->isAirForceSet(record.templateId);
  key.level = record.researched;
  key.id = record.templateId;
  // Looked up only for units without research, as deployBefore compares this value only when
  // neither unit is deployed or researched.
  if (key.level <= 0) key.researchNeedLevel = SoldierModel::getAirForceDetailTmplData(record.templateId).researchNeedLevel;
  return key;
}

// Deployed units lead, then researched ones, both by falling level, then the rest by rising
// required level. A deployed level 3 thus precedes an undeployed level 9, and an unresearched unit
// needing 5 precedes one needing 8. The id settles ties, which keeps the order the same between
// refreshes.
bool deployBefore(const DeployKey& a, const DeployKey& b) {
  if (a.deployed != b.deployed) return a.deployed;
  if (!a.deployed) {
    const bool aOwned = a.level > 0;
    const bool bOwned = b.level > 0;
    if (aOwned != bOwned) return aOwned;
    if (!aOwned) {
      if (a.researchNeedLevel != b.researchNeedLevel) return a.researchNeedLevel < b.researchNeedLevel;
      return a.id < b.id;
    }
  }
  if (a.level != b.level) return a.level > b.level;
  return a.id < b.id;
}

}  // namespace

// Applies the same order as updateListView, but builds both keys on each call.
bool AirForceArrayView::compareFunc(const AirForceInfoData& a, const AirForceInfoData& b) {
  return deployBefore(deployKeyOf(a), deployKeyOf(b));
}

void AirForceArrayView::updateListView() {
  if (!m_pGrid) return;
  const SoldierModel* model = SoldierModel::Instance();
  if (!model) return;
  // With no place selected, m_place is 0 and the list falls back to airborne units.
  const int kind = m_place > 2 ? SAirForceTemplateData::kAeroplane : SAirForceTemplateData::kAirborne;
  std::vector<std::pair<DeployKey, AirForceInfoData>> rows;
  for (const AirForceInfoData& record : model->getAirForceListDatas())
    if (SoldierModel::getAirForceTemplateData(record.templateId).kind == kind)
      rows.emplace_back(deployKeyOf(record), record);
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return deployBefore(a.first, b.first); });
  std::vector<AirForceInfoData> sorted;
  sorted.reserve(rows.size());
  for (const auto& row : rows) sorted.push_back(row.second);
  // The grid needs its new rows before updateScroll fits it to the scroll view.
  m_pGrid->setDatas(sorted);
  updateScroll();
}

void AirForceArrayView::updateScroll() { building::fitGridInScroll(m_pScroll, m_pGrid); }

// The count argument is how many places of the kind must be open for this one to be usable. For
// place 4 it is 2, so with open = 1 the player gets a tip with the needed level and the selection
// stays as it was.
void AirForceArrayView::pressPlace(int place, int kind, int count, int open) {
  AudioManager::playConfirmBtn();
  // Only place 1 is a tutorial target.
  if (place == 1) ResponderManager::dispatch<kEventArrowButton>();
  if (open < count) {
    TipsPopupNotice::ShowNotice(
        LangManager::getFormatStr("airforce_use_tip1", TemplateDataUtil::getAirforceOpenNeedLevel(kind, count)));
    return;
  }
  selectPlace(place);
}

void AirForceArrayView::onBtnSet1() {
  const SoldierModel* model = SoldierModel::Instance();
  pressPlace(1, kOpenKindAirborne, 1, model ? model->getAirBorneCount() : 0);
}

void AirForceArrayView::onBtnSet2() {
  const SoldierModel* model = SoldierModel::Instance();
  pressPlace(2, kOpenKindAirborne, 2, model ? model->getAirBorneCount() : 0);
}

void AirForceArrayView::onBtnSet3() {
  const SoldierModel* model = SoldierModel::Instance();
  pressPlace(3, kOpenKindAeroplane, 1, model ? model->getAirPlaneCount() : 0);
}

// Place 4 is the second aeroplane place, hence count 2, just as place 2 is the second airborne
// one.
void AirForceArrayView::onBtnSet4() {
  const SoldierModel* model = SoldierModel::Instance();
  pressPlace(4, kOpenKindAeroplane, 2, model ? model->getAirPlaneCount() : 0);
}

// Returns the panel that takes the taps, whether the place is open or locked.
plat::Node* AirForceArrayView::getSetButton(int place) const {
  return DisplayUtil::FindChildByName(m_pNode, placePath(place, "panel_click"));
}

// Searches only the grid's current rows, so a unit of the kind not being listed gives null.
AirForceArrayItem* AirForceArrayView::getSetItem(int id) const {
  if (!m_pGrid) return nullptr;
  for (AirForceArrayItem* row : m_pGrid->getItems())
    if (row->getData().templateId == id) return row;
  return nullptr;
}

}  // namespace zarn
