// A scroll view that stacks its items (widgets) top-down or left to right
// with a margin, sizing the inner container to fit them.
#pragma once

#include <vector>

#include "platform/ui/ScrollView.h"

namespace plat {
namespace ui {

class ListView : public ScrollView {
public:
  enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };

  static ListView* create();
  ListView();
  ~ListView() override;
  bool init() override;
  std::string getDescription() const override { return "ListView"; }

  // The model is cloned by pushBackDefaultItem / insertDefaultItem.
  void setItemModel(Widget* model);
  void pushBackDefaultItem();
  void insertDefaultItem(std::size_t index);
  void pushBackCustomItem(Widget* item);
  // At the end when index is past it.
  void insertCustomItem(Widget* item, std::size_t index);
  void removeLastItem();
  void removeItem(std::size_t index);
  void removeAllItems();
  // Null when out of range.
  Widget* getItem(std::size_t index) const;
  std::vector<Widget*> getItems() const;
  // -1 when not an item.
  long getIndex(const Widget* item) const;

  void setGravity(Gravity gravity);
  Gravity getGravity() const { return m_gravity; }
  void setItemsMargin(float margin);
  float getItemsMargin() const { return m_margin; }
  // Items are placed at once on every change; these re-place them.
  void doLayout();
  void forceDoLayout() { doLayout(); }
  void refreshView() { doLayout(); }

  // A widget added as a child becomes the last item.
  using ScrollView::addChild;
  void addChild(Node* child, int localZOrder) override;
  void removeChild(Node* child, bool cleanup = true) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;

protected:
  Widget* createCloneInstance() const override;
  void copySpecialProperties(const Widget* model) override;
  void copyClonedWidgetChildren(const Widget* model) override;
  void onSizeChanged() override;

private:
  // Drops items someone took out of the container behind the list's back.
  void syncItems() const;

  mutable std::vector<Widget*> m_items;  // retained
  Widget* m_model = nullptr;             // retained
  Gravity m_gravity = Gravity::CENTER_HORIZONTAL;
  float m_margin = 0;
};

}  // namespace ui
}  // namespace plat
