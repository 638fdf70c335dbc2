/*
 * Keeps a running server clock, a queue of notices that could not be shown yet, and the prize
 * list. The clock is set by updateServerTime and then carried forward by local time whenever a
 * formatted time is asked for. A notice goes to the window first and is queued if refused; each
 * city view event then offers the oldest one again.
 */
#include "data/CommonModel.h"

#include <ctime>

#include "core/FormatCheck.h"
#include "core/ResponderManager.h"
#include "core/Time.h"
#include "data/BoundedList.h"
#include "platform/Log.h"
#include "ui/framework/ModuleManager.h"

namespace zarn {

uint32_t CommonModel::localNow() {
  const Time* clock = Time::Instance();
  return clock ? clock->getMilliseconds() : 0;
}

bool CommonModel::offerNotice(const std::string& text) {
  ModuleManager* windows = ModuleManager::Instance();
  return windows && windows->showNoticeDetail("", text, true);
}

void CommonModel::updateServerTime(int64_t ms) {
  m_serverTime = ms;
  m_localStamp = localNow();
}

void CommonModel::getServerTimeFullStr(const char* fmt, std::string& out) {
  const uint32_t now = localNow();
  // Unsigned 32-bit subtraction stays right when the local counter wraps: from 4294967290 to 4 it
  // gives 10 ms.
  m_serverTime += static_cast<uint32_t>(now - m_localStamp);
  m_localStamp = now;
  // Checked after the clock has moved, so a null format still advances the time.
  if (!fmt) return;
  const std::time_t seconds = static_cast<std::time_t>(m_serverTime / 1000);
  std::tm local{};
  if (!localtime_r(&seconds, &local)) {
    plat::log("[CommonModel] server time %lld has no local calendar time",
              static_cast<long long>(m_serverTime));
    return;
  }
  std::string text;
  std::string why;
  // tm counts years from 1900 and months from 0, hence the two corrections.
  if (!FormatCheck::format(fmt, FormatCheck::Unused::kAllow, text, why, local.tm_year + 1900,
                           local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec)) {
    plat::log("[CommonModel] server time format \"%s\" refused: %s", fmt, why.c_str());
    return;
  }
  out = text;
}

void CommonModel::addNotice(const std::string& text) {
  // A notice that can show now goes ahead of those already queued.
  if (offerNotice(text)) return;
  ResponderManager::add(this);
  m_notices.push_back(text);
  dropOldest(m_notices, kMaxQueuedNotices, "CommonModel notice queue");
}

bool CommonModel::getNextNotice(std::string& out) {
  if (m_notices.empty()) return false;
  out = m_notices.front();
  m_notices.pop_front();
  return true;
}

void CommonModel::listResponder() { m_responderIds = {kEventCityShown}; }

void CommonModel::handleResponder(int id, ...) {
  if (id != kEventCityShown || m_notices.empty()) return;
  // A copy: the window keeps its text, the queue may change meanwhile.
  const std::string text = m_notices.front();
  // Removed only once shown, so a refused notice keeps its place at the front. The queue is
  // checked again because showing the notice may have emptied it.
  if (offerNotice(text) && !m_notices.empty()) m_notices.pop_front();
}

void CommonModel::savePrizeInfos(const std::vector<HumanPrizeHolderData>& prizes) { m_prizes = prizes; }

void CommonModel::removePrizeInfo(int id) {
  for (auto it = m_prizes.begin(); it != m_prizes.end(); ++it) {
    if (it->prizeId == id) {
      m_prizes.erase(it);
      // Leaves at once, because the erase has invalidated the iterator.
      return;
    }
  }
}

}  // namespace zarn
