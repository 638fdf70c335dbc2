// The notice detail (112): one notice's title and text; opened for the
// scrolling notices it steps through the queued ones before it closes.
#pragma once

#include <string>

#include "ui/framework/BaseUIModule.h"

namespace zarn {

class GameNoticeDetailModule : public BaseUIModule {
public:
  static constexpr const char* CSDNoticeDetail = "csd/mainface/notice_pop_view.csb";

  GameNoticeDetailModule();
  ~GameNoticeDetailModule() override;
  bool init() override;

  void listResponder() override { m_responderIds.clear(); }
  void handleResponder(int, ...) override {}
  void show() override;
  void remove() override { removeFromParent(); }

  // An empty title shows the notice window's own.
  virtual void setNoticeContent(const std::string& title, const std::string& text);
  void onClose();

  void setFromNoticeQueue(bool fromQueue) { isFromNoticeQueue = fromQueue; }
  bool fromNoticeQueue() const { return isFromNoticeQueue; }

private:
  bool isFromNoticeQueue = false;
};

}  // namespace zarn
