// The banner for a finished quest or combined items: banners wait in a queue
// and play one after another at the centre of the top layer, oldest first.
#pragma once

#include "ui/framework/PopupLayout.h"

#include <string>
#include <vector>

#include "platform/Node.h"

namespace plat {
class ActionTimeline;
}

namespace zarn {

class QuestFinishPopupNotice : public plat::Node {
public:
  static constexpr const char* CSDQuestFinishPopupNotice = "csd/panel/common/TipsPopup2.csb";
  // The captions by kind.
  static constexpr int kQuestFinished = 0;
  static constexpr int kItemsCombined = 1;

  // Waiting and playing banners, newest first; the last one is playing. Each
  // banner leaves the list before it is destroyed, however that happens.
  static std::vector<QuestFinishPopupNotice*> popups;

  static void ShowNotice(const std::string& text, int kind);

  QuestFinishPopupNotice() = default;
  ~QuestFinishPopupNotice() override;
  // Puts itself on the top layer with its content hidden; on failure it has
  // taken itself off again.
  bool init() override;

  // 0 plays at once; any other delay (milliseconds) plays once after it.
  void Go(float delayMs);
  // The timeline's end: the next waiting banner starts, this one goes.
  void OnTimeLineOver();

  plat::Node* getContent() const { return m_layout.content; }

private:
  void doGo();
  // Leaves the list; when this was the playing banner, the next one starts.
  void leaveList();

  // Both retained: the content is also a child, and the timeline runs on it
  // in the action manager, which drops it when the content is cleaned up.
  PopupLayout m_layout;
};

}  // namespace zarn
