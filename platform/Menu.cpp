/*
 * Turns a touch into at most one item callback. The start of a touch selects the topmost usable
 * item, moves reselect whatever lies under the finger, and the end activates the item there if it
 * is still the selected one. The menu's selection changes in select alone, which pairs each retain
 * with a release. Items test a touch in their own space, so their hit areas follow rotation and
 * scale.
 */
#include "platform/Menu.h"

#include <algorithm>

#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/EventListener.h"
#include "platform/Touch.h"

namespace plat {

MenuItem* MenuItem::create(const Callback& callback) {
  MenuItem* item = createAndInit<MenuItem>();
  if (item) item->setCallback(callback);
  return item;
}

bool MenuItem::init() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  return true;
}

// Disabling drops the selected state at once; enabling again does not bring it back.
void MenuItem::setEnabled(bool enabled) {
  m_enabled = enabled;
  if (!enabled) m_selected = false;
}

void MenuItem::selected() { m_selected = m_enabled; }

void MenuItem::unselected() { m_selected = false; }

void MenuItem::activate() {
  if (!m_enabled || !m_callback) return;
  // The callback may remove this item or replace the item's callback, so the item is retained and
  // a copy is called.
  retain();
  Callback callback = m_callback;
  callback(this);
  release();
}

Rect MenuItem::rect() const { return getBoundingBox(); }

bool MenuItem::hitTest(const Vec2& worldPoint) const {
  const Vec2 local = convertToNodeSpace(worldPoint);
  const Size& size = getContentSize();
  return Rect(0, 0, size.width, size.height).containsPoint(local);
}

MenuItemLabel* MenuItemLabel::create(Label* label, const Callback& callback) {
  auto* item = new MenuItemLabel();
  if (!item->initWithLabel(label, callback)) {
    delete item;
    return nullptr;
  }
  item->autorelease();
  return item;
}

bool MenuItemLabel::initWithLabel(Label* label, const Callback& callback) {
  if (!label || !MenuItem::init()) return false;
  setCallback(callback);
  m_label = label;
  // The label must have no parent yet, since addChild refuses one that has.
  addChild(label, 0);
  fitLabel();
  return true;
}

void MenuItemLabel::setString(const std::string& text) {
  m_label->setString(text);
  fitLabel();
}

const std::string& MenuItemLabel::getString() const { return m_label->getString(); }

void MenuItemLabel::fitLabel() {
  const Size& size = m_label->getContentSize();
  // Puts the label's lower left corner on the item's, so the two boxes match while the label is
  // unscaled.
  m_label->setAnchorPoint(Vec2(0, 0));
  m_label->setPosition(Vec2(0, 0));
  setContentSize(size);
}

Menu* Menu::create() { return createAndInit<Menu>(); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
  Menu* menu = create();
  if (!menu) return nullptr;
  for (MenuItem* item : items) menu->addItem(item);
  return menu;
}

bool Menu::init() {
  auto* listener = EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
  listener->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
  listener->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
  listener->onTouchCancelled = [this](Touch*, Event*) { onTouchCancelled(); };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
  return true;
}

void Menu::addItem(MenuItem* item, int localZOrder) {
  // Null entries are skipped quietly, where Node::addChild would log them.
  if (item) addChild(item, localZOrder);
}

std::vector<MenuItem*> Menu::items() const {
  std::vector<MenuItem*> found;
  for (Node* child : getChildren())
    if (auto* item = dynamic_cast<MenuItem*>(child)) found.push_back(item);
  return found;
}

MenuItem* Menu::itemForTouch(const Vec2& worldPoint) const {
  const std::vector<MenuItem*> all = items();
  // Children are kept in drawing order: the last drawn is on top.
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    MenuItem* item = *it;
    if (item->isVisible() && item->isEnabled() && item->hitTest(worldPoint)) return item;
  }
  return nullptr;
}

// The selected item is retained, so one removed mid-touch is never reached freed.
void Menu::select(MenuItem* item) {
  if (item == m_selected) return;
  if (m_selected) {
    m_selected->unselected();
    m_selected->release();
  }
  m_selected = item;
  if (m_selected) {
    m_selected->retain();
    m_selected->selected();
  }
}

Menu::~Menu() { select(nullptr); }

bool Menu::onTouchBegan(Touch* touch) {
  if (!m_enabled) return false;
  MenuItem* item = itemForTouch(touch->getLocation());
  if (!item) return false;
  select(item);
  return true;
}

// Off the items this selects null, and coming back selects again, even an item other than the one
// where the touch began.
void Menu::onTouchMoved(Touch* touch) { select(itemForTouch(touch->getLocation())); }

void Menu::onTouchEnded(Touch* touch) {
  MenuItem* item = itemForTouch(touch->getLocation());
  MenuItem* chosen = item == m_selected ? item : nullptr;
  // Cleared first, so the callback sees no selection. The chosen item is still a child of the
  // menu, so this release does not free it. Activation comes last because its callback may destroy
  // the menu.
  select(nullptr);
  if (chosen) chosen->activate();
}

void Menu::onTouchCancelled() { select(nullptr); }

void Menu::alignItemsHorizontallyWithPadding(float padding) {
  const std::vector<MenuItem*> all = items();
  // Starting at -padding cancels the one gap too many. Widths 40 and 60 with padding 10 give 110,
  // so x starts at -55 and the items are centred at -35 and 25. Positions are item centres, which
  // relies on the middle anchor set in MenuItem::init.
  float width = -padding;
  for (MenuItem* item : all) width += item->getContentSize().width * item->getScaleX() + padding;
  float x = -width / 2;
  for (MenuItem* item : all) {
    const float w = item->getContentSize().width * item->getScaleX();
    item->setPosition(Vec2(x + w / 2, 0));
    x += w + padding;
  }
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
  const std::vector<MenuItem*> all = items();
  float height = -padding;
  for (MenuItem* item : all) height += item->getContentSize().height * item->getScaleY() + padding;
  // The first item goes on top, and y moves down: heights 20 and 30 with padding 10 give 60, so y
  // starts at 30 and the centres are 20 and -15.
  float y = height / 2;
  for (MenuItem* item : all) {
    const float h = item->getContentSize().height * item->getScaleY();
    item->setPosition(Vec2(0, y - h / 2));
    y -= h + padding;
  }
}

}  // namespace plat
