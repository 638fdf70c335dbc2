// The activity window (module type 89): the server's activities down the
// side, plus the gift-code entry of its own, and the page of the picked
// one. Each type's page is made the first time it is picked and kept until
// the window goes.
#pragma once

#include <functional>
#include <map>

#include "core/IResponder.h"
#include "data/ActivityRecords.h"
#include "platform/ui/ScrollView.h"
#include "ui/framework/BaseTabsUIModule.h"
#include "ui/framework/DataGrid.h"

namespace zarn {

class ActivityTabBase;
class ActivityTabItem;
using ActivityTabGrid = DataGrid<ActivityTabItem, ActivityInfoData>;

// One activity of the side list.
class ActivityTabItem : public IGridItem<ActivityTabGrid, ActivityInfoData>, public IResponder {
public:
  static constexpr const char* CSDActivityTabItem = "csd/mainface/activity/activity_view_item.csb";
  using Listener = std::function<void(ActivityTabItem*)>;

  explicit ActivityTabItem(ActivityTabGrid* grid) : IGridItem(grid) {}
  ~ActivityTabItem() override;
  static ActivityTabItem* create(ActivityTabGrid* grid) { return createCell<ActivityTabItem>(grid); }
  bool init() override;
  void setData(const ActivityInfoData& data) override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void addEventListenser(Listener listener) { m_listener = std::move(listener); }
  void onClick(plat::Ref* sender);

  const ActivityInfoData& getData() const { return m_data; }
  bool hasBadge() const { return m_badge; }
  plat::Node* getNode() const { return m_pNode; }

private:
  plat::Node* m_pNode = nullptr;  // "Node" of the layout
  bool m_badge = false;
  Listener m_listener;
};

class ActivityModule : public BaseTabsUIModule {
public:
  static constexpr const char* CSDActivityModule = "csd/mainface/activity/activity_view.csb";
  static constexpr int kCodeTab = 99;

  ActivityModule();
  ~ActivityModule() override;

  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  bool init() override;
  plat::Node* getTabView(int type) override;
  void initTabs() override {}
  void updateView() override;
  virtual void onTab5(plat::Ref*) { showTab(5); }
  virtual void onTab6(plat::Ref*) { showTab(6); }
  virtual void onTab7(plat::Ref*) { showTab(7); }
  virtual void onTab8(plat::Ref*) { showTab(8); }
  virtual void onTab9(plat::Ref*) { showTab(9); }
  virtual void onTab10(plat::Ref*) { showTab(10); }
  virtual void onTab11(plat::Ref*) { showTab(11); }
  virtual void onTab12(plat::Ref*) { showTab(12); }
  virtual void onTab13(plat::Ref*) { showTab(13); }
  virtual void onTab14(plat::Ref*) { showTab(14); }
  virtual void onTab15(plat::Ref*) { showTab(15); }
  virtual void onTab16(plat::Ref*) { showTab(16); }
  virtual void onTabNormal(ActivityTabItem* sender);
  virtual void updateTabs();
  void onTabMax(ActivityTabItem* sender);
  void onScrollUpdate(plat::Ref* sender, plat::ui::ScrollView::EventType type);
  void updateScroll(ActivityTabItem* item);

  // Tutorial finders: the side-list cell of the type, and the widget of
  // reward n (from 1) on the page of the type; null when there is none.
  plat::Node* getActivityBtn(int type) const;
  plat::Node* getActivityItemGetBtn(int type, int n) const;

  ActivityTabGrid* getGrid() const { return m_pGrid; }
  // The page made for the type, or null.
  ActivityTabBase* getPage(int type) const;
  int getDefaultTab() const { return m_defaultTab; }

private:
  plat::ui::ScrollView* menu() const;

  std::map<int, ActivityTabBase*> m_pages;  // children of "node_content"
  int m_defaultTab = 1;
  ActivityTabGrid* m_pGrid = nullptr;
};

}  // namespace zarn
