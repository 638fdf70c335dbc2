/*
 * Keeps an ordered, retained list of the widgets in the inner container and places them in a
 * column or a row, sizing the container to match. Additions and removals end in doLayout, so
 * positions are up to date when they return. A child can also leave the container without going
 * through the list, so lookups and layout first run syncItems, which drops items whose parent is
 * no longer the container.
 */
#include "platform/ui/ListView.h"

#include <algorithm>

#include "platform/Log.h"

namespace plat {
namespace ui {

ListView* ListView::create() { return createAndInit<ListView>(); }

ListView::ListView() = default;

ListView::~ListView() {
  for (Widget* item : m_items) item->release();
  if (m_model) m_model->release();
}

bool ListView::init() {
  if (!ScrollView::init()) return false;
  setDirection(Direction::VERTICAL);
  return true;
}

void ListView::syncItems() const {
  Node* inner = getInnerContainer();
  // Stable, so the remaining items keep their order: A, B, C with B detached becomes A, C and then
  // B, which is cut off.
  auto gone = std::stable_partition(m_items.begin(), m_items.end(),
                                    [inner](Widget* item) { return item->getParent() == inner; });
  // The dropped items leave m_items before they are released, because a release may destroy the
  // widget and the list must not still point to it.
  std::vector<Widget*> dropped(gone, m_items.end());
  m_items.erase(gone, m_items.end());
  for (Widget* item : dropped) item->release();
}

void ListView::setItemModel(Widget* model) {
  // The new model is retained first, so that setting the current model again cannot destroy it in
  // between.
  if (model) model->retain();
  if (m_model) m_model->release();
  m_model = model;
}

void ListView::pushBackDefaultItem() {
  if (m_model) pushBackCustomItem(m_model->clone());
}

void ListView::insertDefaultItem(std::size_t index) {
  if (m_model) insertCustomItem(m_model->clone(), index);
}

// A count that still includes departed items does no harm, as insertCustomItem limits the index
// after syncing.
void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, m_items.size()); }

void ListView::insertCustomItem(Widget* item, std::size_t index) {
  if (!item) return;
  if (item->getParent()) {
    logTag("plat", "[ListView] item \"%s\" already has a parent", item->getName().c_str());
    return;
  }
  syncItems();
  ScrollView::addChild(item, item->getLocalZOrder());
  // The list takes its reference only once the widget is really in the container; otherwise
  // syncItems would drop it again.
  if (item->getParent() != getInnerContainer()) return;
  item->retain();
  m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(std::min(index, m_items.size())), item);
  doLayout();
}

void ListView::addChild(Node* child, int localZOrder) {
  auto* widget = dynamic_cast<Widget*>(child);
  if (!widget) {
    ScrollView::addChild(child, localZOrder);
    return;
  }
  // Stored first because insertCustomItem reads the order back from the widget.
  widget->setLocalZOrder(localZOrder);
  pushBackCustomItem(widget);
}

void ListView::removeChild(Node* child, bool cleanup) {
  ScrollView::removeChild(child, cleanup);
  // The removed widget has lost its parent by now, so this is where the list gives up its
  // reference.
  syncItems();
  doLayout();
}

void ListView::removeAllChildrenWithCleanup(bool cleanup) {
  ScrollView::removeAllChildrenWithCleanup(cleanup);
  syncItems();
  doLayout();
}

void ListView::removeLastItem() {
  syncItems();
  if (!m_items.empty()) removeItem(m_items.size() - 1);
}

void ListView::removeItem(std::size_t index) {
  syncItems();
  if (index >= m_items.size()) return;
  removeChild(m_items[index], true);
}

void ListView::removeAllItems() { removeAllChildrenWithCleanup(true); }

Widget* ListView::getItem(std::size_t index) const {
  syncItems();
  return index < m_items.size() ? m_items[index] : nullptr;
}

std::vector<Widget*> ListView::getItems() const {
  syncItems();
  return m_items;
}

long ListView::getIndex(const Widget* item) const {
  syncItems();
  auto it = std::find(m_items.begin(), m_items.end(), item);
  return it == m_items.end() ? -1 : static_cast<long>(it - m_items.begin());
}

void ListView::setGravity(Gravity gravity) {
  m_gravity = gravity;
  doLayout();
}

void ListView::setItemsMargin(float margin) {
  m_margin = margin;
  doLayout();
}

void ListView::onSizeChanged() {
  ScrollView::onSizeChanged();
  doLayout();
}

void ListView::doLayout() {
  syncItems();
  const Size view = getContentSize();
  bool vertical = getDirection() != Direction::HORIZONTAL;
  float total = 0;
  for (std::size_t i = 0; i < m_items.size(); ++i) {
    const Size& s = m_items[i]->getContentSize();
    // The margin counts between items only: three items of 40 with a margin of 10 give 40 + 50 +
    // 50 = 140.
    total += (vertical ? s.height : s.width) + (i > 0 ? m_margin : 0);
  }
  // Never smaller than the view, so a short list still fills it.
  Size inner = vertical ? Size(view.width, std::max(total, view.height))
                        : Size(std::max(total, view.width), view.height);
  setInnerContainerSize(inner);
  inner = getInnerContainerSize();
  // y grows upwards, so a column starts at the top edge and works down. With an inner height of
  // 200, items of 40 and a margin of 10 get their lower edges at 160, 110 and 60.
  float cursor = vertical ? inner.height : 0;
  for (Widget* item : m_items) {
    const Size& s = item->getContentSize();
    const Vec2& a = item->getAnchorPoint();
    float x = 0, y = 0;
    if (vertical) {
      cursor -= s.height;
      y = cursor;
      // A gravity meant for the other axis falls through to 0, the left edge here and the bottom
      // edge in a row.
      x = m_gravity == Gravity::RIGHT               ? inner.width - s.width
          : m_gravity == Gravity::CENTER_HORIZONTAL ? (inner.width - s.width) / 2
                                                    : 0;
      cursor -= m_margin;
    } else {
      x = cursor;
      y = m_gravity == Gravity::TOP               ? inner.height - s.height
          : m_gravity == Gravity::CENTER_VERTICAL ? (inner.height - s.height) / 2
                                                  : 0;
      cursor += s.width + m_margin;
    }
    // x and y are the lower-left corner, while a position refers to the anchor: an item 100 wide
    // at x = 100 with anchor 0.5 is set to 150.
    item->setPosition(x + a.x * s.width, y + a.y * s.height);
  }
}

Widget* ListView::createCloneInstance() const { return ListView::create(); }

void ListView::copySpecialProperties(const Widget* model) {
  ScrollView::copySpecialProperties(model);
  auto* list = dynamic_cast<const ListView*>(model);
  if (!list) return;
  // Both lists hold a reference to the same model; it is cloned when a default item is added.
  setItemModel(list->m_model);
  m_gravity = list->m_gravity;
  m_margin = list->m_margin;
}

void ListView::copyClonedWidgetChildren(const Widget* model) {
  auto* list = dynamic_cast<const ListView*>(model);
  if (!list) {
    ScrollView::copyClonedWidgetChildren(model);
    return;
  }
  // Items in list order, then any other children.
  for (Widget* item : list->getItems()) pushBackCustomItem(item->clone());
  // Widgets were already copied as items above; a child that cloneNode gives no copy for is left
  // out.
  for (Node* child : list->getChildren())
    if (!dynamic_cast<Widget*>(child))
      if (Node* copy = cloneNode(child)) ScrollView::addChild(copy, child->getLocalZOrder());
}

}  // namespace ui
}  // namespace plat
