// What the campaign windows share: the language table's texts (the key
// itself when there is no table), the game-function check (closed when
// there is no model) and the placing of a list grid in its scroll view.
#pragma once

#include <algorithm>
#include <string>

#include "core/LangManager.h"
#include "data/GameFuncModel.h"
#include "platform/Geometry.h"
#include "platform/ui/ScrollView.h"

namespace zarn::campaign {

inline std::string text(const std::string& key) {
  const LangManager* lang = LangManager::Instance();
  return lang ? lang->getStr(key) : key;
}

template <typename... Args>
std::string format(const char* key, const Args&... args) {
  const LangManager* lang = LangManager::Instance();
  return lang ? lang->getFormatStr(key, args...) : std::string(key);
}

inline bool funcOpened(int funcId, bool showTip) {
  const GameFuncModel* funcs = GameFuncModel::Instance();
  return funcs && funcs->isFuncOpened(funcId, showTip);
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
