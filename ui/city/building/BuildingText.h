// Small helpers of the building windows: the building id of an 803 and the
// tab-button look.
#pragma once

#include <cstdarg>
#include <string>

#include "core/Events.h"
#include "core/LangManager.h"
#include "core/StringUtil.h"
#include "platform/ui/Button.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn::building {

inline int eventBuildingId(va_list& args) {
  int buildingId = 0;
  readEvent<kEventBuildingUpdate>(args, buildingId);
  return buildingId;
}

// "tab.tab_%d": a selected button is disabled (greyed by brightness) and
// drawn above; unselected ones stack left over right.
inline void selectTabButton(plat::Node* root, int tab, bool selected) {
  plat::ui::Button* button =
      DisplayUtil::SetButtonEnabled(root, StringUtil::Format("tab.tab_%d", tab), !selected, true, false);
  if (button) button->setLocalZOrder(selected ? 1 : -tab);
}

}  // namespace zarn::building
