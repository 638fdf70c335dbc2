// What the campaign windows share: the game-function check (closed when
// there is no model), the placing of a list grid in its scroll view, and
// layouts loaded with the windows' failure line.
#pragma once

#include <algorithm>
#include <string>

#include "core/LangManager.h"
#include "data/GameFuncModel.h"
#include "platform/ActionTimeline.h"
#include "platform/CSLoader.h"
#include "platform/Geometry.h"
#include "platform/Log.h"
#include "platform/ui/ScrollView.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn::campaign {

inline bool funcOpened(int funcId, bool showTip) {
  const GameFuncModel* funcs = GameFuncModel::Instance();
  return funcs && funcs->isFuncOpened(funcId, showTip);
}

// The layout, or null after the line "[owner] create csd node of <path>
// failed!!!".
inline plat::Node* loadLayout(const char* owner, const std::string& path) {
  plat::Node* node = DisplayUtil::LoadLayout(path);
  if (!node) plat::log("[%s] create csd node of %s failed!!!", owner, path.c_str());
  return node;
}

// The layout's timeline run on its root and held at frame 0, retained for
// the caller; null when the layout has none.
inline plat::ActionTimeline* holdTimeline(plat::Node* root, const char* path) {
  plat::ActionTimeline* timeline = plat::CSLoader::createTimeline(path);
  if (!timeline) return nullptr;
  timeline->retain();
  root->runAction(timeline);
  timeline->gotoFrameAndPause(0);
  return timeline;
}

// The first row hangs from the top: the grid at (0, the larger of its
// height and the view's), the inner container the grid's size.
template <typename Grid>
void placeGrid(Grid* grid, plat::ui::ScrollView* scroll) {
  if (!grid || !scroll) return;
  grid->setPosition(0, std::max(grid->m_contentHeight, scroll->getContentSize().height));
  scroll->setInnerContainerSize(plat::Size(grid->m_contentWidth, grid->m_contentHeight));
}

}  // namespace zarn::campaign
