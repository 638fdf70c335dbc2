// What the rows of the world lists share: their layout sized by its
// "size_node", the scout and attack buttons that let a drag through, the
// loot line, and the paged list they sit in with its loading label and the
// drag that asks for the next page.
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "data/BuildingRecords.h"
#include "platform/EventListener.h"
#include "platform/Node.h"
#include "platform/ui/ScrollView.h"
#include "ui/campaign/WorldUi.h"
#include "ui/framework/DataGrid.h"
#include "ui/framework/DisplayUtil.h"

namespace plat {
class Label;
class Ref;
}  // namespace plat

namespace zarn {

template <typename Grid, typename Record>
class WorldRow : public IGridItem<Grid, Record> {
public:
  using IGridItem<Grid, Record>::IGridItem;
  const Record& getData() const { return m_data; }
  plat::Node* getNode() const { return m_pNode; }

protected:
  bool initRow(const char* owner, const char* path) {
    if (!plat::Layer::init()) return false;
    m_pNode = world_ui::loadInto(owner, path, this);
    if (!m_pNode) return false;
    plat::Node* size = DisplayUtil::FindChildByName(m_pNode, "size_node");
    this->m_width = size ? size->getContentSize().width : 620;
    this->m_height = size ? size->getContentSize().height : 127;
    // The layout stands on its bottom edge, the list hangs each row from its
    // top: the layout goes one row down, else the first row would lie above
    // the list's view.
    m_pNode->setPosition(m_pNode->getPosition().x, m_pNode->getPosition().y - this->m_height);
    wireButton("btn_sweep", [this](plat::Ref* s) { onBtnSweep(s); });
    wireButton("btn_attack", [this](plat::Ref* s) { onBtnAttack(s); });
    return true;
  }
  // Enabled with the press zoom; it lets a drag through to the list.
  void wireButton(const char* path, std::function<void(plat::Ref*)> onClick) {
    DisplayUtil::SetButtonState(m_pNode, path, true, false, 0.1f);
    DisplayUtil::AddClickEventListener(m_pNode, path, std::move(onClick));
    DisplayUtil::setSwallowTouches(m_pNode, path, false);
  }
  // The first loot entry's amount and icon, both hidden when there is none
  // or it is 0.
  void showLoot(const std::vector<ResourceInfoData>& loot, const char* resPath, const char* iconPath) {
    const bool shown = !loot.empty() && loot.front().amount != 0;
    DisplayUtil::SetNodeVisible(m_pNode, resPath, shown);
    DisplayUtil::SetNodeVisible(m_pNode, iconPath, shown);
    if (!shown) return;
    DisplayUtil::SetTextString(m_pNode, resPath, world_ui::num(loot.front().amount));
    const std::string icon = world_ui::resIconName(loot.front().resId);
    if (!icon.empty()) DisplayUtil::SetImg(m_pNode, iconPath, icon);
  }
  virtual void onBtnAttack(plat::Ref* sender) = 0;
  virtual void onBtnSweep(plat::Ref* sender) = 0;

  Record m_data;
  plat::Node* m_pNode = nullptr;
};

namespace world_ui {

// The world map is the current scene module.
bool worldIsScene();

// The grid hangs from the top of the view; extra is room below the rows.
template <typename Grid>
void placeGrid(Grid* grid, plat::ui::ScrollView* view, float extra) {
  if (!grid || !view) return;
  const float h = grid->m_contentHeight + extra;
  grid->setPosition(0, std::max(h, view->getContentSize().height));
  view->setInnerContainerSize(plat::Size(grid->m_contentWidth, h));
}

// A list loaded a page at a time: the loading label below the rows while a
// page is left, and a drag that reaches the end of the list asking for the
// next one. The list's window owns it.
class PagedListDrag {
public:
  static constexpr float kLoadingGap = 25;
  static constexpr float kLoadingHeight = 50;

  PagedListDrag() = default;
  PagedListDrag(const PagedListDrag&) = delete;
  PagedListDrag& operator=(const PagedListDrag&) = delete;
  ~PagedListDrag();

  // The label goes into the grid, the touch listener onto it; nothing
  // without a grid. The owner's handlers get the listener's touches.
  template <typename Owner>
  void attach(plat::Node* grid, plat::ui::ScrollView* scroll, Owner* owner) {
    m_pScroll = scroll;
    m_pGrid = grid;
    if (!grid) return;
    m_pLoading = makeLoadingLabel(grid);
    listen(grid, [owner](plat::Touch* t, plat::Event* e) { return owner->onTouchBegan(t, e); },
           [owner](plat::Touch* t, plat::Event* e) { owner->onTouchMove(t, e); },
           [owner](plat::Touch* t, plat::Event* e) { owner->onTouchCancelled(t, e); });
  }

  // The label under rows of that content height, shown when more is
  // left; the room it takes below the rows.
  float placeLoading(float contentHeight, bool more);

  // What the owner's touch handlers do: a touch claims the drag only when
  // a page is left; a move that finds the list scrolled to its end asks
  // once for the next page.
  bool began(bool more);
  void moved(const std::function<void()>& request);
  void ended() { m_dragMayLoad = false; }

  plat::Node* getLoadingLabel() const { return m_pLoading; }

private:
  static plat::Node* makeLoadingLabel(plat::Node* grid);
  void listen(plat::Node* grid, std::function<bool(plat::Touch*, plat::Event*)> began,
              std::function<void(plat::Touch*, plat::Event*)> moved,
              std::function<void(plat::Touch*, plat::Event*)> ended);

  plat::ui::ScrollView* m_pScroll = nullptr;
  plat::Node* m_pGrid = nullptr;
  plat::Node* m_pLoading = nullptr;
  plat::EventListenerTouchOneByOne* m_pTouchListener = nullptr;  // retained
  bool m_dragMayLoad = false;
};

}  // namespace world_ui
}  // namespace zarn
