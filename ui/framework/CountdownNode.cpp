/*
 * Rewrites a text whenever the whole second left of a duration changes. start() stores the target
 * and registers with ProcessManager; process() works out the rest from the clock, not from summed
 * frame times, and show() splits and formats it.
 */
#include "ui/framework/CountdownNode.h"

#include <utility>

#include "core/FormatCheck.h"
#include "core/ProcessManager.h"
#include "core/Time.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {

CountdownNode* CountdownNode::create() { return plat::createAndInit<CountdownNode>(); }

CountdownNode::~CountdownNode() {
  ProcessManager::remove(this);
  if (plat::Node* target = std::exchange(m_pTarget, nullptr)) target->release();
}

void CountdownNode::start(plat::Node* target, const std::string& format, int kind, int startSeconds,
                          int durationSeconds) {
  if (!target || kind == kNoFormat) return;
  // Retain comes before release: when the same target is passed again, releasing first could free
  // it.
  target->retain();
  if (m_pTarget) m_pTarget->release();
  m_pTarget = target;
  m_format = format;
  m_kind = kind;
  m_start = startSeconds;
  m_duration = durationSeconds;
  // process() clamps the rest at 0, so -1 matches no real value and the first call after a start
  // reaches show().
  m_lastShown = -1;
  ProcessManager::add(this);
  setVisible(false);
}

void CountdownNode::process(float) {
  const Time* clock = Time::Instance();
  if (!m_pTarget || !clock) return;
  // 64-bit: a start and duration near the int limits must not overflow.
  const long long now = clock->getMilliseconds() / 1000;
  // Start 1000, duration 90 and clock second 1030 leave 60, which kMinuteSecond passes on as 1 and
  // 0.
  long long remaining = static_cast<long long>(m_start) + m_duration - now;
  if (remaining < 0) remaining = 0;
  if (remaining == m_lastShown) return;
  m_lastShown = static_cast<int>(remaining);
  show(m_lastShown);
}

void CountdownNode::show(int remaining) {
  std::string text;
  std::string why;
  bool ok = false;
  // The format is the caller's: checked against what is passed, extra
  // numbers allowed so a minutes-only text still works.
  if (m_kind == kHourMinuteSecond) {
    // For example, 3725 seconds become 1, 2 and 5.
    ok = FormatCheck::format(m_format.c_str(), FormatCheck::Unused::kAllow, text, why, remaining / 3600,
                             remaining % 3600 / 60, remaining % 60);
  } else {
    ok = FormatCheck::format(m_format.c_str(), FormatCheck::Unused::kAllow, text, why, remaining / 60,
                             remaining % 60);
  }
  if (!ok) {
    plat::log("[CountdownNode] format \"%s\" refused: %s", m_format.c_str(), why.c_str());
    return;
  }
  DisplayUtil::SetTextString(m_pTarget, text);
}

}  // namespace zarn
