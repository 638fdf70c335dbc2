// The server clock, the system notices waiting to be shown, and the prizes
// waiting to be collected. It listens on the bus for the city view, which
// is where a waiting notice gets its next chance.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/IResponder.h"
#include "core/Singleton.h"
#include "data/CommonRecords.h"

namespace zarn {

class CommonModel : public Singleton<CommonModel>, public IResponder {
public:
  CommonModel() = default;
  ~CommonModel() override = default;

  // The ping reply: the server's milliseconds and the local clock now.
  void updateServerTime(int64_t ms);
  // Moves the stored server time on by the local time since the last stamp
  // (so it advances with every call), then formats fmt with year, month
  // (1-12), day, hour, minute and second in local time. out stays as it is
  // when the time has no calendar form or fmt does not fit six ints.
  void getServerTimeFullStr(const char* fmt, std::string& out);
  int64_t getServerTime() const { return m_serverTime; }

  // Shows the notice at once when the notice window can open; otherwise
  // queues it and waits on the bus for the city view. Past
  // kMaxQueuedNotices the oldest queued one goes.
  static constexpr std::size_t kMaxQueuedNotices = 100;
  void addNotice(const std::string& text);
  // Removes the oldest queued notice into out; false when there is none.
  bool getNextNotice(std::string& out);
  std::size_t queuedNoticeCount() const { return m_notices.size(); }

  void listResponder() override;
  void handleResponder(int id, ...) override;

  // The whole prize list, in the order received.
  void savePrizeInfos(const std::vector<HumanPrizeHolderData>& prizes);
  // The first prize with that id goes; the rest keep their order.
  void removePrizeInfo(int id);
  const std::vector<HumanPrizeHolderData>& getPrizeInfos() const { return m_prizes; }

private:
  static uint32_t localNow();
  // Offers a notice to the notice window; true when it showed.
  static bool offerNotice(const std::string& text);

  int64_t m_serverTime = 0;
  uint32_t m_localStamp = 0;
  std::deque<std::string> m_notices;
  std::vector<HumanPrizeHolderData> m_prizes;
};

}  // namespace zarn
