// The shape every page of the activity window shares: a view of module type
// -1 with its layout as content, redrawn from ActivityModel, and what the
// tutorial may point at. List pages fill a grid of goal rows in their
// "scroll"; each row's layout is rooted at "Node" as the tutorial reads it.
#pragma once

#include <algorithm>
#include <cstdarg>
#include <vector>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/IResponder.h"
#include "core/ResponderManager.h"
#include "data/ActivityModel.h"
#include "platform/Log.h"
#include "platform/ui/ScrollView.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/framework/DataGrid.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/store/ActivityUi.h"
#include "net/protocol/ActivityCGMessage.h"

namespace zarn {

class ActivityTabBase : public BaseUIModule {
public:
  ActivityTabBase() : BaseUIModule(module::kNone) {}
  void listResponder() override { m_responderIds.clear(); }
  void handleResponder(int, ...) override {}
  void remove() override {}
  virtual void updateView() = 0;
  // The widget the tutorial points at for reward index (from 0); null
  // without one.
  virtual plat::Node* getItem(int) { return nullptr; }

protected:
  // The engine layer and the layout as content; false after the line
  // "[owner] create csd node of <path> failed!!!".
  bool initLayout(const char* owner, const char* path);
};

// Goals of the open activity as the last info message left them.
std::vector<RewardDestInfoData> activityGoals();

// A goal row (or another record's cell): its copy of the record, its
// layout with everything below "Node".
template <typename Self, typename Data = RewardDestInfoData>
class ActivityRow : public IGridItem<DataGrid<Self, Data>, Data>, public IResponder {
public:
  using Grid = DataGrid<Self, Data>;
  explicit ActivityRow(Grid* grid) : IGridItem<Grid, Data>(grid) {}
  ~ActivityRow() override { ResponderManager::remove(this); }
  static Self* create(Grid* grid) { return IGridItem<Grid, Data>::template createCell<Self>(grid); }
  void listResponder() override { m_responderIds.clear(); }
  void handleResponder(int, ...) override {}

  const Data& getData() const { return this->m_data; }
  plat::Node* getLayout() const { return m_pLayout; }
  plat::Node* getNode() const { return m_pNode; }

protected:
  bool initRow(const char* owner, const char* path, float width, float height) {
    if (!plat::Layer::init()) return false;
    m_pLayout = DisplayUtil::LoadLayout(path);
    if (!m_pLayout) {
      plat::log("[%s] create csd node of %s failed!!!", owner, path);
      return false;
    }
    this->addChild(m_pLayout);
    m_pNode = DisplayUtil::GetChildByName(m_pLayout, "Node");
    if (!m_pNode) return false;
    this->m_width = width;
    this->m_height = height;
    return true;
  }

  plat::Node* m_pLayout = nullptr;
  plat::Node* m_pNode = nullptr;
};

// A page whose goal rows fill a grid in the layout's "scroll". It asks for
// its type's goals (behind the veil when it says so) and redraws on the
// info event of its own type only.
template <typename Row>
class ActivityListTab : public ActivityTabBase {
public:
  using Grid = DataGrid<Row, RewardDestInfoData>;
  struct Shape {
    int type;
    bool veil;
    const char* finderPath;  // below a row's layout, for getItem
    const char* finderLog;   // "<name>::getItem" lines, or null
  };

  explicit ActivityListTab(const Shape& shape) : m_shape(shape) {}
  ~ActivityListTab() override { ResponderManager::remove(this); }

  void listResponder() override { m_responderIds = {kEventActivityInfo}; }
  void handleResponder(int id, ...) override {
    if (id != kEventActivityInfo) {
      onOtherEvent(id);
      return;
    }
    va_list args;
    va_start(args, id);
    int type = 0;
    readEvent<kEventActivityInfo>(args, type);
    va_end(args);
    if (type == m_shape.type) updateView();
  }
  // An event without arguments the page listed besides 3859.
  virtual void onOtherEvent(int) {}
  void show() override {
    if (m_shape.veil) activity_ui::showVeil();
    ActivityCGMessage::CG_ACTIVITY_INFO(m_shape.type);
  }
  plat::Node* getItem(int index) override {
    plat::Node* widget = rowWidget(index, m_shape.finderPath);
    if (m_shape.finderLog) {
      if (widget)
        plat::log("%s::getItem %d", m_shape.finderLog, m_pGrid->getItems()[index]->getData().destId);
      else
        plat::log("%s::getItem null", m_shape.finderLog);
    }
    return widget;
  }

  // The grid at (0, max(content height, view height)), the inner container
  // its content size, so the first row hangs from the top.
  void updateScroll(Row*) {
    auto* view = scrollView();
    if (!view || !m_pGrid) return;
    const float height = std::max(m_pGrid->m_contentHeight, view->getContentSize().height);
    m_pGrid->setPosition(0, height);
    view->setInnerContainerSize(plat::Size(m_pGrid->m_contentWidth, m_pGrid->m_contentHeight));
  }
  Grid* getGrid() const { return m_pGrid; }
  // A widget below row index's layout, or null.
  plat::Node* rowWidget(int index, const char* path) const {
    if (!m_pGrid || index < 0 || index >= static_cast<int>(m_pGrid->getItems().size())) return nullptr;
    return DisplayUtil::FindChildByName(m_pGrid->getItems()[index]->getLayout(), path);
  }

protected:
  plat::ui::ScrollView* scrollView() const {
    return DisplayUtil::FindChildAs<plat::ui::ScrollView>(m_pContentNode, "scroll");
  }
  // The layout, then the grid of `columns` cells a row in "scroll" (none
  // without it), with the owner callback; registers on the bus unless the
  // page does so later.
  bool initList(const char* owner, const char* path, int columns, bool listen = true) {
    if (!initLayout(owner, path)) return false;
    auto* view = DisplayUtil::GetChildAs<plat::ui::ScrollView>(m_pContentNode, "scroll");
    if (view) m_pGrid = Grid::create();
    if (m_pGrid) {
      m_pGrid->m_columns = columns;
      m_pGrid->m_rowMode = true;
      m_pGrid->reLayout();
      view->addChild(m_pGrid);
      m_pGrid->m_onResize = [this](Row* row) { updateScroll(row); };
    }
    if (listen) ResponderManager::add(this);
    return true;
  }
  void fillList() {
    if (m_pGrid) m_pGrid->setDatas(activityGoals());
    updateScroll(nullptr);
  }
  // The activity countdown from the open activity's stored values.
  void startCountdown(activity_ui::Countdown& countdown) {
    const ActivityModel* activities = ActivityModel::Instance();
    if (activities)
      countdown.start(m_pContentNode, activities->openActivity.remaining, activities->openActivity.storedTime);
  }

  Shape m_shape;
  Grid* m_pGrid = nullptr;
};

}  // namespace zarn
