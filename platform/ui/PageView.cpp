/*
 * Lays out widgets side by side as pages of the view's size and turns between them by moving the
 * inner container. A finger release or scrollToPage starts a turn towards m_turnTarget; m_current
 * changes when onAutoScrollEnded reports the end, and the page callback follows.
 * setCurrentPageIndex jumps without a callback. m_pages holds retained pages in order, and
 * syncPages drops those that have left the container.
 */
#include "platform/ui/PageView.h"

#include <algorithm>

#include "platform/Log.h"

namespace plat {
namespace ui {

PageView* PageView::create() { return createAndInit<PageView>(); }

PageView::PageView() = default;

PageView::~PageView() {
  for (Widget* page : m_pages) page->release();
}

bool PageView::init() {
  if (!ScrollView::init()) return false;
  setDirection(Direction::HORIZONTAL);
  return true;
}

void PageView::syncPages() const {
  Node* inner = getInnerContainer();
  auto gone = std::stable_partition(m_pages.begin(), m_pages.end(),
                                    [inner](Widget* page) { return page->getParent() == inner; });
  // Taken out of m_pages before release, so the list never points to a page that its release
  // destroyed.
  std::vector<Widget*> dropped(gone, m_pages.end());
  m_pages.erase(gone, m_pages.end());
  for (Widget* page : dropped) page->release();
}

void PageView::addPage(Widget* page) { insertPage(page, m_pages.size()); }

void PageView::insertPage(Widget* page, std::size_t index) {
  if (!page) return;
  if (page->getParent()) {
    logTag("plat", "[PageView] page \"%s\" already has a parent", page->getName().c_str());
    return;
  }
  syncPages();
  ScrollView::addChild(page, page->getLocalZOrder());
  // When the base did not put the page into the container, no reference is taken and the layout
  // stays as it is.
  if (page->getParent() != getInnerContainer()) return;
  page->retain();
  m_pages.insert(m_pages.begin() + static_cast<std::ptrdiff_t>(std::min(index, m_pages.size())), page);
  layoutPages();
}

void PageView::addChild(Node* child, int localZOrder) {
  auto* widget = dynamic_cast<Widget*>(child);
  if (!widget) {
    ScrollView::addChild(child, localZOrder);
    return;
  }
  widget->setLocalZOrder(localZOrder);
  addPage(widget);
}

void PageView::removeChild(Node* child, bool cleanup) {
  ScrollView::removeChild(child, cleanup);
  // layoutPages also syncs, which releases the list's reference to the removed page, and moves the
  // current index back into range.
  layoutPages();
}

void PageView::removeAllChildrenWithCleanup(bool cleanup) {
  ScrollView::removeAllChildrenWithCleanup(cleanup);
  layoutPages();
}

void PageView::removePage(Widget* page) {
  if (page && page->getParent() == getInnerContainer()) removeChild(page, true);
}

void PageView::removePageAtIndex(std::size_t index) {
  syncPages();
  if (index < m_pages.size()) removeChild(m_pages[index], true);
}

void PageView::removeAllPages() { removeAllChildrenWithCleanup(true); }

std::size_t PageView::getPageCount() const {
  syncPages();
  return m_pages.size();
}

Widget* PageView::getPage(std::size_t index) const {
  syncPages();
  return index < m_pages.size() ? m_pages[index] : nullptr;
}

std::vector<Widget*> PageView::getPages() const {
  syncPages();
  return m_pages;
}

void PageView::setCurrentPageIndex(std::size_t index) {
  syncPages();
  stopAutoScroll();
  // Cancels a pending turn, so its end can no longer change m_current or call the callback.
  m_turning = false;
  m_current = m_pages.empty() ? 0 : std::min(index, m_pages.size() - 1);
  setInnerContainerPosition(Vec2(pageX(m_current), 0));
}

void PageView::scrollToPage(std::size_t index) { scrollToPage(index, PAGE_TURN_TIME); }

void PageView::scrollToPage(std::size_t index, float time) {
  syncPages();
  if (m_pages.empty()) return;
  // An index past the end means the last page: 7 with three pages becomes 2.
  m_turnTarget = std::min(index, m_pages.size() - 1);
  Vec2 target(pageX(m_turnTarget), 0);
  startAutoScroll(target, time, true);
  // Set after starting: starting stops any turn in progress.
  m_turning = true;
  // With no time to run, the turn is finished here. Should the end be reported again later, the
  // cleared m_turning makes that call do nothing.
  if (time <= 0) onAutoScrollEnded();
}

void PageView::onAutoScrollEnded() {
  if (!m_turning) return;
  // Flag and index are settled before the callback, so it sees the new page and may start another
  // turn itself.
  m_turning = false;
  m_current = m_turnTarget;
  if (m_pageCallback) {
    RefGuard self(this);
    // A copy is called because the callback may replace m_pageCallback while it is running.
    auto callback = m_pageCallback;
    callback(this, EventType::TURNING);
  }
}

void PageView::setCustomScrollThreshold(float threshold) {
  m_threshold = threshold;
  // A separate flag, so that a threshold of 0 counts as set and not as the default.
  m_useThreshold = true;
}

void PageView::handleRelease(Touch* touch) {
  // Read first, as the base call below ends the drag.
  bool wasDragging = isDragging();
  // The base ends the drag; pages never bounce.
  bool bounce = isBounceEnabled();
  setBounceEnabled(false);
  ScrollView::handleRelease(touch);
  setBounceEnabled(bounce);
  syncPages();
  if (m_pages.empty()) return;
  // A press alone that stopped a turn half-way settles too.
  if (!wasDragging && getInnerContainerPosition().x == pageX(m_current)) return;
  float offset = getInnerContainerPosition().x - pageX(m_current);
  float threshold = m_useThreshold ? m_threshold : getContentSize().width / 2;
  std::size_t target = m_current;
  // A release moves one page at most. With a view 400 wide and no custom threshold, the limit is
  // 200: an offset of -250 goes to the next page, -150 stays on this one. The first and last pages
  // have no further neighbour to go to.
  if (offset < -threshold && m_current + 1 < m_pages.size()) ++target;
  if (offset > threshold && m_current > 0) --target;
  // Also called for an unchanged target, to slide the page back into place; the callback runs
  // after that turn too.
  scrollToPage(target);
}

void PageView::onSizeChanged() {
  ScrollView::onSizeChanged();
  layoutPages();
}

void PageView::layoutPages() {
  syncPages();
  const Size view = getContentSize();
  for (std::size_t i = 0; i < m_pages.size(); ++i) {
    Widget* page = m_pages[i];
    // Pages take the view's size, whatever size they had before.
    page->setContentSize(view);
    const Vec2& a = page->getAnchorPoint();
    // Page 2 in a view 400 wide with anchor 0.5 lands at 800 + 200 = 1000.
    page->setPosition(static_cast<float>(i) * view.width + a.x * view.width, a.y * view.height);
  }
  setInnerContainerSize(Size(static_cast<float>(m_pages.size()) * view.width, view.height));
  // After removals the index falls back to the last page: 2 with two pages left becomes 1.
  if (m_current >= m_pages.size()) m_current = m_pages.empty() ? 0 : m_pages.size() - 1;
  // A running scroll or drag keeps control of the container; otherwise it is aligned with the
  // current page.
  if (!isAutoScrolling() && !isDragging()) setInnerContainerPosition(Vec2(pageX(m_current), 0));
}

Widget* PageView::createCloneInstance() const { return PageView::create(); }

void PageView::copySpecialProperties(const Widget* model) {
  ScrollView::copySpecialProperties(model);
  auto* view = dynamic_cast<const PageView*>(model);
  if (!view) return;
  m_threshold = view->m_threshold;
  m_useThreshold = view->m_useThreshold;
  m_pageCallback = view->m_pageCallback;
  m_current = view->m_current;
}

void PageView::copyClonedWidgetChildren(const Widget* model) {
  auto* view = dynamic_cast<const PageView*>(model);
  if (!view) {
    ScrollView::copyClonedWidgetChildren(model);
    return;
  }
  for (Widget* page : view->getPages()) addPage(page->clone());
  for (Node* child : view->getChildren())
    if (!dynamic_cast<Widget*>(child))
      if (Node* copy = cloneNode(child)) ScrollView::addChild(copy, child->getLocalZOrder());
  // Needed although m_current was copied earlier: adding the first page to an empty view limits
  // the index to 0, so it is set again once the pages are in.
  setCurrentPageIndex(view->m_current);
}

}  // namespace ui
}  // namespace plat
