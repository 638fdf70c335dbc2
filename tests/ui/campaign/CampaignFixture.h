// What the campaign windows' tests read back: the layout paths a window
// asked for and its layouts lack, what a path shows, and the requests sent.
#pragma once

#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/Node.h"
#include "platform/ui/Text.h"
#include "support/SentRequests.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn::test {

inline std::vector<std::string> missedPaths(const plat::LogCapture& log) {
  std::vector<std::string> missed;
  for (const std::string& line : log.lines())
    if (line.find(DisplayUtil::kMissedPathLog) != std::string::npos) missed.push_back(line);
  return missed;
}

// "<none>" without a text there.
inline std::string textOf(plat::Node* root, const std::string& path) {
  auto* text = DisplayUtil::FindChildAs<plat::ui::Text>(root, path);
  return text ? text->getString() : "<none>";
}

// The node exists and is visible itself.
inline bool shown(plat::Node* root, const std::string& path) {
  plat::Node* node = DisplayUtil::FindChildByName(root, path);
  return node && node->isVisible();
}

// The requests since the last look, after the work the main-thread queue
// still held (jumps run from there).
inline std::vector<loopback::Frame> takeSent(SentRequests& sent) {
  plat::drainMainThreadQueue();
  return sent.take();
}
inline std::vector<short> takeSentIds(SentRequests& sent) {
  std::vector<short> ids;
  for (const loopback::Frame& frame : takeSent(sent)) ids.push_back(frame.id);
  return ids;
}

}  // namespace zarn::test
