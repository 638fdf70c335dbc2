// Small steps every store window repeats: the layout-load failure line, and
// a grid hung from the top of its scroll view.
#pragma once

#include <algorithm>
#include <string>

#include "core/LangManager.h"
#include "platform/Geometry.h"
#include "platform/Log.h"
#include "platform/ui/ScrollView.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn::store {

// The layout, or null after the window's failure line.
inline plat::Node* loadLayout(const char* className, const std::string& path) {
  plat::Node* node = DisplayUtil::LoadLayout(path);
  if (!node) plat::log("[%s] create csd node of %s failed!!!", className, path.c_str());
  return node;
}

// The grid at (0, max(content height, view height)) and the inner
// container at the grid's content size, so the first row hangs from the top.
template <typename Grid>
void hangGrid(plat::ui::ScrollView* scroll, Grid* grid) {
  if (!scroll || !grid) return;
  const float height = scroll->getContentSize().height;
  grid->setPosition(0, std::max(grid->m_contentHeight, height));
  scroll->setInnerContainerSize(plat::Size(grid->m_contentWidth, grid->m_contentHeight));
}

// A grid whose owner callback is fn, added to the scroll view; null (and
// nothing built) without the scroll view, so no grid outlives its parent.
template <typename Grid, typename Fn>
Grid* makeGrid(plat::ui::ScrollView* scroll, int columns, float startX, float startY, Fn fn) {
  if (!scroll) return nullptr;
  Grid* grid = Grid::create();
  if (!grid) return nullptr;
  grid->m_columns = columns;
  grid->m_hGap = 0;
  grid->m_vGap = 0;
  grid->m_startX = startX;
  grid->m_startY = startY;
  grid->m_rowMode = true;
  grid->reLayout();
  scroll->addChild(grid);
  grid->m_onResize = std::move(fn);
  return grid;
}

}  // namespace zarn::store
