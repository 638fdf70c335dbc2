// An event receiver on the bus: lists the ids it listens to once and gets
// each event as the id plus that event's arguments.
#pragma once

#include <vector>

namespace zarn {

class IResponder {
public:
  IResponder() = default;
  // Leaves the bus quietly, so a receiver that forgot to remove itself is
  // still never called once it is gone.
  virtual ~IResponder();

  // Fills m_responderIds: empties it, then appends the ids to listen to.
  virtual void listResponder() = 0;
  // One event: the id, then its arguments as its line in core/Events.h
  // declares them; read them with readEvent or eventArgs. Texts and records
  // are valid only during the call.
  virtual void handleResponder(int id, ...) = 0;

  const std::vector<int>& responderIds() const { return m_responderIds; }
  std::vector<int>& responderIds() { return m_responderIds; }

  IResponder(const IResponder&) = delete;
  IResponder& operator=(const IResponder&) = delete;

protected:
  std::vector<int> m_responderIds;
};

}  // namespace zarn
