// Pages side by side, one showing at a time. A drag further than the
// threshold (half the width unless a custom one is set) turns to the next
// or previous page; the page turns in over a short scroll and the TURNING
// event is raised when it has arrived (also when a short drag settles back
// on the same page, and after scrollToPage; not for setCurrentPageIndex).
#pragma once

#include <functional>
#include <vector>

#include "platform/ui/ScrollView.h"

namespace plat {
namespace ui {

class PageView : public ScrollView {
public:
  enum class EventType { TURNING };
  using PageCallback = std::function<void(Ref* sender, EventType type)>;

  static constexpr float PAGE_TURN_TIME = 0.3f;

  static PageView* create();
  PageView();
  ~PageView() override;
  bool init() override;
  std::string getDescription() const override { return "PageView"; }

  // Pages take the page view's size.
  void addPage(Widget* page);
  // At the end when index is past it.
  void insertPage(Widget* page, std::size_t index);
  void removePage(Widget* page);
  void removePageAtIndex(std::size_t index);
  void removeAllPages();
  std::size_t getPageCount() const;
  // Null when out of range.
  Widget* getPage(std::size_t index) const;
  std::vector<Widget*> getPages() const;
  Widget* getItem(std::size_t index) const { return getPage(index); }
  std::vector<Widget*> getItems() const { return getPages(); }

  // 0 without pages.
  std::size_t getCurrentPageIndex() const { return m_current; }
  // Shows the page at once (no event); limited to the pages there are.
  void setCurrentPageIndex(std::size_t index);
  // Turns to the page over PAGE_TURN_TIME (or `time`), then raises TURNING.
  void scrollToPage(std::size_t index);
  void scrollToPage(std::size_t index, float time);
  void scrollToItem(std::size_t index) { scrollToPage(index); }

  void setCustomScrollThreshold(float threshold);
  float getCustomScrollThreshold() const { return m_threshold; }
  void setUsingCustomScrollThreshold(bool use) { m_useThreshold = use; }
  bool isUsingCustomScrollThreshold() const { return m_useThreshold; }

  using ScrollView::addEventListener;
  void addEventListener(PageCallback callback) { m_pageCallback = std::move(callback); }

  // Pages are placed at once on every change; this re-places them.
  void forceDoLayout() { layoutPages(); }

  // A widget added as a child becomes the last page.
  using ScrollView::addChild;
  void addChild(Node* child, int localZOrder) override;
  void removeChild(Node* child, bool cleanup = true) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;

protected:
  Widget* createCloneInstance() const override;
  void copySpecialProperties(const Widget* model) override;
  void copyClonedWidgetChildren(const Widget* model) override;
  void onSizeChanged() override;
  void handleRelease(Touch* touch) override;
  void onAutoScrollEnded() override;

private:
  void syncPages() const;
  void layoutPages();
  float pageX(std::size_t index) const { return -static_cast<float>(index) * getContentSize().width; }

  mutable std::vector<Widget*> m_pages;  // retained
  std::size_t m_current = 0;
  bool m_turning = false;
  std::size_t m_turnTarget = 0;
  float m_threshold = 0;
  bool m_useThreshold = false;
  PageCallback m_pageCallback;
};

}  // namespace ui
}  // namespace plat
