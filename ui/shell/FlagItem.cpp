/*
 * Loads a flag cell's layout, fills it with a country id and keeps its selected mark current. A
 * tap does not change the mark directly: it dispatches kEventCountryChosen with the cell's id, and
 * the registered cells set or clear their own marks from that event. The registration made at the
 * end of init() is undone in the destructor.
 */
#include "ui/shell/FlagItem.h"

#include <cstdarg>
#include <string>

#include "core/Events.h"
#include "core/ResponderManager.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/shell/CreateRoleModule.h"

namespace zarn {

FlagItem::~FlagItem() { ResponderManager::remove(this); }

bool FlagItem::init() {
  if (!IGridItem::init()) return false;
  m_pNode = DisplayUtil::LoadLayout(CSDFlagItem);
  if (!m_pNode) {
    plat::log("[FlagItem] create csd node of %s failed!!!", CSDFlagItem);
    return false;
  }
  addChild(m_pNode);
  DisplayUtil::AddClickEventListener(m_pNode, "size", [this](plat::Ref* sender) { onUseClick(sender); });
  // The strip behind the flags must still scroll when the drag starts here.
  DisplayUtil::setSwallowTouches(m_pNode, "size", false);
  m_width = kWidth;
  m_height = kHeight;
  ResponderManager::add(this);
  return true;
}

void FlagItem::setData(const int& countryId) {
  m_data = countryId;
  DisplayUtil::SetImg(m_pNode, "img_flag", "flag_" + std::to_string(countryId) + ".png");
  // A cell filled after the choice was made has missed the event, so it reads the shared static
  // instead.
  DisplayUtil::SetNodeVisible(m_pNode, "node_selected", countryId == CreateRoleModule::onSelectedFlag);
}

void FlagItem::listResponder() { m_responderIds = {kEventCountryChosen}; }

void FlagItem::handleResponder(int id, ...) {
  if (id != kEventCountryChosen) return;
  va_list args;
  va_start(args, id);
  int chosen = 0;
  readEvent<kEventCountryChosen>(args, chosen);
  va_end(args);
  // With 5 chosen, the cell holding 5 shows its mark and the one holding 3 hides it.
  DisplayUtil::SetNodeVisible(m_pNode, "node_selected", chosen == m_data);
}

void FlagItem::onUseClick(plat::Ref* sender) {
  if (!DisplayUtil::ClickCheck(sender, kClickDistance)) return;
  ResponderManager::dispatch<kEventCountryChosen>(m_data);
}

}  // namespace zarn
