// A text that counts down by itself: each frame it shows what is left of a
// duration that started at a given second of the client clock.
#pragma once

#include <string>

#include "core/IProcess.h"
#include "platform/Node.h"

namespace zarn {

class CountdownNode : public plat::Node, public IProcess {
public:
  enum ECountdownFormatType {
    kNoFormat = 0,
    // (hours, minutes, seconds)
    kHourMinuteSecond = 1,
    // (minutes, seconds)
    kMinuteSecond = 2,
  };

  static CountdownNode* create();

  CountdownNode() = default;
  ~CountdownNode() override;

  // Nothing for a null target or kind 0. startSeconds is a second of the
  // client clock, so the end falls at startSeconds + durationSeconds.
  void start(plat::Node* target, const std::string& format, int kind, int startSeconds, int durationSeconds);
  void process(float dt) override;

  int getLastShown() const { return m_lastShown; }

private:
  void show(int remaining);

  // Retained: the countdown may outlive the window that owns the text.
  plat::Node* m_pTarget = nullptr;
  std::string m_format;
  int m_kind = kNoFormat;
  int m_start = 0;
  int m_duration = 0;
  int m_lastShown = -1;
};

}  // namespace zarn
