// What the guild windows share: the rights bits of the own rights mask,
// loading a layout
// into a frame slot with the window's own failure line, the list grid's
// place in its scroll view, and the invisible input box over a text.
#pragma once

#include <algorithm>
#include <string>

#include "core/LangManager.h"
#include "platform/Node.h"
#include "platform/ui/EditBox.h"
#include "platform/ui/ScrollView.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {

// The own rights mask's bits (GuildModel::selfPurviewMarkCheck).
namespace guild_right {
constexpr int kApplicants = 8;         // accept or refuse applicants
constexpr int kNotice = 16;            // edit the notice and the apply level
constexpr int kExpel = 32;             // expel a member of a lower position
constexpr int kTransferLeader = 64;    // hand over the leadership
constexpr int kAppointFrom2 = 128;     // appoint positions 2 to 7
constexpr int kAppointFrom3 = 256;     // 3 to 7
constexpr int kAppointFrom4 = 512;     // 4 to 7
constexpr int kAppointFrom5 = 1024;    // 5 to 7
constexpr int kDailyReward = 2048;     // draw the daily reward
constexpr int kTechDonate = 8192;      // donate to a guild technology
constexpr int kShopBuy = 0x8000;       // buy in the guild shop
constexpr int kChangeFlag = 65536;     // change the guild flag
}  // namespace guild_right

// The plain member; positions count from 1, the leader.
constexpr int kGuildPlainMember = 7;

namespace guild_ui {

// "guild_position_%d" for the position.
std::string positionName(int position);

// The layout, added under parent; null after the line
// "[owner] create csd node of <path> failed!!!".
plat::Node* loadInto(const char* owner, const std::string& path, plat::Node* parent);

// The pop-up frame "csd/panel/building/MainPop.csb" under the window (its
// backdrop at z -100, "btn_close" enabled with press zoom and wired to
// the window's onClose, "txt_title" the key's text unless the key is null),
// then the content layout in the frame's slot. False after the failure line.
constexpr const char* kMainPopFrame = "csd/panel/building/MainPop.csb";
template <typename Window>
bool loadMainPop(Window* window, const char* owner, const char* content, const char* slot, const char* titleKey,
                 plat::Node*& frame, plat::Node*& out) {
  frame = loadInto(owner, kMainPopFrame, window);
  if (!frame) return false;
  DisplayUtil::SetZOrder(frame, "panel_stop", -100);
  DisplayUtil::SetButtonState(frame, "btn_close", true, false, 0.1f);
  DisplayUtil::AddClickEventListener(frame, "btn_close", [window](plat::Ref* sender) { window->onClose(sender); });
  if (titleKey) DisplayUtil::SetTextString(frame, "txt_title", LangManager::getStr(titleKey));
  out = loadInto(owner, content, DisplayUtil::GetChildByName(frame, slot));
  return out != nullptr;
}

// Rows hang from the top: the grid at (0, max(content height, view
// height)), the inner container the grid's content size.
template <typename Grid>
void placeInScroll(Grid* grid, plat::ui::ScrollView* view) {
  if (!grid || !view) return;
  const float height = std::max(grid->m_contentHeight, view->getContentSize().height);
  grid->setPosition(0, height);
  view->setInnerContainerSize(plat::Size(grid->m_contentWidth, grid->m_contentHeight));
}

// A grid of one column laid out by rows, no gaps, origin 0, laid out empty
// and put into the scroll view; null when the view is missing.
template <typename Grid, typename Owner, typename Cell>
Grid* makeListGrid(plat::ui::ScrollView* view, Owner* owner, void (Owner::*onResize)(Cell*)) {
  if (!view) return nullptr;
  Grid* grid = Grid::create();
  if (!grid) return nullptr;
  grid->m_columns = 1;
  grid->m_rowMode = true;
  grid->reLayout();
  view->addChild(grid);
  grid->m_onResize = [owner, onResize](Cell* cell) { (owner->*onResize)(cell); };
  return grid;
}

// An input box laid invisibly over the widget (its size, anchor and
// position, background frame "tt", white), added to the widget's parent.
plat::ui::EditBox* editBoxOver(plat::Node* widget, int fontSize, int maxLength,
                               plat::ui::EditBox::InputMode mode, plat::ui::EditBoxDelegate* delegate);

// Enabled, or disabled and greyed by brightness.
void setButtonOn(plat::Node* root, const std::string& path, bool enabled);

}  // namespace guild_ui
}  // namespace zarn
