// A menu of tappable items. The menu claims a touch that begins on one of
// its visible, enabled items, keeps the item under the finger selected while
// it moves, and activates the selected item when the touch ends on it.
#pragma once

#include <functional>
#include <vector>

#include "platform/Label.h"
#include "platform/Node.h"

namespace plat {

class Touch;

class MenuItem : public Node {
public:
  using Callback = std::function<void(Ref* sender)>;

  static MenuItem* create(const Callback& callback = nullptr);
  bool init() override;

  void setCallback(const Callback& callback) { m_callback = callback; }
  // A disabled item is never selected nor activated.
  void setEnabled(bool enabled);
  bool isEnabled() const { return m_enabled; }
  bool isSelected() const { return m_selected; }
  virtual void selected();
  virtual void unselected();
  // Runs the callback when enabled; the item stays alive until it returns.
  virtual void activate();
  // The item's box in its parent's space.
  Rect rect() const;
  // Whether a point in world space lies on the item.
  bool hitTest(const Vec2& worldPoint) const;

private:
  Callback m_callback;
  bool m_enabled = true;
  bool m_selected = false;
};

// An item showing a label; its size follows the label's text.
class MenuItemLabel : public MenuItem {
public:
  static MenuItemLabel* create(Label* label, const Callback& callback = nullptr);
  bool initWithLabel(Label* label, const Callback& callback);

  Label* getLabel() const { return m_label; }
  void setString(const std::string& text);
  const std::string& getString() const;

private:
  void fitLabel();

  Label* m_label = nullptr;
};

class Menu : public Node {
public:
  static Menu* create();
  static Menu* createWithArray(const std::vector<MenuItem*>& items);
  ~Menu() override;
  bool init() override;

  void addItem(MenuItem* item, int localZOrder = 0);
  // The topmost visible, enabled item under a world point, or null.
  MenuItem* itemForTouch(const Vec2& worldPoint) const;
  MenuItem* getSelectedItem() const { return m_selected; }
  // Items side by side or stacked, spaced by padding, centred on the menu.
  void alignItemsHorizontallyWithPadding(float padding);
  void alignItemsVerticallyWithPadding(float padding);

  void setEnabled(bool enabled) { m_enabled = enabled; }
  bool isEnabled() const { return m_enabled; }

private:
  bool onTouchBegan(Touch* touch);
  void onTouchMoved(Touch* touch);
  void onTouchEnded(Touch* touch);
  void onTouchCancelled();
  void select(MenuItem* item);
  std::vector<MenuItem*> items() const;

  MenuItem* m_selected = nullptr;  // retained
  bool m_enabled = true;
};

}  // namespace plat
