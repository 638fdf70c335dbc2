/*
 * Shows short texts as toasts that stack upward and vanish when their timeline ends. ShowNotice
 * clears a place, builds and starts a toast, pushes the older ones up and only then lists the new
 * one. The static list holds plain pointers that keep no toast alive, so both the end of the
 * timeline and the destructor take the toast out of it.
 */
#include "ui/framework/TipsPopupNotice.h"

#include "ui/framework/PopupLayout.h"

#include <algorithm>

#include "core/LayerManager.h"
#include "platform/ActionInterval.h"
#include "platform/ActionTimeline.h"
#include "platform/CSLoader.h"
#include "platform/Director.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {

std::vector<TipsPopupNotice*> TipsPopupNotice::popups;

namespace {
constexpr const char* kGoKey = "TipsPopupNotice.go";
}  // namespace

void TipsPopupNotice::ShowNotice(const std::string& text) {
  plat::log("[TipsPopupNotice::ShowNotice] pupups count = %d", static_cast<int>(popups.size()));
  // Each toast that stays gets a fresh move below; two moves at once would fight over its
  // position.
  for (TipsPopupNotice* toast : popups) toast->stopActionByTag(kMoveTag);
  // Room for the new one: the oldest of three goes at once.
  if (popups.size() >= static_cast<std::size_t>(kMaxAlive)) popups[kMaxAlive - 1]->OnTimeLineOver();

  auto* toast = new TipsPopupNotice();
  if (!toast->init()) {
    delete toast;
    return;
  }
  toast->autorelease();
  if (auto* label = DisplayUtil::GetChildAs<plat::ui::Text>(toast->m_layout.content, "Text_1")) {
    label->setString(text);
  }
  toast->Go(0);
  // The older ones slide up, one toast height per place.
  const float baseY = toast->getPositionY();
  for (std::size_t i = 0; i < popups.size(); ++i) {
    // Targets are absolute, so a move cut short loses nothing: with a height of 53 the first toast
    // in the list goes to baseY + 53 and the second to baseY + 106.
    const float y = baseY + static_cast<float>(i + 1) * toast->m_height;
    plat::Action* move = plat::MoveTo::create(0.1f, plat::Vec2(0, y));
    move->setTag(kMoveTag);
    popups[i]->runAction(move);
  }
  // Listed after the loop, so the new toast does not push itself up.
  popups.insert(popups.begin(), toast);
}

TipsPopupNotice::~TipsPopupNotice() { leaveList(); }

bool TipsPopupNotice::init() {
  if (!plat::Node::init()) return false;
  if (!m_layout.load(this, CSDroot, "TipsPopupNotice")) return false;
  if (auto* size = DisplayUtil::FindChildAs<plat::ui::Widget>(m_layout.content, "size")) {
    m_height = size->getContentSize().height;
  }
  const plat::Size win = plat::Director::getInstance()->getWinSize();
  m_layout.content->setPosition(win.width * 0.5f, win.height - 300);
  m_layout.timeline->setLastFrameCallFunc([this] { OnTimeLineOver(); });
  return true;
}

void TipsPopupNotice::Go(float delayMs) {
  if (delayMs == 0) {
    doGo();
    return;
  }
  // scheduleOnce takes seconds: 500 ms becomes 0.5.
  scheduleOnce([this](float) { doGo(); }, delayMs / 1000, kGoKey);
}

void TipsPopupNotice::doGo() {
  if (!m_layout.content || !m_layout.timeline) return;
  m_layout.content->setVisible(true);
  m_layout.timeline->gotoFrameAndPlay(0, false);
}

void TipsPopupNotice::OnTimeLineOver() {
  leaveList();
  if (m_layout.content) m_layout.content->setVisible(false);
  // Detaching destroys this toast unless someone else holds it.
  removeFromParent();
}

// When the destructor runs after OnTimeLineOver, the toast is no longer found and nothing changes.
void TipsPopupNotice::leaveList() {
  auto found = std::find(popups.begin(), popups.end(), this);
  if (found != popups.end()) popups.erase(found);
}

}  // namespace zarn
