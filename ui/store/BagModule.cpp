/*
 * Draws the bag window: a tab tap picks a bag, its entries are read from ItemModel, sorted and
 * handed to a grid whose cells draw them and send the use request. BagModule lists the main bag
 * itself and leaves two further bags to BagSubTab views, built when first needed; both classes go
 * from showTab through updateView to fillGrid and updateScroll. A current tab of 0 means none is
 * open yet, and updateView then goes through showTab(1). ItemModel's counters feed the red dots:
 * opening a tab clears its counter at once, but schedules the repaint for later.
 */
#include "ui/store/BagModule.h"

#include <algorithm>
#include <cstdarg>
#include <type_traits>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/SoldierModel.h"
#include "net/protocol/ItemCGMessage.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "ui/store/StoreUi.h"

namespace zarn {

namespace {

const plat::Color4B kBlack(0, 0, 0, 255);

// The window and the sub-tab views name their buttons alike, so tab 2 is "tab.tab_2" in both; the
// root passed along with the path decides which one is meant.
std::string tabPath(int tab) { return StringUtil::Format("tab.tab_%d", tab); }

// The counters' red dot on a tab button.
void showNotice(plat::Node* root, int tab, int count) {
  const std::string notice = tabPath(tab) + ".node_notice";
  DisplayUtil::SetNodeVisible(root, notice, count > 0);
  DisplayUtil::SetTextString(root, notice + ".txt_num", StringUtil::Format("%d", count));
}

// Without an ItemModel a counter reads as 0, which hides the dot.
int counter(ItemModel::Counter which) {
  const ItemModel* items = ItemModel::Instance();
  return items ? items->getNewCount(which) : 0;
}

// Clears a counter that is set; true when it was.
bool clearCounter(ItemModel::Counter which) {
  // The result tells showTab whether a delayed repaint of the dots is due; a missing model or a
  // counter already at 0 dispatches nothing.
  ItemModel* items = ItemModel::Instance();
  if (!items || items->getNewCount(which) == 0) return false;
  items->clearNewCount(which);
  ResponderManager::dispatch<kEventItemChanged>();
  return true;
}

// Selected: disabled and drawn above; deselected: enabled, stacked by number.
void selectTab(plat::Node* root, int tab, bool selected) {
  // The selected button gets order 1 and the others their negative number, so tab 1 (-1) lies over
  // tab 2 (-2) and tab 2 over tab 3 (-3). The bar's img_bg is set to 0 in both init paths, which
  // puts it between the selected button and the rest.
  plat::ui::Button* button =
      DisplayUtil::SetButtonEnabled(DisplayUtil::FindChildAs<plat::ui::Button>(root, tabPath(tab)), !selected, true, false);
  if (button) button->setLocalZOrder(selected ? 1 : -tab);
}

// The entries come by value, so sorting works on the caller's moved list and leaves the model's
// order alone. A null grid is skipped.
template <typename Grid>
void fillGrid(Grid* grid, std::vector<SItemData> entries) {
  sortBagEntries(entries);
  if (grid) grid->setDatas(entries);
}

}  // namespace

void sortBagEntries(std::vector<SItemData>& entries) {
  // The comparison has to stay a strict ordering, or std::sort is undefined: equal entries must
  // compare false both ways. With sorts 5, 3 and an entry without a template the result is 3, 5,
  // then that entry; two entries without one fall through to the uuid.
  std::sort(entries.begin(), entries.end(), [](const SItemData& a, const SItemData& b) {
    const ItemTemplate* ta = a.getTemplate();
    const ItemTemplate* tb = b.getTemplate();
    if ((ta == nullptr) != (tb == nullptr)) return ta != nullptr;
    if (ta && tb && ta->sort != tb->sort) return ta->sort < tb->sort;
    return a.item.uuid < b.item.uuid;
  });
}

// --- entry cell ---

bool BagListItem::init() {
  if (!plat::Layer::init()) return false;
  m_width = kWidth;
  m_height = kHeight;
  return true;
}

void BagListItem::setData(const SItemData& entry) {
  m_data = entry;
  // A reused cell drops its old layout first, since the next entry may need the other of the two.
  // The pointer is overwritten just below, with null if loading fails, so it doesn't keep pointing
  // at the removed node.
  if (m_pNode) m_pNode->removeFromParent();
  const ItemTemplate* item = entry.getTemplate();
  // Long cells are for sub-bag kSubBag23 itself and for entries of sub-bag 30 whose template names
  // kSubBag23 as its fragment type. An entry of sub-bag 30 without a template gets the short
  // layout.
  const bool isLong = entry.item.subBag == ItemModel::kSubBag23 ||
                      (entry.item.subBag == 30 && item && item->fragmentTypeId == ItemModel::kSubBag23);
  m_pNode = store::loadLayout("BagListItem",
                              isLong ? "csd/panel/building/bag_longitem.csb" : "csd/panel/building/bag_item.csb");
  if (!m_pNode) return;
  // Shifts the layout down by its own height, so it reaches from -147 to 0 and hangs below the
  // cell's origin.
  m_pNode->setPositionY(-kHeight);
  addChild(m_pNode);
  DisplayUtil::SetTextShadow(m_pNode, "txt_name", kBlack, plat::Size(1, -3), 1);
  DisplayUtil::SetButtonEnabled(m_pNode, "btn_use", true, true, false);
  DisplayUtil::AddClickEventListener(m_pNode, "btn_use", [this](plat::Ref* sender) { onUse(sender); });
  // Both buttons start hidden, so an entry that leaves early for want of a template offers no
  // action; the use button comes back at the end if the template has a function.
  DisplayUtil::SetNodeVisible(m_pNode, "btn_use", false);
  DisplayUtil::SetNodeVisible(m_pNode, "btn_get", false);
  // An entry without a template still gets a row, with its template id as the name, instead of
  // leaving a gap in the list.
  if (!item) {
    DisplayUtil::SetTextString(m_pNode, "txt_name", LangManager::getFormatStr("item template %d not found", entry.item.templateId));
    DisplayUtil::SetTextString(m_pNode, "can_do", "");
    return;
  }
  DisplayUtil::SetTextString(m_pNode, "txt_name", item->name);
  DisplayUtil::SetTextColor(m_pNode, "txt_name", SoldierModel::getColorByQuality(item->rarityId));
  DisplayUtil::SetTextString(m_pNode, "can_do", item->desc);
  ItemModel::setupItemIcon(*item, m_pNode, "item_icon", false, 0, true, false, false);
  // Entries typed kThirdBag show their count together with the template's fragmentNumber, for
  // example 3 and 10; the others show the count alone.
  DisplayUtil::SetTextString(m_pNode, "txt_num",
                             item->identityTypeId == ItemModel::kThirdBag
                                 ? LangManager::getFormatStr("bag_fg_count", static_cast<int>(entry.item.count), item->fragmentNumber)
                                 : LangManager::getFormatStr("bag_count", static_cast<int>(entry.item.count)));
  DisplayUtil::SetNodeVisible(m_pNode, "btn_use", item->functionId != 0);
}

void BagListItem::onUse(plat::Ref*) {
  AudioManager::playConfirmBtn();
  // Sends the bag and uuid from the cell's own copy of the entry. The row isn't changed here:
  // BagModule redraws the list when an update or remove event for the open bag arrives.
  sendRequest<ItemRequests::CG_USE_ITEM>(m_data.item.bag, m_data.item.uuid);
}

// --- materials and fragments ---

const BagSubTab::Twin MaterialTab::kTwin = {
    "MaterialTab", ItemModel::kSubBags, {ItemModel::kNewSub22, ItemModel::kNewSub23, ItemModel::kNewSub21},
    "MaterialTabUpdateNotice"};
// The order of the counters is the order of the sub-tabs: showTab(2) clears the entry at index 1,
// here kNewThird23, and updateNotice draws the same entry on button 2. Reordering them moves the
// dots to other buttons.
const BagSubTab::Twin FragmentTab::kTwin = {
    "FragmentTab", ItemModel::kThirdBag, {ItemModel::kNewThird22, ItemModel::kNewThird23, ItemModel::kNewThird21},
    "FragmentTabUpdateNotice"};

BagSubTab::~BagSubTab() { ResponderManager::remove(this); }

bool BagSubTab::init() {
  if (!plat::Layer::init()) return false;
  m_pContent = store::loadLayout(m_twin.className, CSDBagSubTab);
  if (!m_pContent) return false;
  addChild(m_pContent);
  for (int i = 1; i <= 3; ++i) {
    DisplayUtil::AddClickEventListener(m_pContent, tabPath(i), [this, i](plat::Ref*) {
      AudioManager::playConfirmBtn();
      showTab(i);
    });
    DisplayUtil::SetTextString(m_pContent, tabPath(i) + ".txt", LangManager::getStr(StringUtil::Format("bag_tab_2_%d", i)));
  }
  // The loop wires three buttons, so the fourth in the layout is hidden.
  DisplayUtil::SetNodeVisible(m_pContent, "tab.tab_4", false);
  DisplayUtil::SetZOrder(m_pContent, "tab.img_bg", 0);
  m_pGrid = store::makeGrid<BagGrid>(DisplayUtil::GetChildAs<plat::ui::ScrollView>(m_pContent, "ScrollView_1"), 1,
                                     0, 0, [this](BagListItem*) { updateScroll(); });
  // Registers last, once the content exists, because handleResponder draws straight into
  // m_pContent. The destructor takes the registration back.
  ResponderManager::add(this);
  return true;
}

void BagSubTab::listResponder() { m_responderIds = {kEventNewItemCounters}; }

void BagSubTab::handleResponder(int id, ...) {
  if (id == kEventNewItemCounters) updateNotice();
}

void BagSubTab::setTabSelected(int tab, bool selected) { selectTab(m_pContent, tab, selected); }

void BagSubTab::showTab(int tab) {
  // Asking for the open tab again returns here, so it neither refills the list nor clears a
  // counter.
  if (tab < 1 || tab > 3 || tab == m_curTab) return;
  setTabSelected(m_curTab ? m_curTab : 1, false);
  // Must be set before updateView, which calls showTab(1) while the current tab is 0; the two
  // would otherwise call each other without end.
  m_curTab = tab;
  setTabSelected(tab, true);
  updateView();
  if (clearCounter(m_twin.counters[tab - 1])) {
    // The dot keeps its number for kNoticeDelay (2 seconds) after the tab is opened. The repaint
    // goes out as an event because the window's own dots add up the same counters. Dropping a
    // pending schedule first makes a quick second switch start the wait anew.
    unschedule(m_twin.scheduleKey);
    scheduleOnce([](float) { ResponderManager::dispatch<kEventNewItemCounters>(); }, BagModule::kNoticeDelay,
                 m_twin.scheduleKey);
  }
}

void BagSubTab::updateView() {
  // On the first fill showTab(1) sets the tab and calls back here, so this call has nothing left
  // to draw.
  if (m_curTab == 0) {
    showTab(1);
    return;
  }
  std::vector<SItemData> entries;
  // The sub-tab number goes along as the last argument, where the main bag passes 0. Without a
  // model the list stays empty and the grid is given no entries.
  if (ItemModel* items = ItemModel::Instance()) items->getItemsByBagId(m_twin.bag, entries, m_curTab);
  fillGrid(m_pGrid, std::move(entries));
  updateScroll();
}

void BagSubTab::updateNotice() {
  for (int i = 1; i <= 3; ++i) showNotice(m_pContent, i, counter(m_twin.counters[i - 1]));
}

void BagSubTab::updateScroll() {
  store::hangGrid(DisplayUtil::GetChildAs<plat::ui::ScrollView>(m_pContent, "ScrollView_1"), m_pGrid);
}

// --- the window ---

BagModule::BagModule() : BaseUIModule(module::kBag) {}

// The delayed repaint captures this window, so it must not stay scheduled past it.
BagModule::~BagModule() { unscheduleAllCallbacks(); }

bool BagModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = store::loadLayout("BagModule", CSDBagModule);
  if (!m_pContentNode) return false;
  addChild(m_pContentNode);
  DisplayUtil::SetTextString(m_pContentNode, "txt_title", LangManager::getStr("bag_module_title"));
  DisplayUtil::SetZOrder(m_pContentNode, "tab.img_bg", 0);
  DisplayUtil::SetButtonState(m_pContentNode, "btn_close", true, false, 0.1f);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_close", [this](plat::Ref*) {
    AudioManager::playBackBtn();
    // Removing the window from its parent can drop the last reference while its own click handler
    // still runs; the guard holds it until the handler ends.
    plat::RefGuard keep(this);
    remove();
  });
  m_pTab1 = store::loadLayout("BagModule", CSDTabView);
  if (m_pTab1) {
    m_pTab1->setPosition(0, -1136);
    DisplayUtil::AddChildToNode(m_pContentNode, "node_content", m_pTab1);
    m_pGrid = store::makeGrid<BagGrid>(DisplayUtil::GetChildAs<plat::ui::ScrollView>(m_pTab1, "ScrollView_1"), 1, 0,
                                       0, [this](BagListItem*) { updateScroll(); });
  }
  initTabs();
  return true;
}

void BagModule::initTabs() {
  for (int i = 1; i <= 3; ++i) {
    DisplayUtil::AddClickEventListener(m_pContentNode, tabPath(i), [this, i](plat::Ref*) {
      AudioManager::playConfirmBtn();
      showTab(i);
    });
    DisplayUtil::SetButtonTxt(m_pContentNode, tabPath(i), LangManager::getStr(StringUtil::Format("bag_tab_%d", i)));
  }
  DisplayUtil::SetNodeVisible(m_pContentNode, "tab.tab_4", false);
}

void BagModule::listResponder() {
  m_responderIds = {kEventItemUpdate, kEventRemoveItem, kEventResetCapacity, kEventNewItemCounters};
}

void BagModule::handleResponder(int id, ...) {
  // The event's payload comes as variable arguments, and readEvent has to be called with the id
  // that was dispatched to read the right type. The branches run on to va_end, so don't return
  // from inside them.
  va_list args;
  va_start(args, id);
  if (id == kEventItemUpdate) {
    CommonItem* item = nullptr;
    readEvent<kEventItemUpdate>(args, item);
    // Bag ids are compared with tab numbers directly, so the two must stay equal. A change in
    // another bag needs no drawing now, as showTab refills the list when that tab is opened.
    if (item && item->bag == m_curTab) updateView();
  } else if (id == kEventRemoveItem) {
    int bag = 0;
    readEvent<kEventRemoveItem>(args, bag);
    if (bag == m_curTab) updateView();
  } else if (id == kEventNewItemCounters) {
    updateNotice();
  }
  va_end(args);
}

void BagModule::show() {
  ResponderManager::add(this);
  // The dots are drawn from the current counters right below, so a repaint still waiting is no
  // longer needed.
  unschedule(kNoticeKey);
  updateNotice();
  updateView();
}

void BagModule::remove() {
  // Back to no open tab, so a later updateView goes through tab 1 again.
  m_curTab = 0;
  removeFromParent();
}

void BagModule::updateNotice() {
  // The second and third dots add up their sub-tabs: counts of 2, 0 and 1 show as 3, and the dot
  // goes when all three are 0.
  showNotice(m_pContentNode, 1, counter(ItemModel::kNewMain));
  showNotice(m_pContentNode, 2,
             counter(ItemModel::kNewSub22) + counter(ItemModel::kNewSub23) + counter(ItemModel::kNewSub21));
  showNotice(m_pContentNode, 3,
             counter(ItemModel::kNewThird22) + counter(ItemModel::kNewThird23) + counter(ItemModel::kNewThird21));
}

plat::Node* BagModule::getTabView(int tab) {
  // The lambda takes the member pointer by reference and derives the view's class from it, so one
  // body builds both kinds. A view is created on first use and then kept; if creation fails the
  // pointer stays null and the next call tries again.
  const auto build = [this](auto*& kept) -> plat::Node* {
    using View = std::remove_pointer_t<std::remove_reference_t<decltype(kept)>>;
    if (!kept && (kept = plat::createAndInit<View>()))
      DisplayUtil::AddChildToNode(m_pContentNode, "node_content", kept);
    return kept;
  };
  if (tab == 1) return m_pTab1;
  if (tab == 2) return build(m_pMaterial);
  if (tab == 3) return build(m_pFragment);
  return nullptr;
}

void BagModule::setTabSelected(int tab, bool selected) { selectTab(m_pContentNode, tab, selected); }

void BagModule::showTab(int tab) {
  if (tab < 1 || tab > 4 || tab == m_curTab) return;
  if (m_curTab) {
    if (plat::Node* view = getTabView(m_curTab)) view->setVisible(false);
    setTabSelected(m_curTab, false);
  } else {
    // With no tab open yet, tab 1 is deselected in place of a previous one; if tab 1 is the one
    // being opened, it is selected again below.
    setTabSelected(1, false);
  }
  m_curTab = tab;
  if (plat::Node* view = getTabView(tab)) view->setVisible(true);
  setTabSelected(tab, true);
  updateView();
  // Tabs 2 and 3 aren't cleared here, because their sub-tabs clear their own counters. The main
  // bag's dot stays until the delayed repaint, which touches just this window's dots.
  if (tab == 1 && clearCounter(ItemModel::kNewMain)) {
    unschedule(kNoticeKey);
    scheduleOnce([this](float) { updateNotice(); }, kNoticeDelay, kNoticeKey);
  }
}

void BagModule::updateView() {
  if (m_curTab == 0) {
    showTab(1);
  } else if (m_curTab == 1) {
    std::vector<SItemData> entries;
    if (ItemModel* items = ItemModel::Instance()) items->getItemsByBagId(ItemModel::kMainBag, entries, 0);
    fillGrid(m_pGrid, std::move(entries));
    updateScroll();
  } else if (BagSubTab* view = m_curTab == 2 ? static_cast<BagSubTab*>(m_pMaterial) : m_pFragment) {
    // The dots are drawn before the list on purpose: a first updateView opens sub-tab 1 and clears
    // its counter, so in the other order its dot would vanish before the delay.
    view->updateNotice();
    view->updateView();
  }
}

void BagModule::updateScroll() {
  store::hangGrid(DisplayUtil::GetChildAs<plat::ui::ScrollView>(m_pTab1, "ScrollView_1"), m_pGrid);
}

}  // namespace zarn
