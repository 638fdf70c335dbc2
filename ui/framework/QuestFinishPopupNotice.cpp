/*
 * Shows banners one at a time. ShowNotice() builds a banner, inserts it at the front of a static
 * list and starts it only if the list was empty; when a banner finishes or is destroyed,
 * leaveList() takes it out and starts the one now at the back. The list holds plain pointers and
 * keeps no banner alive; the parent layer's reference does that.
 */
#include "ui/framework/QuestFinishPopupNotice.h"

#include "ui/framework/PopupLayout.h"

#include <algorithm>

#include "core/LayerManager.h"
#include "platform/ActionTimeline.h"
#include "platform/CSLoader.h"
#include "platform/Director.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {

std::vector<QuestFinishPopupNotice*> QuestFinishPopupNotice::popups;

namespace {
constexpr const char* kGoKey = "QuestFinishPopupNotice.go";

void setVisibleChild(plat::Node* content, const char* name, bool visible) {
  if (plat::Node* child = DisplayUtil::GetChildByName(content, name)) child->setVisible(visible);
}
}  // namespace

void QuestFinishPopupNotice::ShowNotice(const std::string& text, int kind) {
  auto* banner = new QuestFinishPopupNotice();
  // A plain delete works because a failed init() leaves no parent holding the banner.
  if (!banner->init()) {
    delete banner;
    return;
  }
  banner->autorelease();
  plat::Node* content = banner->m_layout.content;
  if (auto* label = DisplayUtil::GetChildAs<plat::ui::Text>(content, "txt")) label->setString(text);
  // A kind that matches neither constant hides both captions.
  setVisibleChild(content, "quest_finish_1", kind == kQuestFinished);
  setVisibleChild(content, "items_finish", kind == kItemsCombined);
  // Tested before the insert: afterwards the list is never empty, and the first banner would not
  // start.
  if (popups.empty()) banner->Go(0);
  popups.insert(popups.begin(), banner);
}

QuestFinishPopupNotice::~QuestFinishPopupNotice() { leaveList(); }

bool QuestFinishPopupNotice::init() {
  if (!plat::Node::init()) return false;
  if (!m_layout.load(this, CSDQuestFinishPopupNotice, "QuestFinishPopupNotice")) return false;
  const plat::Size win = plat::Director::getInstance()->getWinSize();
  m_layout.content->setPosition(win.width * 0.5f, win.height * 0.5f);
  m_layout.timeline->setLastFrameCallFunc([this] { OnTimeLineOver(); });
  m_layout.content->setVisible(false);
  return true;
}

void QuestFinishPopupNotice::Go(float delayMs) {
  if (delayMs == 0) {
    doGo();
    return;
  }
  // The scheduler counts in seconds, so a delay of 1500 becomes 1.5.
  scheduleOnce([this](float) { doGo(); }, delayMs / 1000, kGoKey);
}

void QuestFinishPopupNotice::doGo() {
  if (!m_layout.content || !m_layout.timeline) return;
  m_layout.content->setVisible(true);
  m_layout.timeline->gotoFrameAndPlay(0, false);
}

void QuestFinishPopupNotice::OnTimeLineOver() {
  // Leaving first means the destructor's own leaveList() finds nothing and cannot start a second
  // banner.
  leaveList();
  if (m_layout.content) m_layout.content->setVisible(false);
  // Detaching destroys this banner unless someone else holds it.
  removeFromParent();
}

void QuestFinishPopupNotice::leaveList() {
  auto found = std::find(popups.begin(), popups.end(), this);
  if (found == popups.end()) return;
  // Worked out before erase(), which invalidates the iterator. With [C, B, A], A is playing:
  // erasing A starts B, while erasing C leaves A running undisturbed.
  const bool wasPlaying = found + 1 == popups.end();
  popups.erase(found);
  if (wasPlaying && !popups.empty()) popups.back()->Go(0);
}

}  // namespace zarn
