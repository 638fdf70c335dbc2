// The strip of resource-gain notices: each notice plays a small layout
// animation over the top layer, at least 0.35 s after the one before, in
// arrival order. Registered as window 34 and left open once its queue is
// empty; the registry closes it with the other windows.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/IProcess.h"
#include "ui/framework/BaseUIModule.h"

namespace plat {
class Node;
}

namespace zarn {

class CSBAnimation;

class TipsResNotice : public BaseUIModule, public IProcess {
public:
  static constexpr const char* kNoticeFile = "csd/panel/common/res_get_item.csb";
  // Seconds between the starts of two notices.
  static constexpr float kNoticeGap = 0.35f;
  // Where a notice sits, less half its text's width.
  static constexpr float kNoticeX = 345;
  static constexpr float kNoticeY = 470;

  // Queues a notice, opening window 34 when it is not open.
  static void showResNotice(int resourceId, int amount);

  static TipsResNotice* create();

  TipsResNotice();
  ~TipsResNotice() override;
  bool init() override;

  void listResponder() override { m_responderIds.clear(); }
  void handleResponder(int, ...) override {}
  // Places itself on the top layer and starts its clock.
  void show() override;
  void remove() override;
  void process(float dt) override;

  float getTimer() const { return m_timer; }
  float getLastNoticeTime() const { return m_lastNoticeTime; }
  std::size_t getPendingCount() const { return m_pending.size(); }
  // (resource id, amount), oldest first.
  const std::deque<std::pair<int, int>>& getPending() const { return m_pending; }
  // The players in the pool, for the tests; owned here.
  std::vector<CSBAnimation*> getPool() const;

private:
  void next();

  float m_timer = 0;
  float m_lastNoticeTime = 0;
  std::vector<std::unique_ptr<CSBAnimation>> m_pool;
  std::deque<std::pair<int, int>> m_pending;  // (resource id, amount)
};

}  // namespace zarn
