// Lists that pushes append to without a total of their own keep to a fixed
// limit: the newest entries stay, and each push that drops the oldest says
// so in one log line.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/ResponderManager.h"
#include "data/CLoginModel.h"
#include "data/CommonModel.h"
#include "data/GuildModel.h"
#include "platform/Log.h"

namespace zarn {
namespace {

class PushedListBoundsTest : public testing::Test {
protected:
  // Declared first, so it is constructed before the models and destroyed after them.
  ResponderManager bus;
  CLoginModel clogin;
  GuildModel guild;
  CommonModel common;
  plat::LogCapture log;
};

TEST_F(PushedListBoundsTest, APushPastTheLimitDropsTheOldestWithOneLine) {
  // Each list is reached through a push and a read function, so one loop can test three models
  // with different interfaces.
  struct Case {
    const char* list;
    std::size_t limit;
    std::function<void(const std::string&)> push;
    std::function<std::vector<std::string>()> read;
  };
  const Case cases[] = {
      {"CLoginModel box log", CLoginModel::kMaxBoxLogs,
       [this](const std::string& s) { clogin.addCLoginBoxLog(s); },
       [this] { return clogin.getCLoginBoxLogs(); }},
      {"GuildModel applied-to list", GuildModel::kMaxApplyGuilds,
       [this](const std::string& s) { guild.addApplyGuild(s); }, [this] { return guild.getApplyGuilds(); }},
      {"CommonModel notice queue", CommonModel::kMaxQueuedNotices,
       [this](const std::string& s) { common.addNotice(s); },
       [this] {
         std::vector<std::string> out;
         // Reading takes the notices out of the queue until none is left, so this reader can be
         // used only once per fill.
         for (std::string notice; common.getNextNotice(notice);) out.push_back(notice);
         return out;
       }},
  };
  for (const Case& c : cases) {
    log.clear();
    // Exactly `limit` entries, "0" up to limit - 1, fit without a log line. The two further pushes
    // then drop "0" and "1", which leaves "2" at the front.
    for (std::size_t i = 0; i < c.limit; ++i) c.push(std::to_string(i));
    EXPECT_EQ(log.count("oldest dropped"), 0u) << c.list << " dropped inside its limit";
    c.push("new 1");
    c.push("new 2");
    const std::vector<std::string> kept = c.read();
    ASSERT_EQ(kept.size(), c.limit) << c.list;
    EXPECT_EQ(kept.front(), "2") << c.list;
    EXPECT_EQ(kept.back(), "new 2") << c.list;
    const std::string line = std::string("[") + c.list + "] more than " + std::to_string(c.limit) +
                             " entries, the 1 oldest dropped";
    // Two pushes give two lines that each report 1 dropped entry, not one line with a sum. The
    // next check rules out lines with other wording.
    EXPECT_EQ(log.count(line), 2u) << c.list;
    EXPECT_EQ(log.count("oldest dropped"), 2u) << c.list;
  }
}

}  // namespace
}  // namespace zarn
