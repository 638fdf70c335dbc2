/*
 * Draws the owned officers as pages of portraits and shows one chosen officer on a card whose
 * buttons open the tip, rank-up, experience and training screens. The module loads the window
 * frame and hosts the panel, and its setData passes an officer id down. updateSoldierPageview is
 * the central rebuild: it copies and sorts the officers, fits the page count, fills the cells and
 * ends in setCurItem, which redraws the card through updateView. The chosen officer is held as an
 * id in m_selected, with 0 meaning that none is wanted yet, and is looked up in PetModel at each
 * use. Cell pointers last only until the next rebuild.
 */
#include "ui/city/army/PetManagerModule.h"

#include <algorithm>
#include <cstdarg>
#include <string>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/BuildingModel.h"
#include "data/GameFuncModel.h"
#include "data/PetModel.h"
#include "data/SoldierModel.h"
#include "data/UpCheckModel.h"
#include "data/template/EconomyTemplates.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/ui/PageView.h"
#include "platform/ui/Widget.h"
#include "ui/city/army/PetInfoModule.h"
#include "ui/city/building/BuildingText.h"
#include "ui/city/officer/OfficerShared.h"
#include "ui/city/officer/PetTrainingTab.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/framework/TipsPopupNotice.h"

namespace zarn {

namespace {

// Passed to showBuildingModule when the academy window is opened for training.
constexpr short kAcademyTab = 3;

// Cell names count from 1 and sit under the child named "content", which is why
// updateSoldierPageview gives that name to each layout it loads.
std::string cellPath(int i) { return StringUtil::Format("content.scroll_item_%d", i); }

// Counts as open when there is no GameFuncModel, so a missing model neither hides nor blocks
// rank-up. showTip is false when only the button's visibility is decided and true when the player
// has pressed it.
bool funcOpen(bool showTip) {
  const GameFuncModel* funcs = GameFuncModel::Instance();
  return !funcs || funcs->isFuncOpened(PetManagerUi::kRankUpFunc, showTip);
}

}  // namespace

// --- PetManagerUi ---

PetManagerUi* PetManagerUi::create() { return plat::createAndInit<PetManagerUi>(); }

// Pairs with the add at the end of init, so the manager is not left holding a pointer to a
// destroyed panel. It also runs for a panel whose init failed before it registered.
PetManagerUi::~PetManagerUi() { ResponderManager::remove(this); }

// Fails only when the base layer or the main layout fails. A missing page view is tolerated: the
// pointers stay null and the paging methods return early.
bool PetManagerUi::init() {
  if (!plat::Layer::init()) return false;
  m_pNode = DisplayUtil::LoadLayout(CSDPetManagerUi);
  if (!m_pNode) {
    plat::log("[PetManagerUi] create csd node of %s failed!!!", CSDPetManagerUi);
    return false;
  }
  addChild(m_pNode);
  officer::setNameShadow(m_pNode, "txt_name");
  DisplayUtil::AddClickEventListener(m_pNode, "btn_info", [this](plat::Ref*) { onBtnInfo(); });
  DisplayUtil::AddClickEventListener(m_pNode, "btn_upgrade", [this](plat::Ref*) { onUpgrade(); });
  DisplayUtil::AddClickEventListener(m_pNode, "btn_addexp", [this](plat::Ref*) { onAddExp(); });
  DisplayUtil::AddClickEventListener(m_pNode, "btn_train", [this](plat::Ref*) { onTraining(); });
  for (const char* arrow : {"btn_left", "btn_right"}) DisplayUtil::SetButtonEnabled(m_pNode, arrow, true, false, false);
  DisplayUtil::AddClickEventListener(m_pNode, "btn_left", [this](plat::Ref*) { onLeft(); });
  DisplayUtil::AddClickEventListener(m_pNode, "btn_right", [this](plat::Ref*) { onRight(); });
  m_pPageView = DisplayUtil::FindChildAs<plat::ui::PageView>(m_pNode, "page_view");
  if (m_pPageView) {
    m_pPageView->setClippingEnabled(false);
    // Page 0 serves two purposes: it shows the first officers and is the source that further pages
    // are cloned from. It must therefore survive each rebuild.
    m_pTemplatePage = m_pPageView->getPage(0);
    // The event type is ignored, because the arrows depend only on the current index and the page
    // count.
    m_pPageView->addEventListener(
        [this](plat::Ref* sender, plat::ui::PageView::EventType) { onPageViewClick(sender); });
  }
  updateGameFuncView();
  // Fills the panel before any setData call. m_selected is still 0 here, so the first officer in
  // sort order gets the card.
  updateSoldierPageview();
  ResponderManager::add(this);
  return true;
}

// The id is stored first and the rebuild then searches for it, so the list also turns to the page
// holding that officer. Passing 0 selects the first officer.
void PetManagerUi::setData(int64_t officerId) {
  m_selected = officerId;
  updateSoldierPageview();
}

// Must remain a strict ordering, as std::stable_sort requires one; officers that compare equal
// keep the order in which the model returned them.
bool PetManagerUi::compare(const PetData& a, const PetData& b) { return officer::strongerFirst(a, b); }

// Safe to call repeatedly: pages and cells are reused, while the officer list and the cell map are
// rebuilt from nothing. Without the page view or its template page it leaves the panel as it is.
void PetManagerUi::updateSoldierPageview() {
  if (!m_pPageView || !m_pTemplatePage) return;
  m_officers.clear();
  if (const PetModel* pets = PetModel::Instance()) pets->getPetDatasVector(m_officers, 0);
  std::stable_sort(m_officers.begin(), m_officers.end(), &PetManagerUi::compare);

  // Cells may go with their pages: the card's cell is found again below.
  m_pSelectedCell = nullptr;
  // The keys are raw button pointers that may belong to pages removed below, so the map is emptied
  // before the page count changes.
  m_cellOfficers.clear();
  // Rounds up to whole pages and keeps at least one. With eight to a page, 8 officers give 15 / 8
  // = 1, 9 give 16 / 8 = 2, and none gives 7 / 8 = 0, raised to 1.
  const std::size_t pages = std::max<std::size_t>(1, (m_officers.size() + kItemsPerPage - 1) / kItemsPerPage);
  while (m_pPageView->getPageCount() < pages) {
    plat::ui::Widget* page = m_pTemplatePage->clone();
    plat::Node* content = page ? DisplayUtil::LoadLayout(CSDPetManagerUiScrollPage) : nullptr;
    // Stops adding pages when a clone or its layout cannot be made; otherwise the loop would never
    // end, since the page count would not grow. Officers beyond the existing cells then get no
    // portrait.
    if (!content) break;
    // The clone brings copies of page 0's children, so they are dropped before the freshly loaded
    // cells go in.
    page->removeAllChildren();
    content->setName("content");
    page->addChild(content);
    m_pPageView->addPage(page);
  }
  // Trims from the end, so page 0, which m_pTemplatePage points to, is never removed.
  while (m_pPageView->getPageCount() > pages && m_pPageView->getPageCount() > 1)
    m_pPageView->removePageAtIndex(m_pPageView->getPageCount() - 1);

  // Runs on across pages, so officers fill the cells in sort order. With 9 officers, the second
  // page shows one cell and hides the other seven.
  std::size_t next = 0;
  plat::ui::Widget* chosen = nullptr;
  int64_t chosenId = 0;
  std::size_t chosenPage = 0;
  for (std::size_t p = 0; p < m_pPageView->getPageCount(); ++p) {
    plat::ui::Widget* page = m_pPageView->getPage(p);
    for (int i = 1; i <= kItemsPerPage; ++i) {
      plat::Node* cell = DisplayUtil::FindChildByName(page, cellPath(i));
      if (!cell) continue;
      if (next >= m_officers.size()) {
        cell->setVisible(false);
        continue;
      }
      const PetData& officer = m_officers[next++];
      cell->setVisible(true);
      if (const PetTemplate* row = officer::petRow(officer.templateId)) {
        officer::setHead(cell, "officer_head.officer_head", row->photo);
        DisplayUtil::SetTextString(cell, "txt_level", LangManager::getFormatStr("array_icon_lv", int(officer.level)));
        PetModel::setupIconYuan(cell, "officer_head.icon_yuan", row->rarityId);
        const UpCheckModel* checks = UpCheckModel::Instance();
        DisplayUtil::SetNodeVisible(cell, "node_notice", checks && checks->isPetHasNotice(row->rootTmplId));
      }
      auto* button = DisplayUtil::FindChildAs<plat::ui::Widget>(cell, "btn");
      if (!button) continue;
      // Lets the touch travel on past the button, so a drag that starts on a portrait can still
      // reach the page view.
      button->setSwallowTouches(false);
      DisplayUtil::SetButtonEnabled(cell, "btn", true, true, false);
      DisplayUtil::AddClickEventListener(cell, "btn", [this](plat::Ref* sender) { onItemClick(sender); });
      m_cellOfficers[button] = officer.id;
      // With nothing selected the first usable cell wins; otherwise only the cell of the selected
      // officer does.
      const bool pick = (m_selected == 0 && !chosen) || (m_selected != 0 && officer.id == m_selected);
      if (pick) {
        // Cleared so that setCurItem sees a change and does its full work. For a selected id of
        // 42, setCurItem(42, cell) would otherwise return early, leaving m_pSelectedCell null and
        // the card undrawn. Later cells cannot be picked by mistake, because chosen is already
        // set.
        if (m_selected != 0) m_selected = 0;
        chosen = button;
        chosenId = officer.id;
        chosenPage = p;
      }
    }
  }
  // Comes before scrollToPage so that pages just added or removed are laid out when the scroll
  // needs them.
  m_pPageView->forceDoLayout();
  if (chosen) {
    setCurItem(chosenId, chosen);
    if (m_pPageView->getCurrentPageIndex() != chosenPage) m_pPageView->scrollToPage(chosenPage);
  } else {
    // Reached when there are no officers or the wanted one has no cell. The card is still drawn
    // from m_selected, and is cleared if that id finds no officer.
    updateView();
  }
  // The page count may have changed without any page turn, so the arrows are brought up to date by
  // hand.
  onPageViewClick(m_pPageView);
}

// The selected cell's button is disabled and the previous one enabled again, so one portrait at a
// time is marked. Choosing the same officer again only reasserts the disabled state and skips the
// card redraw.
void PetManagerUi::setCurItem(int64_t officerId, plat::ui::Widget* cell) {
  if (officerId == m_selected) {
    if (m_pSelectedCell) DisplayUtil::SetButtonEnabled(dynamic_cast<plat::ui::Button*>(m_pSelectedCell), false, true, false);
    return;
  }
  m_selected = officerId;
  if (m_pSelectedCell && m_pSelectedCell != cell)
    DisplayUtil::SetButtonEnabled(dynamic_cast<plat::ui::Button*>(m_pSelectedCell), true, true, false);
  m_pSelectedCell = cell;
  DisplayUtil::SetButtonEnabled(dynamic_cast<plat::ui::Button*>(cell), false, true, false);
  updateView();
}

// The sender is used only as a key into m_cellOfficers, so a button that is not in the current map
// is ignored.
void PetManagerUi::onItemClick(plat::Ref* sender) {
  auto* cell = dynamic_cast<plat::ui::Widget*>(sender);
  auto it = cell ? m_cellOfficers.find(cell) : m_cellOfficers.end();
  if (it != m_cellOfficers.end()) setCurItem(it->second, cell);
}

plat::ui::Widget* PetManagerUi::getCellOf(int64_t officerId) const {
  for (const auto& entry : m_cellOfficers)
    if (entry.second == officerId) return entry.first;
  return nullptr;
}

// Returns the model's own record, or null when the model or the officer is gone. Callers fetch it
// anew for each action and do not store it.
const PetData* PetManagerUi::selectedOfficer() const {
  const PetModel* pets = PetModel::Instance();
  return pets ? pets->getPetDataByUuid(m_selected) : nullptr;
}

void PetManagerUi::clearView() {
  for (const char* hidden : {"txt_state", "property_node", "property_2_node", "txt_traing", "btn_upgrade.node_notice"})
    DisplayUtil::SetNodeVisible(m_pNode, hidden, false);
  for (const char* emptied : {"txt_name", "txt_type", "txt_level", "txt_state"})
    DisplayUtil::SetTextString(m_pNode, emptied, "");
}

// Needs both the officer and its template row; if either is missing the card is cleared, so the
// lines below can use both freely.
void PetManagerUi::updateView() {
  const PetData* officer = selectedOfficer();
  const PetTemplate* row = officer ? officer::petRow(officer->templateId) : nullptr;
  if (!row) {
    clearView();
    return;
  }
  officer::setFormationMark(m_pNode, "txt_state", officer->id);
  DisplayUtil::SetNodeVisible(m_pNode, "txt_traing", officer->inTraining);
  DisplayUtil::SetNodeVisible(m_pNode, "btn_upgrade.node_notice", false);
  // The row named by rebornPetTmplId is the next rank. Without one the button stays but is
  // disabled; with one, the notice mark appears only if PetResCheck passes for that next row.
  if (const PetTemplate* next = officer::petRow(row->rebornPetTmplId)) {
    DisplayUtil::SetButtonEnabled(m_pNode, "btn_upgrade", true, true, false);
    const PetModel* pets = PetModel::Instance();
    DisplayUtil::SetNodeVisible(m_pNode, "btn_upgrade.node_notice", pets && pets->PetResCheck(next, false));
  } else {
    DisplayUtil::SetButtonEnabled(m_pNode, "btn_upgrade", false, true, false);
  }
  std::string photo;
  PetModel::getPetPhotoNameStr(row->photo, photo);
  DisplayUtil::SetSpriteImg(m_pNode, "officer_photo.officer_photo", photo);
  DisplayUtil::SetTextString(m_pNode, "txt_name", row->name);
  DisplayUtil::SetTextColor(m_pNode, "txt_name", SoldierModel::getColorByQuality(row->rarityId));
  DisplayUtil::SetTextString(m_pNode, "txt_level", LangManager::getFormatStr("array_icon_lv", int(officer->level)));
  DisplayUtil::SetTextString(m_pNode, "txt_type", officer::typeText(row->petCatalogId));
  DisplayUtil::SetImg(m_pNode, "img_frame", StringUtil::Format("icon_frame_%d.png", row->rarityId));
  officer::setExpBar(m_pNode, "node_exp.expbar", officer->exp, officer->expNeed);
  DisplayUtil::SetTextString(m_pNode, "node_exp.txt_expbar",
                             StringUtil::Format("%d/%d", int(officer->exp), int(officer->expNeed)));
  DisplayUtil::SetTextString(
      m_pNode, "txt_camp",
      LangManager::getFormatStr("camp_label", LangManager::getStr(StringUtil::Format("camp_name_%d", row->allianceId))));
  DisplayUtil::SetTextString(m_pNode, "txt_info", row->desc);
  // Level 1 and below is passed as bonus level 0, while level 2 is passed as 2.
  PetInfoModule::fillBonusLines(m_pNode, row->petCatalogId, *row, officer->level < 2 ? 0 : officer->level);
}

// Also called directly by the rebuild. With three pages, index 0 enables only the right arrow,
// index 1 both and index 2 only the left; a single page disables both.
void PetManagerUi::onPageViewClick(plat::Ref* sender) {
  if (sender != m_pPageView || !m_pPageView) return;
  const std::size_t current = m_pPageView->getCurrentPageIndex();
  DisplayUtil::SetButtonEnabled(m_pNode, "btn_left", current > 0, false, false);
  DisplayUtil::SetButtonEnabled(m_pNode, "btn_right", current + 1 < m_pPageView->getPageCount(), false, false);
}

// The index is tested before 1 is subtracted, so the first page never asks for a page below zero.
void PetManagerUi::onLeft() {
  if (m_pPageView && m_pPageView->getCurrentPageIndex() > 0)
    m_pPageView->scrollToPage(m_pPageView->getCurrentPageIndex() - 1);
}

void PetManagerUi::onRight() {
  if (m_pPageView && m_pPageView->getCurrentPageIndex() + 1 < m_pPageView->getPageCount())
    m_pPageView->scrollToPage(m_pPageView->getCurrentPageIndex() + 1);
}

void PetManagerUi::updateGameFuncView() { DisplayUtil::SetButtonVisible(m_pNode, "btn_upgrade", funcOpen(false)); }

void PetManagerUi::listResponder() { m_responderIds = {kEventPetInfo, kEventFuncOpenClosed}; }

// The event's values arrive as variadic arguments, so they must be read with the types the event
// was sent with; readEvent takes them from the event id. The id is checked first, so another
// event's arguments are never read this way.
void PetManagerUi::handleResponder(int id, ...) {
  if (id == kEventFuncOpenClosed) {
    updateGameFuncView();
    return;
  }
  if (id != kEventPetInfo) return;
  va_list args;
  va_start(args, id);
  long long officerId = 0;
  int templateId = 0;
  readEvent<kEventPetInfo>(args, officerId, templateId);
  va_end(args);
  // News of an officer not on the card causes no rebuild.
  if (officerId == m_selected && selectedOfficer()) updateSoldierPageview();
}

void PetManagerUi::onBtnInfo() {
  AudioManager::playConfirmBtn();
  const PetData* officer = selectedOfficer();
  const PetTemplate* row = officer ? officer::petRow(officer->templateId) : nullptr;
  ModuleManager* modules = ModuleManager::Instance();
  if (row && modules) modules->showPetInfoModule(PetTemplate(*row), LayerManager::PanelLayer());
}

void PetManagerUi::onUpgrade() {
  AudioManager::playConfirmBtn();
  const PetData* officer = selectedOfficer();
  if (!officer || !funcOpen(true)) return;
  if (const PetTemplate* row = officer::petRow(officer->templateId)) officer::showPetDetail(*row);
}

void PetManagerUi::onAddExp() {
  AudioManager::playConfirmBtn();
  if (const PetData* officer = selectedOfficer()) officer::showAllocateExp(officer->id);
}

// Training is refused once the officer's level reaches the academy's: with an academy at level 10,
// an officer at 9 goes through and one at 10 gets the notice. If no academy record is found, the
// check is skipped and the window is still requested.
void PetManagerUi::onTraining() {
  AudioManager::playConfirmBtn();
  const PetData* officer = selectedOfficer();
  if (!officer) return;
  const BuildingModel* buildings = BuildingModel::Instance();
  const BuildingInfoData* academy = buildings ? buildings->getBuildingData(PetModel::kMilitaryAcademy) : nullptr;
  if (academy && officer->level >= academy->level) {
    TipsPopupNotice::ShowNotice(LangManager::getStr("pet_training_level_max_tip"));
    return;
  }
  // Set before the window opens, so the training tab can find the officer there;
  // showBuildingModule itself takes no officer id.
  PetTrainingTab::tempAddPet = officer->id;
  if (ModuleManager* modules = ModuleManager::Instance())
    modules->showBuildingModule(module::kJunxiao, PetModel::kMilitaryAcademy, kAcademyTab);
}

// --- PetManagerModule ---

PetManagerModule::PetManagerModule() : BaseUIModule(module::kPetManager) {}

// The panel is created after the frame because it is placed in the frame's node_content. If either
// cannot be made, init fails and the module is unusable.
bool PetManagerModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = DisplayUtil::LoadLayout(CSDMainPop);
  if (!m_pContentNode) {
    plat::log("[PetManagerModule] create csd node of %s failed!!!", CSDMainPop);
    return false;
  }
  addChild(m_pContentNode);
  DisplayUtil::SetButtonState(m_pContentNode, "btn_close", true, false, 0.1f);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_close", [this](plat::Ref*) {
    AudioManager::playBackBtn();
    remove();
  });
  DisplayUtil::SetTextString(m_pContentNode, "txt_title", LangManager::getStr("pet_manage_title"));
  m_pUi = PetManagerUi::create();
  if (!m_pUi) {
    plat::log("[PetManagerModule] create csd node of %s failed!!!", "PetManagerUi");
    return false;
  }
  DisplayUtil::AddChildToNode(m_pContentNode, "node_content", m_pUi);
  return true;
}

// Works only after init, which creates the panel; before that the id is dropped, not remembered.
void PetManagerModule::setData(int64_t officerId) {
  if (m_pUi) m_pUi->setData(officerId);
}

}  // namespace zarn
