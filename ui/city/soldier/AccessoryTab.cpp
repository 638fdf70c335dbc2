/*
 * Keeps a sorted copy of the owned units, spreads it over the item nodes of a page view and shows
 * the details of one selected unit. The selection is held as a uuid, and the details are read from
 * the soldier model at each redraw, so they can be newer than the sorted copy behind the pages.
 * init loads the layout and registers for events but fills no page; updateSoldierPageview does
 * that and must run before items can be clicked or looked up. A click goes from the button through
 * the button-to-uuid map to setCurItem, which redraws through updateView. Code that matches items
 * to units relies on walkItems visiting them in the same order as the last refill.
 */
#include "ui/city/soldier/AccessoryTab.h"

#include <algorithm>
#include <cstdarg>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/GameFuncModel.h"
#include "data/SoldierModel.h"
#include "data/UpCheckModel.h"
#include "data/template/ArmyTemplates.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/PageView.h"
#include "ui/city/building/BuildingText.h"
#include "ui/city/soldier/AccessoryBlueprintModule.h"
#include "ui/city/soldier/SoldierSkillUpgradeModule.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"

namespace zarn {

namespace {

constexpr int kSkillUpgradeFunc = 187;
constexpr int kAccessoryFunc = 114;

const SoldierTemplate* templateOf(int id) {
  const auto* rows = SoldierTemplate::Instance();
  return rows ? rows->get(id) : nullptr;
}

// A missing model counts as closed, so the entry buttons then do nothing beyond their sound.
bool funcOpened(int id) {
  const GameFuncModel* funcs = GameFuncModel::Instance();
  return funcs && funcs->isFuncOpened(id, true);
}

// These property codes are printed with one decimal and the others as whole numbers: 12.7 reads
// 12.7 for code 7, but 12 for code 2, because the cast cuts the fraction off.
bool floatCode(int code) { return code == 1 || code == 7 || code == 9; }

// The order's key of a unit, looked up once per unit and refill.
struct UnitKey {
  // When false, quality is only a placeholder 0; unitBefore decides on this flag before it looks
  // at quality.
  bool hasRow = false;
  int quality = 0;
  int level = 0;
  int id = 0;
};

UnitKey unitKeyOf(const SoldierDetailInfoData& soldier) {
  UnitKey key;
  const SoldierTemplate* row = templateOf(soldier.templateId);
  key.hasRow = row != nullptr;
  key.quality = row ? row->quality : 0;
  key.level = soldier.level;
  key.id = soldier.templateId;
  return key;
}

// A quality 5 unit at level 1 comes before a quality 4 unit at level 30, since level counts only
// between equal qualities. Two units without a row compare as equal whatever their levels, which
// keeps this the strict ordering that std::sort requires.
bool unitBefore(const UnitKey& a, const UnitKey& b) {
  if (!a.hasRow || !b.hasRow) return a.hasRow && !b.hasRow;
  if (a.quality != b.quality) return a.quality > b.quality;
  if (a.level != b.level) return a.level > b.level;
  return a.id < b.id;
}

// The walk starts at the node itself, so a node counts as inside itself; a null node is inside
// nothing.
bool isInside(const plat::Node* node, const plat::Node* ancestor) {
  for (; node; node = node->getParent())
    if (node == ancestor) return true;
  return false;
}

}  // namespace

AccessoryTab::AccessoryTab() : AccessoryTab(CSDAccessoryTab, kItemFormat) {}

// Both strings are copied into members because init and walkItems use them long after the
// constructor's arguments may be gone. A derived tab passes its own pair here.
AccessoryTab::AccessoryTab(const char* layoutPath, const char* itemFormat)
    : m_layoutPath(layoutPath), m_itemFormat(itemFormat) {}

// Unregisters before anything is released, so no event can reach a half-destroyed tab, then gives
// back the two references this class holds.
AccessoryTab::~AccessoryTab() {
  ResponderManager::remove(this);
  setCurButton(nullptr);
  if (m_pFirstPage) m_pFirstPage->release();
}

bool AccessoryTab::init() {
  if (!plat::Layer::init()) return false;
  m_pNode = DisplayUtil::LoadLayout(m_layoutPath);
  if (!m_pNode) {
    plat::log("[AccessoryTab] create csd node of %s failed!!!", m_layoutPath.c_str());
    return false;
  }
  addChild(m_pNode);
  DisplayUtil::SetTextShadow(m_pNode, "txt_name", plat::Color4B(0, 0, 0, 255), plat::Size(1, -3), 1);
  for (const char* button : {"btn_info", "btn_skill_upgrade", "btn_lantu", "btn_left", "btn_right"})
    DisplayUtil::SetButtonEnabled(m_pNode, button, true, false, false);
  DisplayUtil::AddClickEventListener(m_pNode, "btn_info", [this](plat::Ref* s) { onInfo(s); });
  DisplayUtil::AddClickEventListener(m_pNode, "btn_skill_upgrade", [this](plat::Ref* s) { onSkillUpgrade(s); });
  DisplayUtil::AddClickEventListener(m_pNode, "btn_lantu", [this](plat::Ref* s) { onUpgradeAccessory(s); });
  DisplayUtil::AddClickEventListener(m_pNode, "btn_left", [this](plat::Ref*) { onLeft(); });
  DisplayUtil::AddClickEventListener(m_pNode, "btn_right", [this](plat::Ref*) { onRight(); });
  m_pPageView = DisplayUtil::FindChildAs<plat::ui::PageView>(m_pNode, "page_view");
  if (m_pPageView) {
    m_pPageView->setClippingEnabled(false);
    // This page is the pattern that updateSoldierPageview clones for further pages, so it is
    // retained for the tab's whole life. Without it a refill returns at once.
    m_pFirstPage = m_pPageView->getPage(0);
    if (m_pFirstPage) m_pFirstPage->retain();
    m_pPageView->addEventListener(
        [this](plat::Ref* sender, plat::ui::PageView::EventType) { onPageViewClick(sender, 0); });
  }
  // Registered last, so a tab whose layout failed to load is never added as a responder.
  ResponderManager::add(this);
  return true;
}

void AccessoryTab::listResponder() {
  m_responderIds.clear();
  m_responderIds.push_back(kEventSoldierUpdate);
  m_responderIds.push_back(kEventSoldierNumUpdate);
}

void AccessoryTab::handleResponder(int id, ...) {
  va_list args;
  va_start(args, id);
  onSoldierEvent(id, args);
  va_end(args);
}

// Both events carry two values, and only the second, the uuid, is used. An event for another unit
// is ignored, and one for a selected unit that the model no longer has leaves the view as it
// stands. The pages are neither refilled nor sorted again here.
void AccessoryTab::onSoldierEvent(int id, va_list& args) {
  int first = 0;
  long long uuid = 0;
  if (id == kEventSoldierUpdate) {
    readEvent<kEventSoldierUpdate>(args, first, uuid);
  } else if (id == kEventSoldierNumUpdate) {
    readEvent<kEventSoldierNumUpdate>(args, first, uuid);
  } else {
    return;
  }
  if (uuid == m_curUuid && selectedSoldier()) updateView();
}

bool AccessoryTab::compairArmy(const SoldierDetailInfoData& a, const SoldierDetailInfoData& b) {
  return unitBefore(unitKeyOf(a), unitKeyOf(b));
}

void AccessoryTab::getPropertyText(std::string& out, const char* key, int value) {
  out = LangManager::getFormatStr(key, StringUtil::Format("%d", value));
}

void AccessoryTab::getPropertyFloatText(std::string& out, const char* key, float value) {
  out = LangManager::getFormatStr(key, StringUtil::Format("%1.1f", static_cast<double>(value)));
}

// Uuid 0 stands for no selection. The pointer leads to the model's record, so callers that open a
// window copy the record first.
const SoldierDetailInfoData* AccessoryTab::selectedSoldier() const {
  const SoldierModel* model = SoldierModel::Instance();
  return model && m_curUuid != 0 ? model->getSoldierDetailInfoByUuid(m_curUuid) : nullptr;
}

// Retains the new button before releasing the old one. The reference keeps m_pCurBtn valid even
// after its page has left the page view.
void AccessoryTab::setCurButton(plat::ui::Widget* button) {
  if (button == m_pCurBtn) return;
  if (button) button->retain();
  if (m_pCurBtn) m_pCurBtn->release();
  m_pCurBtn = button;
}

template <typename Visit>
void AccessoryTab::walkItems(Visit visit) const {
  // An item node missing from a layout is skipped without a visit, so the callers' running index
  // counts existing items, not slots. With all eight present, index 9 is page 1, slot 2.
  if (!m_pPageView) return;
  const std::vector<plat::ui::Widget*> pages = m_pPageView->getPages();
  for (std::size_t page = 0; page < pages.size(); ++page) {
    for (int slot = 1; slot <= kItemsPerPage; ++slot) {
      plat::Node* item = DisplayUtil::FindChildByName(pages[page], StringUtil::Format(m_itemFormat.c_str(), slot));
      if (item) visit(item, page);
    }
  }
}

void AccessoryTab::fillItem(plat::Node* item, const SoldierDetailInfoData& soldier) {
  item->setVisible(true);
  // A unit without a template row keeps whatever pictures the item had, but its button below is
  // still set up, so it can be selected.
  if (const SoldierTemplate* row = templateOf(soldier.templateId)) {
    std::string photo;
    SoldierModel::getSoldierIconName(row->showImageId, photo);
    DisplayUtil::SetSpriteImg(item, "army_head.army_photo", photo);
    DisplayUtil::SetSpriteImg(
        item, "icon_corner",
        StringUtil::Format("icon_corner_%d.png", SoldierModel::getSoliderCornIconId(row->category, row->soldierType)));
    const UpCheckModel* checks = UpCheckModel::Instance();
    DisplayUtil::SetNodeVisible(item, "node_notice", checks && checks->isSoldierHasNotice(row->baseTempId));
    DisplayUtil::SetNodeVisible(item, "icon_yuan", true);
    DisplayUtil::SetSpriteImg(item, "icon_yuan", StringUtil::Format("icon_yuan_%d.png", row->quality));
  }
  auto* button = DisplayUtil::FindChildAs<plat::ui::Button>(item, "btn");
  if (!button) return;
  // Touches are let through so that a swipe starting on an item can still move the pages.
  button->setSwallowTouches(false);
  DisplayUtil::SetButtonEnabled(button, true, true, false);
  button->addClickEventListener([this](plat::Ref* sender) { onItemClick(sender); });
  // The click handler looks the uuid up here when the click comes, so a button reused for another
  // unit after a refill selects the right one.
  m_buttonUuids[button] = soldier.uuid;
}

void AccessoryTab::updateSoldierPageview() {
  if (!m_pPageView || !m_pFirstPage) return;
  m_soldiers.clear();
  if (const SoldierModel* model = SoldierModel::Instance()) model->getSoldierDetailInfosVector(m_soldiers);
  // Sorts small pairs of key and index instead of whole records, and looks up each template once
  // instead of at every comparison. The index refers to the unsorted list, so the result is built
  // in a second vector and swapped in.
  std::vector<std::pair<UnitKey, std::size_t>> order;
  order.reserve(m_soldiers.size());
  for (std::size_t i = 0; i < m_soldiers.size(); ++i) order.emplace_back(unitKeyOf(m_soldiers[i]), i);
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return unitBefore(a.first, b.first); });
  std::vector<SoldierDetailInfoData> sorted;
  sorted.reserve(m_soldiers.size());
  for (const auto& entry : order) sorted.push_back(m_soldiers[entry.second]);
  m_soldiers.swap(sorted);

  // Rounds up: 17 units give 24 / 8 = 3 pages, 16 give 2 and none gives 0.
  const std::size_t needed = (m_soldiers.size() + kItemsPerPage - 1) / kItemsPerPage;
  while (m_pPageView->getPageCount() < needed) {
    auto* page = dynamic_cast<plat::ui::Widget*>(m_pFirstPage->clone());
    plat::Node* content = DisplayUtil::LoadLayout(CSDPage);
    // The page count would not grow after a failure, so leaving the loop here keeps it from
    // running forever. Units beyond the existing pages then have no item.
    if (!page || !content) break;
    page->removeChildByName("content");
    // The item path starts with this name, so walkItems finds the new items only if the fresh
    // content carries it.
    content->setName("content");
    page->addChild(content);
    m_pPageView->addPage(page);
  }
  // At least one page stays even with no units; its items are hidden by the walk below.
  while (m_pPageView->getPageCount() > std::max<std::size_t>(needed, 1)) {
    plat::ui::Widget* last = m_pPageView->getPage(m_pPageView->getPageCount() - 1);
    // The selected button may sit on the page that goes.
    if (m_pCurBtn && isInside(m_pCurBtn, last)) setCurButton(nullptr);
    m_pPageView->removePage(last);
  }

  // The keys are plain pointers that hold no reference, so entries for buttons of removed pages
  // must go before the next lookup.
  m_buttonUuids.clear();
  std::size_t index = 0;
  plat::ui::Widget* chosen = nullptr;
  int64_t chosenUuid = 0;
  std::size_t chosenPage = 0;
  walkItems([&](plat::Node* item, std::size_t page) {
    // Items left over on the last page are hidden; fillItem shows them again once a unit falls on
    // them.
    if (index >= m_soldiers.size()) {
      item->setVisible(false);
      return;
    }
    const SoldierDetailInfoData& soldier = m_soldiers[index++];
    fillItem(item, soldier);
    // With nothing selected the first unit in order is taken. If a selected uuid is no longer in
    // the list, no other unit replaces it, and the updateView call below clears the details.
    const bool first = !chosen && m_curUuid == 0;
    if (first || (!chosen && soldier.uuid == m_curUuid)) {
      chosen = DisplayUtil::FindChildAs<plat::ui::Widget>(item, "btn");
      chosenUuid = soldier.uuid;
      chosenPage = page;
      // Cleared so that choosing it again applies the selected look.
      if (!first) m_curUuid = 0;
    }
  });
  // Lays the pages out now, so the scroll below does not depend on a later layout pass.
  m_pPageView->forceDoLayout();
  if (chosenUuid != 0) {
    setCurItem(chosenUuid, chosen);
    if (m_pPageView->getCurrentPageIndex() != chosenPage) m_pPageView->scrollToPage(chosenPage);
  } else {
    updateView();
  }
  // Adding or removing pages can change which arrows apply even when no scroll takes place, so
  // they are refreshed directly.
  onPageViewClick(m_pPageView, 0);
}

void AccessoryTab::setCurItem(int64_t uuid, plat::ui::Widget* widget) {
  auto* button = dynamic_cast<plat::ui::Button*>(widget);
  // The unit is already shown, so only the button is marked again and the details are not redrawn.
  if (uuid == m_curUuid) {
    if (button) DisplayUtil::SetButtonEnabled(button, false, true, false);
    return;
  }
  m_curUuid = uuid;
  // Done before setCurButton, which may release the last reference to the previous button. One
  // without a parent has left its page and is not touched.
  if (auto* previous = dynamic_cast<plat::ui::Button*>(m_pCurBtn))
    if (previous != widget && previous->getParent()) DisplayUtil::SetButtonEnabled(previous, true, true, false);
  setCurButton(widget);
  if (button) DisplayUtil::SetButtonEnabled(button, false, true, false);
  updateView();
}

void AccessoryTab::onItemClick(plat::Ref* sender) {
  auto found = m_buttonUuids.find(sender);
  if (found != m_buttonUuids.end()) setCurItem(found->second, dynamic_cast<plat::ui::Widget*>(sender));
}

void AccessoryTab::updateView() {
  const SoldierDetailInfoData* soldier = selectedSoldier();
  const SoldierTemplate* row = soldier ? templateOf(soldier->templateId) : nullptr;
  if (!row) {
    clearView();
    return;
  }
  const SoldierModel* model = SoldierModel::Instance();
  // No null check is needed for the model, because selectedSoldier found the unit through it.
  DisplayUtil::SetNodeVisible(m_pNode, "txt_state", model->getMyArrayIndexBySoldierId(soldier->uuid) > 0);
  DisplayUtil::SetTextString(m_pNode, "txt_name", row->name);
  DisplayUtil::SetTextColor(m_pNode, "txt_name", SoldierModel::getColorByQuality(row->quality));
  DisplayUtil::SetTextOutline(m_pNode, "txt_name", plat::Color4B(0, 0, 0, 255), 1);
  DisplayUtil::SetNodeVisible(m_pNode, "army_photo", true);
  std::string photo;
  SoldierModel::getSoldierIconName(row->showImageId, photo);
  DisplayUtil::SetSpriteImg(m_pNode, "army_photo.army_photo", photo);
  DisplayUtil::SetTextString(m_pNode, "txt_level", StringUtil::Format("%d", soldier->level));
  for (int code = 1; code <= kProperties; ++code) {
    const std::string key = StringUtil::Format("army_property_%d", code);
    const float value = SoldierModel::getTotalPropertyNumBySoldierData(soldier, code);
    std::string line;
    if (floatCode(code)) {
      getPropertyFloatText(line, key.c_str(), value);
    } else {
      getPropertyText(line, key.c_str(), static_cast<int>(value));
    }
    DisplayUtil::SetTextString(m_pNode, StringUtil::Format("property_node.property_%d.txt", code), line);
    DisplayUtil::SetTextString(m_pNode, StringUtil::Format("property_node.property_%d.txt_plus", code), "");
  }
}

void AccessoryTab::clearView() {
  DisplayUtil::SetNodeVisible(m_pNode, "txt_state", false);
  DisplayUtil::SetNodeVisible(m_pNode, "army_photo", false);
  for (int code = 1; code <= kProperties; ++code) {
    const std::string key = StringUtil::Format("army_property_%d", code);
    std::string line;
    if (floatCode(code)) {
      // Zero goes through the same formats as real values, so codes 1, 7 and 9 read 0.0 and the
      // rest 0.
      getPropertyFloatText(line, key.c_str(), 0);
    } else {
      getPropertyText(line, key.c_str(), 0);
    }
    DisplayUtil::SetTextString(m_pNode, StringUtil::Format("property_node.property_%d.txt", code), line);
    DisplayUtil::SetTextString(m_pNode, StringUtil::Format("property_node.property_%d.txt_plus", code), "");
  }
}

void AccessoryTab::onLeft() {
  if (m_pPageView && m_pPageView->getCurrentPageIndex() > 0)
    m_pPageView->scrollToPage(m_pPageView->getCurrentPageIndex() - 1);
}

void AccessoryTab::onRight() {
  if (m_pPageView && m_pPageView->getCurrentPageIndex() + 1 < m_pPageView->getPageCount())
    m_pPageView->scrollToPage(m_pPageView->getCurrentPageIndex() + 1);
}

void AccessoryTab::onPageViewClick(plat::Ref* sender, int) {
  // Accepts only the page view itself as sender, which is why the refill passes it explicitly. On
  // page 2 of 3, counted from 0, 2 + 1 is not below 3, so the right arrow is disabled.
  if (!m_pPageView || sender != m_pPageView) return;
  const std::size_t current = m_pPageView->getCurrentPageIndex();
  DisplayUtil::SetButtonEnabled(m_pNode, "btn_left", current != 0, false, false);
  DisplayUtil::SetButtonEnabled(m_pNode, "btn_right", current + 1 < m_pPageView->getPageCount(), false, false);
}

// Refreshes only the notice marks, using the order of the last refill. Leftover items are passed
// over and stay hidden.
void AccessoryTab::updateSoldierPageviewNotice() {
  const UpCheckModel* checks = UpCheckModel::Instance();
  std::size_t index = 0;
  walkItems([&](plat::Node* item, std::size_t) {
    if (index >= m_soldiers.size()) return;
    const SoldierTemplate* row = templateOf(m_soldiers[index++].templateId);
    item->setVisible(true);
    DisplayUtil::SetNodeVisible(item, "node_notice", row && checks && checks->isSoldierHasNotice(row->baseTempId));
  });
}

plat::Node* AccessoryTab::getItemNode(int64_t uuid) const {
  plat::Node* found = nullptr;
  std::size_t index = 0;
  walkItems([&](plat::Node* item, std::size_t) {
    // The index is advanced only while it is in range, and the walk runs to the end even after a
    // match.
    if (index < m_soldiers.size() && m_soldiers[index++].uuid == uuid) found = item;
  });
  return found;
}

void AccessoryTab::onInfo(plat::Ref*) {
  AudioManager::playConfirmBtn();
  const SoldierDetailInfoData* soldier = selectedSoldier();
  const SoldierTemplate* row = soldier ? templateOf(soldier->templateId) : nullptr;
  ModuleManager* modules = ModuleManager::Instance();
  if (row && modules) modules->showSoldierInfoModule(row, LayerManager::PanelLayer());
}

void AccessoryTab::onSkillUpgrade(plat::Ref*) {
  AudioManager::playConfirmBtn();
  if (!funcOpened(kSkillUpgradeFunc)) return;
  ModuleManager* modules = ModuleManager::Instance();
  if (!modules) return;
  const SoldierDetailInfoData* soldier = selectedSoldier();
  // Copied before the window opens, since opening it could change the model's records. From here
  // on the pointer serves only as a test for whether a unit was selected. Without one the window
  // still opens, but gets no data.
  const SoldierDetailInfoData copy = soldier ? *soldier : SoldierDetailInfoData();
  auto* window = dynamic_cast<SoldierSkillUpgradeModule*>(
      modules->showModuleInLayer(module::kSoldierSkillUpgrade, LayerManager::PanelLayer()));
  if (window && soldier) window->setData(copy);
  ResponderManager::dispatch<kEventArrowButton>();
}

void AccessoryTab::onUpgradeAccessory(plat::Ref*) {
  AudioManager::playConfirmBtn();
  if (!funcOpened(kAccessoryFunc)) return;
  const SoldierDetailInfoData* soldier = selectedSoldier();
  ModuleManager* modules = ModuleManager::Instance();
  // Unlike the skill upgrade, the blueprint does not open without a selected unit.
  if (!soldier || !modules) return;
  const SoldierDetailInfoData copy = *soldier;
  auto* window = dynamic_cast<AccessoryBlueprintModule*>(
      modules->showModuleInLayer(module::kAccessoryBlueprint, LayerManager::PanelLayer()));
  if (window) window->setData(copy);
  ResponderManager::dispatch<kEventArrowButton>();
}

}  // namespace zarn
